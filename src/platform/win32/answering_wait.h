#pragma once
// A call into code of other makers that may take long (a picture plug-in reading a large, slow or
// hostile file) runs on a thread of its own, while the window thread that made it goes on answering
// its windows' messages, with the wait cursor over them, as a message box's loop does: the program
// never looks hung, and a call that takes too long is given up.
#include <windows.h>

#include <functional>
#include <optional>

namespace vek::win32 {

// Runs `call` on a thread of its own and waits at most `limitMs` for it, handling this thread's
// messages meanwhile. nullopt when it was given up: it had not returned in time, or the program is
// quitting (WM_QUIT is posted again for the loop outside). A call given up goes on running: it must
// own whatever it uses (`call` is kept alive until it returns), and the code it runs must stay loaded.
std::optional<int> CallWhileAnswering(std::function<int()> call, DWORD limitMs);

}  // namespace vek::win32
