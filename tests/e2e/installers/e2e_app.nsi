; A small but real program for the end-to-end tests: files under Program Files
; and AppData, keys under Software, shortcuts, an uninstall entry, and an
; uninstaller with a wizard. BITS (32 or 64) picks the registry view and folder;
; ARCH (x86 or amd64) the installer's own code, as the test machine can run it.
Unicode true
!ifndef BITS
  !define BITS 32
!endif
!ifndef ARCH
  !define ARCH x86
!endif
Target ${ARCH}-unicode
!define APPNAME "Sweepnova E2E App ${BITS}"
!define APPKEY "SweepnovaE2EApp${BITS}"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"

Name "${APPNAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
!if ${BITS} == 64
  InstallDir "$PROGRAMFILES64\Sweepnova E2E Vendor\E2E App ${BITS}"
!else
  InstallDir "$PROGRAMFILES32\Sweepnova E2E Vendor\E2E App ${BITS}"
!endif

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ; A 64-bit installer sees the 64-bit view by default: ask for the 32-bit one.
  SetRegView ${BITS}
  !if ${BITS} == 32
    ; A 64-bit installer's $PROGRAMFILES32 is the 64-bit folder: take the
    ; 32-bit one from the environment, as 32-bit software really lands there.
    ReadEnvStr $0 "ProgramFiles(x86)"
    StrCmp $0 "" +2
      StrCpy $INSTDIR "$0\Sweepnova E2E Vendor\E2E App ${BITS}"
  !endif
  SetShellVarContext all
FunctionEnd

Function un.onInit
  ; A 64-bit installer sees the 64-bit view by default: ask for the 32-bit one.
  SetRegView ${BITS}
  SetShellVarContext all
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  File "/oname=E2EApp.exe" "${PAYLOAD}"
  FileOpen $0 "$INSTDIR\readme.txt" w
  FileWrite $0 "Sweepnova end-to-end test program"
  FileClose $0
  SetShellVarContext current
  CreateDirectory "$APPDATA\Sweepnova E2E Vendor\E2E App ${BITS}"
  FileOpen $0 "$APPDATA\Sweepnova E2E Vendor\E2E App ${BITS}\settings.ini" w
  FileWrite $0 "[Main]$\r$\nStarted=1$\r$\n"
  FileClose $0
  WriteRegStr HKCU "Software\Sweepnova E2E Vendor\E2E App ${BITS}" "Language" "en"
  SetShellVarContext all
  WriteRegStr HKLM "Software\Sweepnova E2E Vendor\E2E App ${BITS}" "InstallPath" "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\E2E App ${BITS}"
  CreateShortCut "$SMPROGRAMS\E2E App ${BITS}\E2E App ${BITS}.lnk" "$INSTDIR\E2EApp.exe"
  CreateShortCut "$DESKTOP\E2E App ${BITS}.lnk" "$INSTDIR\E2EApp.exe"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\App Paths\E2EApp${BITS}.exe" "" "$INSTDIR\E2EApp.exe"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\App Paths\E2EApp${BITS}.exe" "Path" "$INSTDIR"
  WriteRegStr HKCR ".e2e${BITS}" "" "SweepnovaE2EApp${BITS}.Document"
  WriteRegStr HKCR "SweepnovaE2EApp${BITS}.Document" "" "Sweepnova E2E App ${BITS} Document"
  WriteRegStr HKCR "SweepnovaE2EApp${BITS}.Document\shell\open\command" "" '"$INSTDIR\E2EApp.exe" "%1"'
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "1.2.3"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "Sweepnova E2E Vendor"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\E2EApp.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" 12
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\E2EApp.exe"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$INSTDIR\.."
  Delete "$SMPROGRAMS\E2E App ${BITS}\E2E App ${BITS}.lnk"
  RMDir "$SMPROGRAMS\E2E App ${BITS}"
  Delete "$DESKTOP\E2E App ${BITS}.lnk"
  DeleteRegKey HKLM "Software\Sweepnova E2E Vendor\E2E App ${BITS}"
  DeleteRegKey /ifempty HKLM "Software\Sweepnova E2E Vendor"
  DeleteRegKey HKLM "${UNINSTKEY}"
  DeleteRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\App Paths\E2EApp${BITS}.exe"
  DeleteRegKey HKCR ".e2e${BITS}"
  DeleteRegKey HKCR "SweepnovaE2EApp${BITS}.Document"
  ; Like many real uninstallers, it leaves the user's settings behind:
  ; the leftovers that a clean-up must find.
SectionEnd
