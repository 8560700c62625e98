; The Windows installer of Grottix, for 64-bit Windows. packaging/windows/make-package.sh
; lays out STAGE (grottix.exe, README.txt, LICENSE.txt, and grottix.ico for the installer's own
; icon; the program carries the same icon as a resource) and runs
;   makensis -DVERSION=1.0 -DSTAGE=DIR -DOUTFILE=grottix-1.0-win64-setup.exe -DWEB_ADDRESS=URL grottix.nsi
; It installs into Program Files, adds a Start-menu shortcut and an entry in
; "Apps & features"; its uninstaller removes all of that again and leaves the
; player's settings (%APPDATA%\Grottix) alone.

!ifndef VERSION | STAGE | OUTFILE | WEB_ADDRESS
  !error "makensis needs -DVERSION, -DSTAGE, -DOUTFILE and -DWEB_ADDRESS"
!endif

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh

!define PRODUCT "Grottix"
!define PUBLISHER "The Grottix developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Grottix"
!define SHORTCUT "$SMPROGRAMS\Grottix.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; A 64-bit installer: $PROGRAMFILES is the 64-bit Program Files folder.
InstallDir "$PROGRAMFILES64\Grottix"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT licence"

!define MUI_ICON "${STAGE}\grottix.ico"
!define MUI_UNICON "${STAGE}\grottix.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; No "Run Grottix" on the finish page: the installer runs with the
; administrator's rights, and a game started from it would keep its settings
; in the administrator's folder instead of the player's. The Start menu starts it.
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The program's files: the installer writes exactly these and the uninstaller
; removes exactly these.
!macro ProgramFiles ACTION
  ${ACTION} "$INSTDIR\grottix.exe"
  ${ACTION} "$INSTDIR\README.txt"
  ${ACTION} "$INSTDIR\LICENSE.txt"
!macroend

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Grottix"
  SetOutPath "$INSTDIR"
  File "${STAGE}\grottix.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the program in its own folder, with the program's own icon.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\grottix.exe" "" "$INSTDIR\grottix.exe" 0 SW_SHOWNORMAL "" \
                 "Dig through the cave, collect the diamonds, dodge boulders and reach the exit"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\grottix.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEB_ADDRESS}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size shown in "Apps & features", in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  !insertmacro ProgramFiles Delete
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: anything the player put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
