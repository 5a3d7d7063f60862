; SPDX-FileCopyrightText: The Tolvane developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: tolvane.exe and the console program tolvane-odds.exe beside it into
; Program Files, a Start menu entry, and an uninstaller that Windows lists under its
; installed programs. Built by makensis with -DVERSION, -DEXE, -DODDS_EXE, -DLICENSE (CRLF
; text), -DICON, -DUNINSTALL_EXE and -DOUTFILE; that uninstall.exe is built first from this
; same script, given -DUNINSTALLER instead of -DEXE, -DODDS_EXE, -DLICENSE and
; -DUNINSTALL_EXE.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"

Name "Tolvane"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
BrandingText "Tolvane ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tolvane"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "The Tolvane developers, GPL-3.0-or-later"
!define MUI_ICON "${ICON}"

!ifdef UNINSTALLER
VIAddVersionKey /LANG=0 "FileDescription" "Tolvane ${VERSION} Uninstall"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!else
VIAddVersionKey /LANG=0 "FileDescription" "Tolvane ${VERSION} Setup"
InstallDir "$PROGRAMFILES64\Tolvane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvane.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipDirectoryWhenInstalled
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!endif
; The program speaks German; the installer follows the system's language where it can.
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

LangString Running ${LANG_GERMAN} "Tolvane läuft noch. Schließen Sie Tolvane und wählen \
    Sie dann Wiederholen; Abbrechen lässt alles, wie es ist."
LangString Running ${LANG_ENGLISH} "Tolvane is still running. Close Tolvane, then choose \
    Retry; Cancel leaves everything as it is."
LangString InstalledElsewhere ${LANG_GERMAN} "Tolvane ist schon in $0 installiert; entfernen \
    Sie es dort, um es anderswo zu installieren."
LangString InstalledElsewhere ${LANG_ENGLISH} "Tolvane is already installed in $0; remove it \
    there to install it elsewhere."

; A running tolvane.exe can be renamed but not deleted, on Windows as under Wine: deleting it
; first changes nothing else while it runs. Cancelled, the run ends with exit code 2.
!macro DeleteTolvaneUnlessRunning
    ${Do}
        ClearErrors
        Delete "$INSTDIR\tolvane.exe"
        ${IfNot} ${Errors}
            ${Break}
        ${EndIf}
        ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY`
            SetErrorLevel 2
            Abort "$(Running)"
        ${EndIf}
    ${Loop}
!macroend

!ifdef UNINSTALLER
; uninstall.exe. NSIS's own uninstaller starts a copy of itself from the temporary folder and
; ends at once with exit code 0, whatever the copy then does. This one writes that uninstaller
; to the temporary folder, runs it on its own folder and passes its exit code on; after a
; removal it leaves a second run of it behind to take uninstall.exe and the folder away.
SilentInstall silent

Section
    InitPluginsDir
    WriteUninstaller "$PLUGINSDIR\uninstaller.exe"
    ${GetParameters} $1
    ClearErrors
    ExecWait '"$PLUGINSDIR\uninstaller.exe" $1 _?=$EXEDIR' $0
    ${If} ${Errors}
        StrCpy $0 2
    ${ElseIf} $0 = 0
        Exec '"$PLUGINSDIR\uninstaller.exe" /S /TIDY _?=$EXEDIR'
    ${EndIf}
    SetErrorLevel $0
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    ; /TIDY: uninstall.exe has removed the rest and is ending. NSIS keeps its own program
    ; file open while it runs, so it can neither be deleted nor moved away until then.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/TIDY" $1
    ${IfNot} ${Errors}
        ${For} $1 1 300
            ClearErrors
            Delete "$INSTDIR\uninstall.exe"
            ${IfNot} ${Errors}
                ${Break}
            ${EndIf}
            Sleep 100
        ${Next}
        Delete /REBOOTOK "$INSTDIR\uninstall.exe"
        RMDir /REBOOTOK "$INSTDIR"
        Quit
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !insertmacro DeleteTolvaneUnlessRunning
    Delete "$INSTDIR\tolvane-odds.exe"
    Delete "$INSTDIR\COPYING.txt"
    Delete "$SMPROGRAMS\Tolvane.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; uninstall.exe and the folder go with /TIDY, once uninstall.exe has ended.
SectionEnd

!else
Var InstalledIn

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ; One copy only, so that none is left without its entry in Windows' list: a second install
    ; goes where the first is, and a /D= naming another folder is refused, not ignored.
    ; Compared in short form, as one folder has many spellings.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        StrCpy $InstalledIn $0
        GetFullPathName /SHORT $1 $0
        GetFullPathName /SHORT $2 $INSTDIR
        ${If} $2 != $1
            MessageBox MB_OK|MB_ICONSTOP "$(InstalledElsewhere)" /SD IDOK
            SetErrorLevel 2
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Function SkipDirectoryWhenInstalled
    ${If} $InstalledIn != ""
        Abort
    ${EndIf}
FunctionEnd

Section "Tolvane"
    !insertmacro DeleteTolvaneUnlessRunning
    SetOutPath "$INSTDIR"
    File "/oname=tolvane.exe" "${EXE}"
    File "/oname=tolvane-odds.exe" "${ODDS_EXE}"
    File "/oname=COPYING.txt" "${LICENSE}"
    File "/oname=uninstall.exe" "${UNINSTALL_EXE}"
    CreateShortcut "$SMPROGRAMS\Tolvane.lnk" "$INSTDIR\tolvane.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tolvane"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Tolvane developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd
!endif
