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
; The program's names; by default the numbered test program's. A program with
; a distinctive name of its own overrides them all.
!ifndef APPNAME
  !define APPNAME "Sweepnova E2E App ${BITS}"
!endif
!ifndef APPKEY
  !define APPKEY "SweepnovaE2EApp${BITS}"
!endif
!ifndef VENDOR
  !define VENDOR "Sweepnova E2E Vendor"
!endif
; The folder, Software key, Start-menu folder and shortcut name.
!ifndef PRODUCT
  !define PRODUCT "E2E App ${BITS}"
!endif
!ifndef EXENAME
  !define EXENAME "E2EApp.exe"
!endif
!ifndef APPPATHSEXE
  !define APPPATHSEXE "E2EApp${BITS}.exe"
!endif
!ifndef EXTENSION
  !define EXTENSION ".e2e${BITS}"
!endif
!ifndef PROGID
  !define PROGID "SweepnovaE2EApp${BITS}.Document"
!endif
; SERVICE: the program also runs as a service of that name, registered by the
; service manager, starts with the user (Run, RunOnce, StartupApproved) and is
; let through the firewall, as background programs do.
; UNINSTALLMARK: a file the uninstaller writes when it has done its work.
; COMMONFILE: a file of that name in the vendor's Common Files folder, which
; the vendor's programs share and their uninstallers leave to the others.
; BUNDLEDEXE: a second copy of the program's exe under that name, as programs
; bundle a runtime; the uninstaller leaves it behind.
; TRACES: the program also starts with Windows (a Run value of the machine
; named after it) and keeps temp data named after it (a folder and a log file
; in the user's temp folder); its uninstaller leaves those and its file type
; behind, as many do.
; SHELLNEW: the ProgID also offers a new empty document from Explorer's "New"
; menu and is listed among the programs that open the extension, as document
; programs register their types.
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"

Name "${APPNAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
!if ${BITS} == 64
  InstallDir "$PROGRAMFILES64\${VENDOR}\${PRODUCT}"
!else
  InstallDir "$PROGRAMFILES32\${VENDOR}\${PRODUCT}"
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
      StrCpy $INSTDIR "$0\${VENDOR}\${PRODUCT}"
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
  File "/oname=${EXENAME}" "${PAYLOAD}"
  !ifdef BUNDLEDEXE
    File "/oname=${BUNDLEDEXE}" "${PAYLOAD}"
  !endif
  !ifdef COMMONFILE
    !if ${BITS} == 64
      SetOutPath "$COMMONFILES64\${VENDOR}"
    !else
      SetOutPath "$COMMONFILES32\${VENDOR}"
    !endif
    File "/oname=${COMMONFILE}" "${PAYLOAD}"
    SetOutPath "$INSTDIR"
  !endif
  FileOpen $0 "$INSTDIR\readme.txt" w
  FileWrite $0 "Sweepnova end-to-end test program"
  FileClose $0
  SetShellVarContext current
  CreateDirectory "$APPDATA\${VENDOR}\${PRODUCT}"
  FileOpen $0 "$APPDATA\${VENDOR}\${PRODUCT}\settings.ini" w
  FileWrite $0 "[Main]$\r$\nStarted=1$\r$\n"
  FileClose $0
  WriteRegStr HKCU "Software\${VENDOR}\${PRODUCT}" "Language" "en"
  SetShellVarContext all
  WriteRegStr HKLM "Software\${VENDOR}\${PRODUCT}" "InstallPath" "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\${EXENAME}"
  CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${EXENAME}"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\App Paths\${APPPATHSEXE}" "" "$INSTDIR\${EXENAME}"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\App Paths\${APPPATHSEXE}" "Path" "$INSTDIR"
  WriteRegStr HKCR "${EXTENSION}" "" "${PROGID}"
  WriteRegStr HKCR "${PROGID}" "" "${APPNAME} Document"
  WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$INSTDIR\${EXENAME},0"
  WriteRegStr HKCR "${PROGID}\shell\open\command" "" '"$INSTDIR\${EXENAME}" "%1"'
  !ifdef SHELLNEW
    WriteRegStr HKCR "${EXTENSION}\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKCR "${EXTENSION}\${PROGID}\ShellNew" "NullFile" ""
  !endif
  !ifdef TRACES
    WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Run" "${PRODUCT}" '"$INSTDIR\${EXENAME}" /background'
    CreateDirectory "$TEMP\${PRODUCT}"
    FileOpen $0 "$TEMP\${PRODUCT}\cache.dat" w
    FileWrite $0 "cache"
    FileClose $0
    FileOpen $0 "$TEMP\${PRODUCT}.log" w
    FileWrite $0 "started"
    FileClose $0
  !endif
  !ifdef SERVICE
    ExecWait '"$SYSDIR\sc.exe" create ${SERVICE} binPath= "$INSTDIR\${EXENAME}" start= demand DisplayName= "${APPNAME}"'
    WriteRegStr HKLM "SYSTEM\CurrentControlSet\Services\${SERVICE}" "Description" "Keeps ${APPNAME} running"
    WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "${SERVICE}" '"$INSTDIR\${EXENAME}" /tray'
    WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\RunOnce" "${SERVICE}Welcome" '"$INSTDIR\${EXENAME}" /welcome'
    WriteRegBin HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run" "${SERVICE}" 020000000000000000000000
    WriteRegStr HKLM "SYSTEM\CurrentControlSet\Services\SharedAccess\Parameters\FirewallPolicy\FirewallRules" "{${SERVICE}-In}" "v2.30|Action=Allow|Active=TRUE|Dir=In|App=$INSTDIR\${EXENAME}|Name=${APPNAME}|"
  !endif
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "1.2.3"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\${EXENAME}"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" 12
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\${EXENAME}"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$INSTDIR\.."
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey HKLM "Software\${VENDOR}\${PRODUCT}"
  DeleteRegKey /ifempty HKLM "Software\${VENDOR}"
  DeleteRegKey HKLM "${UNINSTKEY}"
  DeleteRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\App Paths\${APPPATHSEXE}"
  !ifndef TRACES
    DeleteRegKey HKCR "${EXTENSION}"
    DeleteRegKey HKCR "${PROGID}"
  !endif
  !ifdef SERVICE
    ExecWait '"$SYSDIR\sc.exe" delete ${SERVICE}'
    DeleteRegKey HKLM "SYSTEM\CurrentControlSet\Services\${SERVICE}"
    DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "${SERVICE}"
    DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\RunOnce" "${SERVICE}Welcome"
    DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run" "${SERVICE}"
    DeleteRegValue HKLM "SYSTEM\CurrentControlSet\Services\SharedAccess\Parameters\FirewallPolicy\FirewallRules" "{${SERVICE}-In}"
  !endif
  !ifdef UNINSTALLMARK
    ; Tells a test that the uninstaller itself ran to its end.
    FileOpen $0 "${UNINSTALLMARK}" w
    FileWrite $0 "uninstalled"
    FileClose $0
  !endif
  ; Like many real uninstallers, it leaves the user's settings behind:
  ; the leftovers that a clean-up must find.
SectionEnd
