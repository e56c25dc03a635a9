; The Windows installer of the Grifonet export module. It copies the module into the drawing
; application's plug-in folder, which the user picks (silently: setup.exe /S /D=FOLDER, where
; /D= comes last and takes the rest of the line, spaces included), records itself in the list of
; installed programs and leaves an uninstaller beside the module that removes what it installed.
; It installs the module alone: the plotter's companion program comes from the plotter's maker.
;
; Built by installer/CMakeLists.txt, which passes on makensis's command line:
;   VERSION       the project's version, as in the file VERSION (1.0.0)
;   VERSION_QUAD  the same with four numbers, as the version resource wants them (1.0.0.0)
;   MODULE        the module file to install
;   LICENSE_FILE  the licence the first page shows
;   OUTFILE       the installer to write
;
; Exit codes: 0 installed (or uninstalled), 1 cancelled by the user, 2 nothing was installed:
; the folder cannot be used (not a full path, not writable, its module held by the running
; application). In silent mode every message that a window would show is
; written as one line to standard error instead, where a script that redirects it can read it.

; Windows XP and later are all Unicode systems: a Unicode installer takes any folder name there,
; where an ANSI one would fail on a folder outside the system's code page.
Unicode true

!ifndef VERSION | VERSION_QUAD | MODULE | LICENSE_FILE | OUTFILE
  !error "define VERSION, VERSION_QUAD, MODULE, LICENSE_FILE and OUTFILE (installer/CMakeLists.txt)"
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT_NAME "Grifonet export module"
!define PUBLISHER "Grifonet project"
!define MODULE_FILE "GrifonetAi_CS4_CS5.aip"
!define UNINSTALLER_FILE "Uninstall GrifonetAi.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\GrifonetAi"
!define COMPANION "C:\GrifonetAi\Quillane.exe"
; The folder offered first when no earlier install is recorded; a build may name another.
!ifndef DEFAULT_FOLDER
  !define DEFAULT_FOLDER "$PROGRAMFILES\Grifonet\Plug-ins"
!endif
!define EXIT_NOT_INSTALLED 2

Name "${PRODUCT_NAME} ${VERSION}"
OutFile "${OUTFILE}"
; Writes the machine's list of installed programs, and plug-in folders lie under Program Files.
RequestExecutionLevel admin
InstallDir "${DEFAULT_FOLDER}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT_NAME} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${PUBLISHER}, MIT licence"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Choose the drawing application's plug-in folder: its Plug-ins folder, or a folder inside it. The application finds the module there the next time it starts, and shows $\"To Grifonet...$\" under File > Print."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Plug-in folder"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveFolderPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var MadeFolder
Var FolderGiven
Var AskedFolder

; makensis's installers drop a /D= folder that is not a full path and install into the default
; folder instead, without a word. The folder asked for is read from the command line itself, so
; that a silent install into anything else than what was asked is refused.
; A folder with spaces often comes with the whole switch quoted, "/D=C:\Program Files\...", as
; a command prompt habit or a program that quotes each argument writes it; makensis's installers
; take the closing quote for part of the folder and fall back to the default. That folder is the
; one asked for: the quotes are dropped and it becomes the install folder.
Function .onInit
  StrCpy $FolderGiven 0
  StrCpy $AskedFolder ""
  StrCpy $4 0
  System::Call "kernel32::GetCommandLine() t .r0"
  StrLen $1 $0
  ${For} $2 0 $1
    StrCpy $3 $0 4 $2
    ${If} $3 == " /D="
      StrCpy $FolderGiven 1
      IntOp $3 $2 + 4
      StrCpy $AskedFolder $0 "" $3
    ${EndIf}
    StrCpy $3 $0 5 $2
    ${If} $3 == ' "/D='
      StrCpy $FolderGiven 1
      StrCpy $4 1
      IntOp $3 $2 + 5
      StrCpy $AskedFolder $0 "" $3
      StrCpy $3 $AskedFolder 1 -1
      ${IfThen} $3 == '"' ${|} StrCpy $AskedFolder $AskedFolder -1 ${|}
    ${EndIf}
  ${Next}
  ${Do}
    StrCpy $3 $AskedFolder 1 -1
    ${IfThen} $3 != "\" ${|} ${ExitDo} ${|}
    StrCpy $AskedFolder $AskedFolder -1
  ${Loop}
  ${IfThen} $4 == 1 ${|} StrCpy $INSTDIR $AskedFolder ${|}
FunctionEnd

; Sets $0 to the outermost folder of $INSTDIR's path that does not exist yet, the one that
; making $INSTDIR would make first; to "" when $INSTDIR exists.
Function FindFolderToMake
  Push $1
  StrCpy $0 ""
  StrCpy $1 $INSTDIR
  ${DoUntil} ${FileExists} "$1\*.*"
    StrCpy $0 $1
    ${GetParent} $1 $1
    ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
  ${Loop}
  Pop $1
FunctionEnd

; Removes the folder $0 and its parents up to the folder $1, each only while it is empty; "" in
; $1 removes nothing. Used by the setup and the uninstaller alike.
!macro DefineRemoveMadeFolders PREFIX
Function ${PREFIX}RemoveMadeFolders
  Push $2
  ${If} $1 != ""
    StrCpy $2 $0
    ${Do}
      ClearErrors
      RMDir $2
      ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
      ${IfThen} $2 == $1 ${|} ${ExitDo} ${|}
      ${GetParent} $2 $2
      ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
    ${Loop}
  ${EndIf}
  Pop $2
FunctionEnd
!macroend
!insertmacro DefineRemoveMadeFolders ""
!insertmacro DefineRemoveMadeFolders "un."

; Tells the user: a message box, or in silent mode a line on standard error (when the caller
; gave one). Either way the line goes into the details list too.
!macro Tell ICON TEXT
  SetDetailsPrint both
  DetailPrint "${TEXT}"
  SetDetailsPrint lastused
  ${If} ${Silent}
    Push "${TEXT}"
    Call WriteToStandardError
  ${Else}
    MessageBox ${ICON}|MB_OK "${TEXT}"
  ${EndIf}
!macroend

Function WriteToStandardError
  Exch $0
  Push $1
  System::Call "kernel32::GetStdHandle(i -12) p .r1"
  ; No handle (0) or an invalid one (-1): nobody is listening.
  ${If} $1 P<> 0
  ${AndIf} $1 P<> -1
    FileWrite $1 "GrifonetAi setup: $0$\r$\n"
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; Sets $0 to 1 when $INSTDIR can take the module, to 0 after telling the user why not. Leaves
; the disk as it found it: a folder it made to try is removed again.
Function ProbeFolder
  Push $1
  Push $2
  StrCpy $0 1
  ; A full path: a drive and its root (C:\...), or a network share (\\server\...).
  StrCpy $1 $INSTDIR 2 1
  StrCpy $2 $INSTDIR 2
  ${If} ${Silent}
  ${AndIf} $FolderGiven == 1
  ${AndIf} $AskedFolder != $INSTDIR
    ${If} ${FileExists} "$AskedFolder"
      !insertmacro Tell MB_ICONSTOP "The plug-in folder $\"$AskedFolder$\" cannot be written: a file of that name stands in its place. Nothing was installed."
    ${Else}
      !insertmacro Tell MB_ICONSTOP "The plug-in folder $\"$AskedFolder$\" is not a full path (such as C:\Program Files\...\Plug-ins). Nothing was installed."
    ${EndIf}
    StrCpy $0 0
  ${ElseIf} $1 != ":\"
  ${AndIf} $2 != "\\"
    !insertmacro Tell MB_ICONSTOP "The plug-in folder $\"$INSTDIR$\" is not a full path (such as C:\Program Files\...\Plug-ins). Nothing was installed."
    StrCpy $0 0
  ${Else}
    ; The trial write is no part of the install: it stays out of the details list.
    SetDetailsPrint none
    Call FindFolderToMake
    StrCpy $1 $0
    StrCpy $0 1
    ${If} $1 != ""
      CreateDirectory "$INSTDIR"
    ${EndIf}
    ClearErrors
    FileOpen $2 "$INSTDIR\GrifonetAi-setup-probe.tmp" w
    ${If} ${Errors}
      !insertmacro Tell MB_ICONSTOP "The plug-in folder $\"$INSTDIR$\" cannot be written: choose a folder you may write to, or run the setup as an administrator. Nothing was installed."
      StrCpy $0 0
    ${Else}
      FileClose $2
      Delete "$INSTDIR\GrifonetAi-setup-probe.tmp"
      ; A module that the drawing application has loaded cannot be replaced until it quits.
      ${If} ${FileExists} "$INSTDIR\${MODULE_FILE}"
        ClearErrors
        FileOpen $2 "$INSTDIR\${MODULE_FILE}" a
        ${If} ${Errors}
          !insertmacro Tell MB_ICONSTOP "The module $\"$INSTDIR\${MODULE_FILE}$\" cannot be replaced: close the drawing application and run the setup again. Nothing was installed."
          StrCpy $0 0
        ${Else}
          FileClose $2
        ${EndIf}
      ${EndIf}
    ${EndIf}
    Push $0
    StrCpy $0 $INSTDIR
    Call RemoveMadeFolders
    Pop $0
    SetDetailsPrint both
  ${EndIf}
  Pop $2
  Pop $1
FunctionEnd

; The folder page lets the user go on only with a folder that can be written.
Function LeaveFolderPage
  Call ProbeFolder
  ${If} $0 != 1
    Abort
  ${EndIf}
FunctionEnd

; An earlier install in another folder is removed first, so that one copy of the module stays.
Function RemoveEarlierInstall
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
    Delete "$0\${MODULE_FILE}"
    Delete "$0\${UNINSTALLER_FILE}"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    Call RemoveMadeFolders
    DetailPrint "Removed the earlier install in $0"
  ${EndIf}
FunctionEnd

Section "Module"
  ; Silent installs skip the folder page: the same check, before anything is written.
  Call ProbeFolder
  ${If} $0 != 1
    SetErrorLevel ${EXIT_NOT_INSTALLED}
    Quit
  ${EndIf}

  ; The folders this setup makes, so that the uninstaller removes them (when empty) and nothing
  ; more. A reinstall into the same folder keeps what the first install recorded.
  Call FindFolderToMake
  StrCpy $MadeFolder $0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    ReadRegStr $MadeFolder HKLM "${UNINSTALL_KEY}" "MadeFolder"
  ${EndIf}

  ; makensis's installers skip a file they cannot write without a word when they run silently,
  ; and leave no error behind. The module goes in under a new name first and replaces the old
  ; one only once it is there; anything missing afterwards takes back what this run wrote and
  ; fails the setup.
  SetOutPath "$INSTDIR"
  SetOverwrite try
  Delete "$INSTDIR\${MODULE_FILE}.new"
  File "/oname=${MODULE_FILE}.new" "${MODULE}"
  ${If} ${FileExists} "$INSTDIR\${MODULE_FILE}.new"
    Delete "$INSTDIR\${MODULE_FILE}"
    Rename "$INSTDIR\${MODULE_FILE}.new" "$INSTDIR\${MODULE_FILE}"
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  ${If} ${FileExists} "$INSTDIR\${MODULE_FILE}.new"
  ${OrIfNot} ${FileExists} "$INSTDIR\${MODULE_FILE}"
  ${OrIfNot} ${FileExists} "$INSTDIR\${UNINSTALLER_FILE}"
    !insertmacro Tell MB_ICONSTOP "The module could not be written into the plug-in folder $\"$INSTDIR$\". Nothing was installed."
    Delete "$INSTDIR\${MODULE_FILE}.new"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != $INSTDIR
      Delete "$INSTDIR\${MODULE_FILE}"
      Delete "$INSTDIR\${UNINSTALLER_FILE}"
    ${EndIf}
    StrCpy $0 $INSTDIR
    StrCpy $1 $MadeFolder
    Call RemoveMadeFolders
    SetErrorLevel ${EXIT_NOT_INSTALLED}
    Quit
  ${EndIf}
  Call RemoveEarlierInstall

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolder" "$MadeFolder"

  ${IfNot} ${FileExists} "${COMPANION}"
    !insertmacro Tell MB_ICONINFORMATION "The plotter's companion program ${COMPANION} is missing. The module is installed, but $\"To Grifonet...$\" cuts nothing until the companion from the plotter's maker is installed there."
  ${EndIf}
SectionEnd

; Removes the two files the setup wrote and the folders the setup made. The list of installed
; programs loses its entry only when that entry names this folder (an uninstaller left behind by
; an older install elsewhere must not unregister the current one), and only once the module is
; gone: a module that cannot be removed keeps its entry, so that the uninstall can be repeated.
Section "Uninstall"
  Delete "$INSTDIR\${MODULE_FILE}"
  ${If} ${FileExists} "$INSTDIR\${MODULE_FILE}"
    DetailPrint "The module $INSTDIR\${MODULE_FILE} cannot be removed."
    MessageBox MB_ICONSTOP|MB_OK "The module $\"$INSTDIR\${MODULE_FILE}$\" cannot be removed: close the drawing application and uninstall again. Nothing was removed." /SD IDOK
    SetErrorLevel ${EXIT_NOT_INSTALLED}
    Quit
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    StrCpy $0 $INSTDIR
    Call un.RemoveMadeFolders
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
