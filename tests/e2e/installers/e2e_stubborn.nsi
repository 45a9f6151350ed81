; A program whose uninstaller waits for the program to be closed: its
; message box comes back on every Retry, so it never closes by itself. Only
; the silent uninstall goes through.
Unicode true
!ifndef ARCH
  !define ARCH x86
!endif
Target ${ARCH}-unicode
!define APPKEY "SweepnovaE2EStubbornApp"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"

Name "Sweepnova E2E Stubborn App"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\Sweepnova E2E Vendor\E2E Stubborn App"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
  IfSilent done
  waiting:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Sweepnova E2E Stubborn App is still running. Close it, then press Retry." IDRETRY waiting
  Abort
  done:
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\readme.txt" w
  FileWrite $0 "Sweepnova end-to-end stubborn test program"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "Sweepnova E2E Stubborn App"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
