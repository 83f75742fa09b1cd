#pragma once
// Names that Windows takes for devices rather than files. Opening "C:\PICS\COM1.JPG" opens the serial
// port, whose read never ends, so such a path must be refused before anything opens it.
#include <string>

namespace vek {

// The reason given to the user for such a path (UTF-8).
inline constexpr char kDeviceNameReason[] =
    "デバイスの名前 (CON、NUL、COM1 など) なので、ファイルとして開きません。";

// True when the file name of `path` is a device name (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9,
// CONIN$, CONOUT$), with or without an extension, in any folder and in any case; or when the path is
// in the device namespace ("\\.\..." and "\\?\..." other than a drive or a network share).
bool NamesDevice(const std::string& path, unsigned codePage);

}  // namespace vek
