#pragma once
// The 32-bit Susie image plug-in interface as published: exports called with the standard calling
// convention, a packed information record, and two memory blocks per picture that the caller frees.
#include <windows.h>

namespace vek::win32 {

#pragma pack(push, 1)
struct SusiePictureInfoRecord {
    LONG left, top;
    LONG width, height;
    WORD x_density, y_density;
    SHORT colorDepth;
    HLOCAL hInfo;  // text information; the caller frees it
};
#pragma pack(pop)
static_assert(sizeof(SusiePictureInfoRecord) == 26);

// The flag bits of the calls: 0 in the low bits means the first argument is a file name.
inline constexpr UINT kSusieInputIsFile = 0;

using SusieGetPluginInfo = int(WINAPI*)(int infoNumber, LPSTR buffer, int length);
// `data` is a file handle, or (with its high word set) the address of the file's first 2 KB.
using SusieIsSupported = int(WINAPI*)(LPSTR name, DWORD_PTR data);
using SusieProgressCallback = int(WINAPI*)(int done, int total, LONG_PTR data);
using SusieGetPictureInfo = int(WINAPI*)(LPSTR name, LONG offset, UINT flags, SusiePictureInfoRecord* info);
// GetPicture and GetPreview: the BITMAPINFO block and the pixel block, as LocalAlloc handles.
using SusieGetPicture = int(WINAPI*)(LPSTR name,
                                     LONG offset,
                                     UINT flags,
                                     HANDLE* info,
                                     HANDLE* pixels,
                                     SusieProgressCallback progress,
                                     LONG_PTR data);

}  // namespace vek::win32
