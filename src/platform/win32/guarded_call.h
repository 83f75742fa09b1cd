#pragma once
// Calls into code of other makers (the picture plug-ins) that may fault. A fault that the called code
// does not handle itself abandons the call, instead of ending the whole program: a resident program
// must outlive a broken plug-in.
#include <type_traits>

namespace vek::win32 {

// Runs `call(context)` and returns its result, or `onFault` when an access violation or another
// processor fault inside it is left unhandled there. What the abandoned code held is not released.
int CallGuarded(int (*call)(void*), void* context, int onFault);

template <typename F>
int CallGuarded(F& call, int onFault) {
    return CallGuarded([](void* f) { return static_cast<int>((*static_cast<F*>(f))()); }, &call, onFault);
}

}  // namespace vek::win32
