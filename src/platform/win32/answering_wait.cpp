#include "platform/win32/answering_wait.h"

#include <memory>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {
namespace {

// Shared by the waiting thread and the one that calls; the last of the two to let go frees it.
struct Work {
    std::function<int()> call;
    int result = 0;
};

DWORD WINAPI RunWork(void* parameter) {
    std::unique_ptr<std::shared_ptr<Work>> handedOver(static_cast<std::shared_ptr<Work>*>(parameter));
    std::shared_ptr<Work> work = std::move(*handedOver);
    work->result = work->call();
    return 0;
}

// Each window picks its cursor as it answers WM_SETCURSOR; the hook runs after it and puts the
// wait cursor in its place.
LRESULT CALLBACK KeepWaitCursor(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message == WM_SETCURSOR)
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The wait cursor over this thread's windows for as long as it lives.
class WaitCursor {
public:
    WaitCursor() : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, KeepWaitCursor, nullptr, GetCurrentThreadId())) {
        AskWindowUnderCursor();
    }
    ~WaitCursor() {
        if (hook_) UnhookWindowsHookEx(hook_);
        AskWindowUnderCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // The window under the cursor, if it is one of this thread's, chooses its cursor now rather than at
    // the next move of the mouse.
    static void AskWindowUnderCursor() {
        POINT at{};
        if (!GetCursorPos(&at)) return;
        HWND under = WindowFromPoint(at);
        if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) return;
        LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
    }

    HHOOK hook_;
};

}  // namespace

std::optional<int> CallWhileAnswering(std::function<int()> call, DWORD limitMs) {
    auto work = std::make_shared<Work>();
    work->call = std::move(call);
    auto handedOver = std::make_unique<std::shared_ptr<Work>>(work);
    UniqueKernelHandle thread(CreateThread(nullptr, 0, RunWork, handedOver.get(), 0, nullptr));
    // Without a thread of its own the call runs here, as it always could.
    if (!thread) return work->call();
    handedOver.release();

    WaitCursor cursor;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG waited = GetTickCount64() - start;
        if (waited >= limitMs) return std::nullopt;
        HANDLE handle = thread.get();
        DWORD woken = MsgWaitForMultipleObjectsEx(1, &handle, static_cast<DWORD>(limitMs - waited), QS_ALLINPUT,
                                                  MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) return work->result;
        if (woken == WAIT_FAILED) return std::nullopt;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return std::nullopt;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace vek::win32
