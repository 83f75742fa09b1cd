#pragma once
// What each test plug-in decodes; the exports around it are shared (spi_exports.cpp).
#include <windows.h>

#include <string>

#include "platform/win32/susie_api.h"

namespace spi {

// The two blocks a picture call hands back: BITMAPINFO (header and colour table) and pixel rows.
struct DibBlocks {
    std::string info;
    std::string pixels;
};

extern const char* const kPluginInfo[4];

// `data` is the file from the offset the caller gave on. Both return a Susie result code.
int ReadInfo(const std::string& data, vek::win32::SusiePictureInfoRecord& info);
int Decode(const std::string& data, bool preview, DibBlocks& out);

// A bottom-up 24-bit DIB from top-down RGB pixels with `channels` bytes each.
DibBlocks MakeDib24(int width, int height, const unsigned char* rgb, int channels);

}  // namespace spi
