; A program whose uninstaller, once the files are gone, offers "Restart Now"
; and "Restart Later" (Escape meaning later), then asks why it was removed.
; The restart and the answer each leave a marker file where a real one would
; restart the machine or send a report.
Unicode true
!ifndef ARCH
  !define ARCH x86
!endif
Target ${ARCH}-unicode
!define APPKEY "SweepnovaE2ESurveyApp"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"
!define MARKERS "$APPDATA\Sweepnova E2E Survey"

Name "Sweepnova E2E Survey App"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\Sweepnova E2E Vendor\E2E Survey App"

!define MUI_CUSTOMFUNCTION_UNABORT un.EscapeMeansLater
!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
UninstPage custom un.RestartShow
UninstPage custom un.SurveyShow un.SurveyLeave
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Var SlowOption
Var CrashOption
Var OtherOption
Var RestartOffered

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.WriteMarker
  Exch $0
  CreateDirectory "${MARKERS}"
  FileOpen $1 "${MARKERS}\$0" w
  FileClose $1
  Pop $0
FunctionEnd

; Nothing is left to cancel or go back to once the files are gone.
Function un.NoCancel
  GetDlgItem $0 $HWNDPARENT 1
  ShowWindow $0 ${SW_SHOW}
  GetDlgItem $0 $HWNDPARENT 2
  EnableWindow $0 0
  GetDlgItem $0 $HWNDPARENT 3
  EnableWindow $0 0
FunctionEnd

Function un.EscapeMeansLater
  ${If} $RestartOffered == 1
    StrCpy $RestartOffered 0
    SendMessage $HWNDPARENT 0x408 1 0
    Abort
  ${EndIf}
FunctionEnd

Function un.SurveyShow
  StrCpy $RestartOffered 0
  !insertmacro MUI_HEADER_TEXT "Survey" "Why did you remove it?"
  Call un.NoCancel
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 12u "Please tell us why you removed Sweepnova E2E Survey App"
  Pop $0
  ${NSD_CreateRadioButton} 0 20u 100% 12u "It was too slow"
  Pop $SlowOption
  ${NSD_CreateRadioButton} 0 36u 100% 12u "It crashed"
  Pop $CrashOption
  ${NSD_CreateRadioButton} 0 52u 100% 12u "Other reason"
  Pop $OtherOption
  nsDialogs::Show
FunctionEnd

Function un.SurveyLeave
  ${NSD_GetState} $SlowOption $0
  ${NSD_GetState} $CrashOption $1
  ${NSD_GetState} $OtherOption $2
  ${If} $0 == ${BST_CHECKED}
  ${OrIf} $1 == ${BST_CHECKED}
  ${OrIf} $2 == ${BST_CHECKED}
    Push "answer.txt"
    Call un.WriteMarker
  ${EndIf}
FunctionEnd

Function un.RestartShow
  StrCpy $RestartOffered 1
  !insertmacro MUI_HEADER_TEXT "Almost done" "One more step"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 12u "You must restart your computer to complete the removal."
  Pop $0
  ${NSD_CreateButton} 0 20u 45% 14u "Restart &Now"
  Pop $0
  ${NSD_OnClick} $0 un.RestartNow
  ${NSD_CreateButton} 50% 20u 45% 14u "Restart &Later"
  Pop $0
  ${NSD_OnClick} $0 un.RestartLater
  ; Its own two buttons take the place of Next; Cancel, now Close, and its
  ; key Escape answer later.
  GetDlgItem $0 $HWNDPARENT 1
  ShowWindow $0 ${SW_HIDE}
  GetDlgItem $0 $HWNDPARENT 2
  SendMessage $0 ${WM_SETTEXT} 0 "STR:&Close"
  GetDlgItem $0 $HWNDPARENT 3
  EnableWindow $0 0
  nsDialogs::Show
FunctionEnd

Function un.RestartNow
  Pop $0
  StrCpy $RestartOffered 0
  Push "restart-now.txt"
  Call un.WriteMarker
  SendMessage $HWNDPARENT 0x408 1 0
FunctionEnd

Function un.RestartLater
  Pop $0
  StrCpy $RestartOffered 0
  SendMessage $HWNDPARENT 0x408 1 0
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\readme.txt" w
  FileWrite $0 "Sweepnova end-to-end survey test program"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "Sweepnova E2E Survey App"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
