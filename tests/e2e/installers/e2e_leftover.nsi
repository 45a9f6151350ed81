; A program that the removal run's test leaves behind without its uninstall
; entry: files and folders under Program Files and ProgramData, its key in
; both registry views, and a startup value of its own.
Unicode true
!ifndef ARCH
  !define ARCH x86
!endif
Target ${ARCH}-unicode
!define APPKEY "SweepnovaE2ELeftoverApp"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"
!define SOFTKEY "Software\Sweepnova E2E Vendor\E2E Leftover App"

Name "Sweepnova E2E Leftover App"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\Sweepnova E2E Vendor\E2E Leftover App"

Function .onInit
  SetShellVarContext all
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR\bin"
  FileOpen $0 "$INSTDIR\bin\leftover.dll" w
  FileWrite $0 "Sweepnova end-to-end leftover library"
  FileClose $0
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\readme.txt" w
  FileWrite $0 "Sweepnova end-to-end leftover test program"
  FileClose $0
  FileOpen $0 "$INSTDIR\held.log" w
  FileWrite $0 "held open while the run removes the program"
  FileClose $0
  CreateDirectory "$APPDATA\Sweepnova E2E Leftover"
  FileOpen $0 "$APPDATA\Sweepnova E2E Leftover\settings.ini" w
  FileWrite $0 "[Main]$\r$\nStarted=1$\r$\n"
  FileClose $0
  SetRegView 64
  WriteRegStr HKLM "${SOFTKEY}" "InstallPath" "$INSTDIR"
  WriteRegStr HKLM "${SOFTKEY}\Options" "Language" "en"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "Sweepnova E2E Leftover App"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  SetRegView 32
  WriteRegStr HKLM "${SOFTKEY}" "InstallPath" "$INSTDIR"
  WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "SweepnovaE2ELeftover" '"$INSTDIR\leftover.exe" /tray'
  WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "SweepnovaE2EKept" '"C:\kept.exe"'
SectionEnd
