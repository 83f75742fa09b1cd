// Counts what the process it is loaded into holds: GDI objects, menus, icons and cursors, windows,
// kernel handles and committed private memory. A test loads it into a running program and calls
// `Census` on a thread of its own (GetGuiResources and the process's handle count read 0 under Wine,
// so the counts are taken from inside, by asking the system about each possible handle value).
#include <windows.h>

#include <cstdio>

namespace {

constexpr unsigned kHandleValues = 0x10000;
// Window-system handles start here and go in steps of two; kernel handles go in steps of four.
constexpr unsigned kFirstUserHandle = 0x20;

int CountGdiObjects() {
    int count = 0;
    for (unsigned value = 1; value < kHandleValues; ++value)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(value)))) ++count;
    return count;
}

struct UserObjects {
    int menus = 0;
    int icons = 0;
    int windows = 0;
};

// The icon's own bitmaps are taken out and deleted again; the caller counts GDI objects first.
bool IsIcon(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

UserObjects CountUserObjects() {
    UserObjects objects;
    DWORD self = GetCurrentProcessId();
    for (unsigned value = kFirstUserHandle; value < kHandleValues; value += 2) {
        auto handle = static_cast<UINT_PTR>(value);
        if (IsMenu(reinterpret_cast<HMENU>(handle))) ++objects.menus;
        if (IsIcon(reinterpret_cast<HICON>(handle))) ++objects.icons;
        HWND window = reinterpret_cast<HWND>(handle);
        DWORD owner = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &owner) && owner == self) ++objects.windows;
    }
    return objects;
}

int CountKernelHandles() {
    int count = 0;
    for (unsigned value = 4; value < kHandleValues; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(value)), &flags)) ++count;
    }
    return count;
}

unsigned long long CommittedPrivateBytes() {
    unsigned long long bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
        if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at) break;
    }
    return bytes;
}

}  // namespace

// Writes one line of key=value pairs to the file named by `path` (a wide string); 0 on success.
extern "C" __declspec(dllexport) DWORD WINAPI Census(LPVOID path) {
    int gdi = CountGdiObjects();
    UserObjects user = CountUserObjects();
    int handles = CountKernelHandles();
    unsigned long long privateBytes = CommittedPrivateBytes();
    FILE* out = _wfopen(static_cast<const wchar_t*>(path), L"w");
    if (!out) return 1;
    std::fprintf(out, "gdi=%d menus=%d icons=%d windows=%d handles=%d private=%llu\n", gdi, user.menus, user.icons,
                 user.windows, handles, privateBytes);
    return std::fclose(out) == 0 ? 0 : 1;
}
