; The per-user installer of the changer and its screen saver: no administrator rights, into the
; user's own programs folder, because the changer keeps its lists and its composed wallpaper beside
; itself. Built by installer/make-packages, which defines VERSION, DIST (the built programs), STAGE
; (the texts in Windows form), ICON and OUTFILE.
;
; Switches besides the usual /S and /D=: /SAVER makes VekSS32.SCR the system's screen saver,
; /NOSTARTUP leaves out the start with Windows.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; Installed files get the time of installing: the installer itself holds no build time.
SetDateSave off

!define PRODUCT "Vekチェンジャー"
!define PUBLISHER "Vek Changer Project"
!define ENTRY_NAME "VekChanger"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${ENTRY_NAME}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SAVER_VALUE "SCRNSAVE.EXE"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vek"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
; In half-width letters, as the uninstaller's button is: the full-width word does not fit the button.
InstallButtonText "ｲﾝｽﾄｰﾙ(&I)"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include running_changer.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${__FILEDIR__}\welcome.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Vek_Chan.exe"
!define MUI_WELCOMEPAGE_TEXT "${PRODUCT} ${VERSION} を、このユーザーのためにインストールします。管理者の権限は要りません。$\r$\n$\r$\n動いているチェンジャーは、インストールの前に終了させます。候補リストと設定はそのまま残ります。$\r$\n$\r$\n$_CLICK"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; The uninstaller's own words: the standard label of the folder does not fit its place and is cut
; off, and the standard sentence above it is not good Japanese.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} を次のフォルダからアンインストールします。$_CLICK"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "フォルダ:"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "${PRODUCT} 本体" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${DIST}\Vek_Chan.exe"
    File "${DIST}\VekSS32.SCR"
    File "${DIST}\Vek_chan.chm"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\THIRD-PARTY-NOTICES.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\Vek_Chan.exe"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT} ヘルプ.lnk" "$INSTDIR\Vek_chan.chm"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT} のアンインストール.lnk" "$INSTDIR\uninstall.exe"
    Call WriteUninstallEntry
SectionEnd

Section "Windows の起動時に通知領域で開始する" SecStartup
    WriteRegStr HKCU "${RUN_KEY}" "${ENTRY_NAME}" '"$INSTDIR\Vek_Chan.exe" /m'
SectionEnd

Section /o "スクリーンセーバーとして登録する" SecSaver
    ; The entry the changer's own switch writes, as it writes it: its upper-cased folder and the file
    ; name, through SYSTEM.INI, which the system maps to the user's desktop settings.
    StrCpy $0 "$INSTDIR\"
    StrLen $1 $0
    System::Call 'user32::CharUpperBuffW(w r0 r0, i r1)'
    System::Call 'kernel32::WritePrivateProfileStringW(w "boot", w "${SAVER_VALUE}", w "$0VekSS32.SCR", w "SYSTEM.INI")'
    ; SPI_SETSCREENSAVEACTIVE, saved to the profile and announced.
    System::Call 'user32::SystemParametersInfoW(i 17, i 1, p 0, i 3)'
    ; The changer's own option follows: left off, it would switch the screen saver off again at the
    ; next OK of its options window. The running changer has ended already, so it cannot write it back.
    WriteINIStr "$WINDIR\RIDIVOVU.INI" "設定" "Auto_SS" "1"
SectionEnd

; A start with Windows turned off on an update is taken off too.
Section "-StartupOff"
    ${IfNot} ${SectionIsSelected} ${SecStartup}
        DeleteRegValue HKCU "${RUN_KEY}" "${ENTRY_NAME}"
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "壁紙チェンジャー Vek_Chan.exe とスクリーンセーバー VekSS32.SCR、スタートメニューのショートカット。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecStartup} "Windows にサインインしたとき、チェンジャーを通知領域のアイコンだけで起動します。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecSaver} "VekSS32.SCR をシステムのスクリーンセーバーにします。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function WriteUninstallEntry
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vek_Chan.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    SectionGetSize ${SecProgram} $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/SAVER" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecSaver}
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/NOSTARTUP" $1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecStartup}
    ${EndIf}
    Call CloseRunningChanger
FunctionEnd

Section "Uninstall"
    ; Only once the user has confirmed: a changer ended as the uninstaller opens would stay ended
    ; when the user then cancels.
    Call un.CloseRunningChanger
    Delete "$INSTDIR\Vek_Chan.exe"
    Delete "$INSTDIR\VekSS32.SCR"
    Delete "$INSTDIR\Vek_chan.chm"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    Call un.ForgetComposedWallpaper
    Delete "$INSTDIR\VEKTEMP.BMP"
    Delete "${MENU_FOLDER}\${PRODUCT}.lnk"
    Delete "${MENU_FOLDER}\${PRODUCT} ヘルプ.lnk"
    Delete "${MENU_FOLDER}\${PRODUCT} のアンインストール.lnk"
    RMDir "${MENU_FOLDER}"
    DeleteRegValue HKCU "${RUN_KEY}" "${ENTRY_NAME}"
    Call un.ForgetSaver
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "壁紙の候補リストと設定も削除しますか?$\n「いいえ」を選ぶと、リスト (BMP_List.DAT など) は$\n$INSTDIR に残ります。" \
        /SD IDNO IDNO keep_lists
    Call un.DeleteLists
keep_lists:
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; Only an empty folder goes: plug-ins and pictures the user put there stay.
    RMDir "$INSTDIR"
SectionEnd

; The system's screen saver is taken off only when it is ours (the full path in any case, or the
; bare name an older changer wrote).
Function un.ForgetSaver
    System::Call 'kernel32::GetPrivateProfileStringW(w "boot", w "${SAVER_VALUE}", w "", w .r0, i ${NSIS_MAX_STRLEN}, w "SYSTEM.INI")'
    ${If} $0 == "$INSTDIR\VekSS32.SCR"
    ${OrIf} $0 == "VekSS32.SCR"
        System::Call 'kernel32::WritePrivateProfileStringW(w "boot", w "${SAVER_VALUE}", p 0, w "SYSTEM.INI")'
        System::Call 'user32::SystemParametersInfoW(i 17, i 0, p 0, i 3)'
    ${EndIf}
FunctionEnd

; A desktop that shows our composed bitmap would point at a removed file: it gets no wallpaper.
Function un.ForgetComposedWallpaper
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "WallPaper"
    ${If} $0 == "$INSTDIR\VEKTEMP.BMP"
        ; SPI_SETDESKWALLPAPER with an empty name, saved to the profile and announced.
        System::Call 'user32::SystemParametersInfoW(i 20, i 0, w "", i 3)'
    ${EndIf}
FunctionEnd

Function un.DeleteLists
    Delete "$INSTDIR\BMP_List.DAT"
    Delete "$INSTDIR\BGM_List.DAT"
    Delete "$INSTDIR\SPI.DAT"
    Delete "$INSTDIR\Sun_List.Dat"
    Delete "$INSTDIR\Mon_List.Dat"
    Delete "$INSTDIR\Tue_List.Dat"
    Delete "$INSTDIR\Wed_List.Dat"
    Delete "$INSTDIR\Thu_List.Dat"
    Delete "$INSTDIR\Fri_List.Dat"
    Delete "$INSTDIR\Sat_List.Dat"
    ; The settings file is shared by every copy of the changer: it goes only when it names this one.
    ReadINIStr $0 "$WINDIR\RIDIVOVU.INI" "VekChanger" "FOLDER"
    ${If} $0 == "$INSTDIR\"
        Delete "$WINDIR\RIDIVOVU.INI"
    ${EndIf}
FunctionEnd
