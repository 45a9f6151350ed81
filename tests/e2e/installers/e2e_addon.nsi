; An add-on installed into its suite's folder, as language packs and plug-ins
; are: its files and uninstaller in a sub-folder, its uninstall entry naming
; the suite's folder and the suite's program as its own. Its uninstaller
; removes its files and entry and leaves its settings key behind.
Unicode true
!ifndef ARCH
  !define ARCH x86
!endif
Target ${ARCH}-unicode
!define VENDOR "Fabrikam"
!define SUITE "Fabrikam Studio"
!define APPNAME "Fabrikam Language Pack"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPNAME}"

Name "${APPNAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\${VENDOR}\${SUITE}"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR\lang"
  FileOpen $0 "$INSTDIR\lang\de.pak" w
  FileWrite $0 "Sprachpaket"
  FileClose $0
  WriteRegStr HKCU "Software\${VENDOR}\${APPNAME}" "Language" "de"
  WriteUninstaller "$INSTDIR\lang\uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "1.0"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\studio.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\lang\uninstall.exe"'
SectionEnd

Section "Uninstall"
  ; The uninstaller's own folder is the add-on's sub-folder.
  Delete "$INSTDIR\de.pak"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
  FileOpen $0 "C:\SweepnovaInstallers\addon-uninstalled.txt" w
  FileWrite $0 "uninstalled"
  FileClose $0
SectionEnd
