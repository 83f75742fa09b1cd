#include "platform/win32/guarded_call.h"

#include <windows.h>

namespace vek::win32 {
namespace {

// An exception registration on the stack, as the system walks them from the newest: below any the
// called code makes, so that code handles its own exceptions first.
struct GuardFrame {
    GuardFrame* previous;
    void* handler;
};

thread_local void** t_recovery = nullptr;  // where the innermost guarded call resumes

bool IsFault(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_PRIV_INSTRUCTION:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void Resume() {
    __builtin_longjmp(t_recovery, 1);
}

EXCEPTION_DISPOSITION __cdecl OnException(EXCEPTION_RECORD* record, void*, CONTEXT* context, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    if (!IsFault(record->ExceptionCode)) return ExceptionContinueSearch;
    // Carry on in Resume, which jumps back into the guarded call's frame.
    context->Eip = reinterpret_cast<DWORD>(&Resume);
    return ExceptionContinueExecution;
}

GuardFrame* Registrations() {
    return reinterpret_cast<GuardFrame*>(__readfsdword(0));
}

void SetRegistrations(GuardFrame* frame) {
    __writefsdword(0, reinterpret_cast<DWORD>(frame));
}

}  // namespace

int CallGuarded(int (*call)(void*), void* context, int onFault) {
    void* recovery[5];
    void** outer = t_recovery;
    GuardFrame frame{Registrations(), reinterpret_cast<void*>(&OnException)};
    volatile int result = onFault;
    if (__builtin_setjmp(recovery) == 0) {
        t_recovery = recovery;
        SetRegistrations(&frame);
        result = call(context);
    }
    // After a fault the registrations of the abandoned code are dropped with it.
    SetRegistrations(frame.previous);
    t_recovery = outer;
    return result;
}

}  // namespace vek::win32
