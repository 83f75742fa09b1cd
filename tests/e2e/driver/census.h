#pragma once
// What a running program holds, counted from inside it: the test's census library is loaded into the
// process and asked on a thread of its own. Counts compared before and after many operations show a
// leak that no single operation would.
#include <windows.h>

#include <optional>
#include <string>

namespace vek::e2e {

struct ObjectCensus {
    int gdi = 0;                          // GDI objects, the stock ones included
    int menus = 0;                        // menus and pop-up menus
    int icons = 0;                        // icons and cursors
    int windows = 0;                      // windows of every kind, child windows included
    int handles = 0;                      // kernel handles
    unsigned long long privateBytes = 0;  // committed private memory

    std::string Text() const;
};

// Counts the objects of the process `processId`; nullopt when the census could not be taken.
std::optional<ObjectCensus> TakeCensus(DWORD processId);

}  // namespace vek::e2e
