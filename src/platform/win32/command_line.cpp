/*
 * Turns the process's wide command line into a list of UTF-8 arguments.
 */
#include "platform/win32/command_line.h"

#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>

#include "platform/win32/wide_text.h"

namespace vek::win32 {

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    // Index 0 is the program's name: three entries give two arguments.
    for (int i = 1; i < count; ++i) result.push_back(WideToUtf8(arguments[i]));
    // One call frees the array and its strings.
    if (arguments) LocalFree(arguments);
    return result;
}

}  // namespace vek::win32
