#pragma once
// <windows.h> without the A/W macros that share their names with our own functions: FileSystem's
// ReplaceFile, MoveFile and DeleteFile, and vek::FormatMessage. Include this instead of <windows.h>
// wherever those names are used, or they silently turn into ...W and stop matching.
#include <windows.h>

#undef ReplaceFile
#undef MoveFile
#undef DeleteFile
#undef FormatMessage
