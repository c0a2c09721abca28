; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Stovrin, built with NSIS: the program and its console companion into Program Files, a
; Start menu entry, an entry in the list of installed programs and an uninstaller that takes all of it away
; again. /S installs and uninstalls without asking, as every NSIS installer does.
; makensis gets VERSION, EXE, CONSOLE_EXE, LICENSE, LICENSE_PAGE, QT_LICENSES, ICON, WIZARD_BMP and OUTFILE with -D.
; A 64-bit installer for the 64-bit program: it runs where the program runs, under a 64-bit Wine as well.
Target amd64-unicode
SetCompressor /SOLID lzma
; The same files give the same installer, whenever it is built.
SetDateSave off

!define PRODUCT "Stovrin"
!define PUBLISHER "Stovrin-Entwickler"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Stovrin"
; Windows' version resource has four numbers; the project's version has two, three or four.
!searchparse /noerrors "${VERSION}.0.0.0" "" VERSION_1 "." VERSION_2 "." VERSION_3 "." VERSION_4 "."

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
BrandingText "${PRODUCT} ${VERSION}"

!include "MUI2.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BMP}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_PAGE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} ${VERSION} ausführen"
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION_1}.${VERSION_2}.${VERSION_3}.${VERSION_4}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installation von ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

; Windows neither replaces nor deletes a program while it runs, and opens none for writing: a program file in
; $INSTDIR that does not open for writing is running. The installer and the uninstaller look for one before
; they change anything, and again right before their files, as the program may have been started meanwhile.
; Asked, the user closes it and tries again or gives up; without questions (/S) they end with exit code 2.
!macro RUNNING_PROGRAM_CHECK prefix
Function ${prefix}IsInUse
  Exch $R1
  Push $R2
  StrCpy $R0 0
  IfFileExists "$R1" 0 done
  ClearErrors
  FileOpen $R2 "$R1" a
  IfErrors 0 +3
  StrCpy $R0 1
  Goto done
  FileClose $R2
  done:
  Pop $R2
  Pop $R1
FunctionEnd

Function ${prefix}WaitUntilClosed
  Push $R0
  again:
  Push "$INSTDIR\stovrin.exe"
  Call ${prefix}IsInUse
  StrCmp $R0 1 running
  Push "$INSTDIR\stovrin.com"
  Call ${prefix}IsInUse
  StrCmp $R0 1 running
  Pop $R0
  Return
  running:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} läuft noch ($INSTDIR).$\r$\n$\r$\nBitte schließen Sie alle Fenster von ${PRODUCT} und versuchen Sie es dann erneut." /SD IDCANCEL IDRETRY again
  SetErrorLevel 2
  Quit
FunctionEnd
!macroend
!insertmacro RUNNING_PROGRAM_CHECK ""
!insertmacro RUNNING_PROGRAM_CHECK "un."

Function .onInit
  SetRegView 64
  SetShellVarContext all
  Call WaitUntilClosed
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  Call un.WaitUntilClosed
FunctionEnd

; The installer runs with administrator rights; the program started from its last page runs as the user who is
; logged in, started by that user's Explorer.
Function RunAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\stovrin.exe"'
FunctionEnd

Section "Stovrin"
  Call WaitUntilClosed
  SetOutPath "$INSTDIR"
  File "/oname=stovrin.exe" "${EXE}"
  File "/oname=stovrin.com" "${CONSOLE_EXE}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  SetOutPath "$INSTDIR\Qt-Lizenzen"
  File "${QT_LICENSES}\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\stovrin.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\stovrin.exe$\",0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes a file or, with a wildcard, files; sets the error flag when one is still there, as a file that another
; program holds open stays until that one closes it.
!macro REMOVE_FILES path
  Delete "${path}"
  IfFileExists "${path}" 0 +2
  SetErrors
!macroend

; The entry in the list of installed programs, the Start menu entry and the uninstaller go only when every file
; of the program has gone: otherwise the user is told, and can uninstall again.
Section "Uninstall"
  Call un.WaitUntilClosed
  ClearErrors
  !insertmacro REMOVE_FILES "$INSTDIR\stovrin.exe"
  !insertmacro REMOVE_FILES "$INSTDIR\stovrin.com"
  !insertmacro REMOVE_FILES "$INSTDIR\LICENSE.txt"
  !insertmacro REMOVE_FILES "$INSTDIR\Qt-Lizenzen\*.txt"
  IfErrors 0 removed
  SetErrorLevel 2
  MessageBox MB_OK|MB_ICONSTOP "Einige Dateien von ${PRODUCT} in $INSTDIR ließen sich nicht entfernen.$\r$\n$\r$\n${PRODUCT} bleibt in der Liste der installierten Programme: Schließen Sie, was diese Dateien benutzt, und deinstallieren Sie dann erneut." /SD IDOK
  Abort "Nicht alle Dateien ließen sich entfernen."
  removed:
  ; A folder that holds files of the user's stays.
  RMDir "$INSTDIR\Qt-Lizenzen"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
