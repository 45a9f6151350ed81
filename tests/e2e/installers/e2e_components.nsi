; A program whose uninstaller asks what to remove on a page of check boxes:
; the saved settings (unticked) and the desktop shortcut (ticked). Each box's
; choice decides whether its file in the program's data folder goes.
Unicode true
!ifndef ARCH
  !define ARCH x86
!endif
Target ${ARCH}-unicode
!define APPKEY "SweepnovaE2EComponentsApp"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPKEY}"
!define DATADIR "$APPDATA\Sweepnova E2E Components"

Name "Sweepnova E2E Components App"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\Sweepnova E2E Vendor\E2E Components App"

!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_WELCOME
UninstPage custom un.ComponentsShow un.ComponentsLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "English"

Var SettingsBox
Var ShortcutBox
Var RemoveSettings
Var RemoveShortcut

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  StrCpy $RemoveSettings ${BST_UNCHECKED}
  StrCpy $RemoveShortcut ${BST_CHECKED}
FunctionEnd

Function un.ComponentsShow
  !insertmacro MUI_HEADER_TEXT "Components" "What should go with the program?"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateCheckbox} 0 0 100% 12u "Uninstall the saved settings"
  Pop $SettingsBox
  ${NSD_SetState} $SettingsBox $RemoveSettings
  ${NSD_CreateCheckbox} 0 20u 100% 12u "Uninstall the desktop shortcut"
  Pop $ShortcutBox
  ${NSD_SetState} $ShortcutBox $RemoveShortcut
  nsDialogs::Show
FunctionEnd

Function un.ComponentsLeave
  ${NSD_GetState} $SettingsBox $RemoveSettings
  ${NSD_GetState} $ShortcutBox $RemoveShortcut
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  FileOpen $0 "$INSTDIR\readme.txt" w
  FileWrite $0 "Sweepnova end-to-end components test program"
  FileClose $0
  CreateDirectory "${DATADIR}"
  FileOpen $0 "${DATADIR}\settings.ini" w
  FileClose $0
  FileOpen $0 "${DATADIR}\shortcut.lnk" w
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "Sweepnova E2E Components App"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
SectionEnd

Section "Uninstall"
  ${If} $RemoveSettings == ${BST_CHECKED}
    Delete "${DATADIR}\settings.ini"
  ${EndIf}
  ${If} $RemoveShortcut == ${BST_CHECKED}
    Delete "${DATADIR}\shortcut.lnk"
  ${EndIf}
  RMDir "${DATADIR}"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
