; Ending a running changer before its files are replaced or removed. The changer holds the named
; mutex below for its whole life and ends when its main window (class TMAIN) gets WM_CLOSE. Only
; TMAIN windows of a process whose program file is Vek_Chan.exe are closed: another program may use
; the same class name. The changer lets go of its mutex a moment before its process has ended, while
; its program file is still in use, so the wait also covers the exit of the process that was closed.

!define CHANGER_MUTEX "MutexObjectVekChanger"
!define SYNCHRONIZE 0x00100000
!define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
!define WAIT_OBJECT_0 0
; PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE
!define CLOSED_PROCESS_ACCESS 0x00101000
; How long a changer gets to save and end: 100 polls of 100 ms.
!define CLOSE_POLLS 100

; The process of the changer that was asked to close, until it has ended; empty when none.
Var closedChanger

!macro RUNNING_CHANGER_FUNCTIONS un
; Pushes 1 while a changer runs, else 0.
Function ${un}ChangerRunning
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${CHANGER_MUTEX}") p .r0'
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        Push 1
        Return
    ${EndIf}
    ${If} $closedChanger != ""
        System::Call 'kernel32::WaitForSingleObject(p $closedChanger, i 0) i .r0'
        ${If} $0 <> ${WAIT_OBJECT_0}
            Push 1
            Return
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p $closedChanger)'
        StrCpy $closedChanger ""
    ${EndIf}
    Push 0
FunctionEnd

; Posts WM_CLOSE to the main window of every running changer.
Function ${un}PostCloseToChangers
    StrCpy $1 0
    ${Do}
        System::Call 'user32::FindWindowExW(p 0, p r1, w "TMAIN", p 0) p .r1'
        ${If} $1 P= 0
            ${Break}
        ${EndIf}
        System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r2)'
        System::Call 'kernel32::OpenProcess(i ${CLOSED_PROCESS_ACCESS}, i 0, i r2) p .r3'
        ${If} $3 P<> 0
            StrCpy $4 ""
            System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN})'
            ${GetFileName} $4 $5
            ${If} $5 == "Vek_Chan.exe"
                System::Call 'user32::PostMessageW(p r1, i ${WM_CLOSE}, p 0, p 0)'
                ; Only one changer runs at a time (the mutex): its process is kept for the wait.
                ${If} $closedChanger == ""
                    StrCpy $closedChanger $3
                    StrCpy $3 0
                ${EndIf}
            ${EndIf}
            ${If} $3 P<> 0
                System::Call 'kernel32::CloseHandle(p r3)'
            ${EndIf}
        ${EndIf}
    ${Loop}
FunctionEnd

; Ends a running changer, waiting for it to save; if it does not end, asks to retry or to stop (a
; silent run stops, with exit code 2).
Function ${un}CloseRunningChanger
    ${Do}
        Call ${un}ChangerRunning
        Pop $0
        ${If} $0 = 0
            Return
        ${EndIf}
        Call ${un}PostCloseToChangers
        ${For} $6 1 ${CLOSE_POLLS}
            Sleep 100
            Call ${un}ChangerRunning
            Pop $0
            ${If} $0 = 0
                Return
            ${EndIf}
        ${Next}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} が動いています。$\nチェンジャーを終了してから「再試行」を押してください。" \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
retry:
    ${Loop}
FunctionEnd
!macroend

!insertmacro RUNNING_CHANGER_FUNCTIONS ""
!insertmacro RUNNING_CHANGER_FUNCTIONS "un."
