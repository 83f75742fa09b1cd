// The exports of a test plug-in and its control file. Lines of "<plug-in>.ctl", read at every call:
//   fail=N         picture and preview calls answer N
//   info_fail=N    information calls answer N
//   fail_at_0=N    picture and preview calls at offset 0 answer N
//   bad_header=1   picture calls return a header far larger than the pixels
//   density=X,Y    the densities the information call reports (default 1,1)
//   crash=1        every call writes through a null pointer, as a broken plug-in does
//   kind=XXXX      the interface kind GetPluginInfo gives (default that of the codec)
//   patterns=P     the extension patterns GetPluginInfo gives (default those of the codec)
//   supported=0    IsSupported answers no
//   head=TEXT      IsSupported answers yes only for a file whose first bytes, from the second on, are TEXT
//   sleep=MS       every call first sleeps so long, as a plug-in reading a slow or huge file does
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "spi_codec.h"

using vek::win32::SusieGetPicture;
using vek::win32::SusiePictureInfoRecord;
using vek::win32::SusieProgressCallback;

namespace {

// Set when the DLL is attached. Control needs it to get the plug-in's own path; a null module
// would give the path of the host program.
HINSTANCE g_module;

// The extension is swapped, so "C:\T\a.spi" reads "C:\T\a.ctl". With no such file the map is empty
// and every switch is off.
std::map<std::string, std::string> Control() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    std::string name = path;
    name = name.substr(0, name.find_last_of('.')) + ".ctl";
    std::map<std::string, std::string> values;
    std::ifstream file(name);
    std::string line;
    while (std::getline(file, line)) {
        size_t eq = line.find('=');
        // Split at the first '=', so a value may hold more of them. A repeated key keeps its last
        // value, and lines without '=' are skipped.
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// A missing key, a value that isn't a number and "0" all give 0, which callers take as switched
// off.
int ControlInt(const std::map<std::string, std::string>& control, const char* key) {
    auto it = control.find(key);
    return it == control.end() ? 0 : std::atoi(it->second.c_str());
}

// Reads the whole file, then drops the bytes before `offset`. For a 10-byte file, offset 10
// succeeds with empty data, while 11 or a negative offset fails.
bool ReadFrom(LPCSTR name, LONG offset, std::string& data) {
    std::ifstream file(name, std::ios::binary);
    if (!file) return false;
    std::stringstream all;
    all << file.rdbuf();
    data = all.str();
    if (offset < 0 || static_cast<size_t>(offset) > data.size()) return false;
    data.erase(0, offset);
    return true;
}

// The block is movable, so the handle must be locked to reach the bytes. Nothing here frees it:
// the handle goes out to the caller of the export.
HLOCAL Block(const std::string& bytes) {
    HLOCAL handle = LocalAlloc(LMEM_MOVEABLE, bytes.size());
    if (!handle) return nullptr;
    std::memcpy(LocalLock(handle), bytes.data(), bytes.size());
    LocalUnlock(handle);
    return handle;
}

void ActAsTold(const std::map<std::string, std::string>& control) {
    static int* volatile nowhere = nullptr;
    if (ControlInt(control, "crash")) *nowhere = 1;
    if (int sleep = ControlInt(control, "sleep")) Sleep(static_cast<DWORD>(sleep));
}

int PictureCall(LPSTR name, LONG offset, UINT flags, HANDLE* info, HANDLE* pixels, bool preview) {
    auto control = Control();
    ActAsTold(control);
    if (int fail = ControlInt(control, "fail")) return fail;
    if (offset == 0) {
        if (int fail = ControlInt(control, "fail_at_0")) return fail;
    }
    if ((flags & 7) != 0) return -1;  // memory input is not offered
    std::string data;
    if (!ReadFrom(name, offset, data)) return 6;
    spi::DibBlocks blocks;
    if (int result = spi::Decode(data, preview, blocks)) return result;
    if (ControlInt(control, "bad_header")) {
        BITMAPINFOHEADER header{sizeof(header), 0x7FFFFFFF, 0x7FFFFFFF, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        blocks.info.assign(reinterpret_cast<const char*>(&header), sizeof(header));
        blocks.pixels.resize(16);
    }
    *info = Block(blocks.info);
    *pixels = Block(blocks.pixels);
    return *info && *pixels ? 0 : 4;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_module = module;
    return TRUE;
}

extern "C" __declspec(dllexport) int WINAPI GetPluginInfo(int infoNumber, LPSTR buffer, int length) {
    if (infoNumber < 0 || infoNumber >= 4 || length <= 0) return 0;
    auto control = Control();
    const char* key = infoNumber == 0 ? "kind" : infoNumber == 2 ? "patterns" : "";
    auto given = control.find(key);
    lstrcpynA(buffer, given != control.end() ? given->second.c_str() : spi::kPluginInfo[infoNumber], length);
    return lstrlenA(buffer);
}

// `data` is the address of the file's first 2 KB when its high word is set, else a file handle.
extern "C" __declspec(dllexport) int WINAPI IsSupported(LPSTR, DWORD_PTR data) {
    auto control = Control();
    if (control.count("supported") && ControlInt(control, "supported") == 0) return 0;
    auto head = control.find("head");
    if (head == control.end()) return 1;
    if ((data & 0xFFFF0000) == 0) return 0;
    return std::memcmp(reinterpret_cast<const char*>(data) + 1, head->second.data(), head->second.size()) == 0;
}

extern "C" __declspec(dllexport) int WINAPI
    GetPictureInfo(LPSTR name, LONG offset, UINT flags, SusiePictureInfoRecord* info) {
    auto control = Control();
    ActAsTold(control);
    if (int fail = ControlInt(control, "info_fail")) return fail;
    if ((flags & 7) != 0) return -1;
    std::string data;
    if (!ReadFrom(name, offset, data)) return 6;
    *info = {};
    if (int result = spi::ReadInfo(data, *info)) return result;
    info->x_density = info->y_density = 1;
    auto density = control.find("density");
    if (density != control.end()) {
        unsigned x = 1, y = 1;
        std::sscanf(density->second.c_str(), "%u,%u", &x, &y);
        info->x_density = static_cast<WORD>(x);
        info->y_density = static_cast<WORD>(y);
    }
    return 0;
}

#ifndef VEK_SPI_WITHOUT_GET_PICTURE
extern "C" __declspec(dllexport) int WINAPI
    GetPicture(LPSTR name, LONG offset, UINT flags, HANDLE* info, HANDLE* pixels, SusieProgressCallback, LONG_PTR) {
    return PictureCall(name, offset, flags, info, pixels, false);
}
#endif

extern "C" __declspec(dllexport) int WINAPI
    GetPreview(LPSTR name, LONG offset, UINT flags, HANDLE* info, HANDLE* pixels, SusieProgressCallback, LONG_PTR) {
    return PictureCall(name, offset, flags, info, pixels, true);
}

namespace spi {

DibBlocks MakeDib24(int width, int height, const unsigned char* rgb, int channels) {
    BITMAPINFOHEADER header{sizeof(header), width, height, 1, 24, BI_RGB, 0, 2835, 2835, 0, 0};
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16. The
    // padding stays zero.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    DibBlocks out;
    out.info.assign(reinterpret_cast<const char*>(&header), sizeof(header));
    out.pixels.assign(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        // The positive height in the header means bottom-up, so source row 0 goes to the last
        // stored row.
        char* row = out.pixels.data() + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // `channels` is the step between source pixels; with 4, the fourth byte is skipped.
            const unsigned char* p = rgb + (static_cast<size_t>(y) * width + x) * channels;
            // A DIB stores blue, green, red, so the outer two bytes swap places.
            row[x * 3] = static_cast<char>(p[2]);
            row[x * 3 + 1] = static_cast<char>(p[1]);
            row[x * 3 + 2] = static_cast<char>(p[0]);
        }
    }
    return out;
}

}  // namespace spi
