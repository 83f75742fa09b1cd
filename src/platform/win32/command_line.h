#pragma once
// The program's command-line arguments as the platform splits them, without the program's own name.
#include <string>
#include <vector>

namespace vek::win32 {

// UTF-8.
std::vector<std::string> CommandLineArguments();

}  // namespace vek::win32
