/*
 * Resolves comctl32 functions at run time into one table, through which the exported wrappers
 * call. Whichever wrapper runs first loads the library, binds the functions and registers the
 * control classes; later calls reuse the table. A failed load or lookup leaves the wrappers as an
 * exception, except in EnsureCommonControls, which turns it into false.
 */
#include "platform/win32/common_controls.h"

#include "base/errors.h"
#include "platform/win32/window.h"

namespace vek::win32 {
namespace {

struct CommonControls {
    // decltype takes each signature and calling convention from the SDK declaration; its operand
    // is not evaluated, so no import is needed.
    decltype(&::InitCommonControlsEx) init;
    decltype(&::ImageList_Create) createImageList;
    decltype(&::ImageList_ReplaceIcon) replaceIcon;
    decltype(&::ImageList_Destroy) destroyImageList;
    decltype(&::SetWindowSubclass) setSubclass;
    decltype(&::RemoveWindowSubclass) removeSubclass;
    decltype(&::DefSubclassProc) defSubclass;
};

template <typename F>
void Bind(HMODULE library, const char* name, F& function) {
    // F is deduced from the table's field, so the untyped address gets that field's exact type.
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    if (!function) ThrowLastError(name);
}

CommonControls Load() {
    // By its bare name, so that the manifest's activation context picks the version; the system
    // folder is the only place searched besides.
    HMODULE library = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) ThrowLastError("LoadLibrary comctl32.dll");
    CommonControls bound{};
    Bind(library, "InitCommonControlsEx", bound.init);
    Bind(library, "ImageList_Create", bound.createImageList);
    Bind(library, "ImageList_ReplaceIcon", bound.replaceIcon);
    Bind(library, "ImageList_Destroy", bound.destroyImageList);
    Bind(library, "SetWindowSubclass", bound.setSubclass);
    Bind(library, "RemoveWindowSubclass", bound.removeSubclass);
    Bind(library, "DefSubclassProc", bound.defSubclass);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_HOTKEY_CLASS};
    bound.init(&controls);
    return bound;
}

const CommonControls& Library() {
    // Threads that arrive together wait here for a single Load, as the language guards a local
    // static's initialisation.
    static const CommonControls library = Load();  // a failed load throws, and is tried again next time
    return library;
}

}  // namespace

bool EnsureCommonControls() {
    try {
        Library();
        return true;
    } catch (const VekError&) {
        return false;
    }
}

HIMAGELIST CreateImageList(int width, int height, UINT flags) {
    return Library().createImageList(width, height, flags, 1, 0);
}

int AddImageListIcon(HIMAGELIST images, HICON icon) {
    // Index -1 appends instead of replacing an image.
    return Library().replaceIcon(images, -1, icon);
}

// A real function, because UniqueHimagelist names it as a template argument, which a pointer found
// at run time cannot be.
BOOL DestroyImageList(HIMAGELIST images) {
    return Library().destroyImageList(images);
}

BOOL SetControlSubclass(HWND control, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    return Library().setSubclass(control, procedure, id, data);
}

BOOL RemoveControlSubclass(HWND control, SUBCLASSPROC procedure, UINT_PTR id) {
    return Library().removeSubclass(control, procedure, id);
}

LRESULT CallNextSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return Library().defSubclass(control, message, wParam, lParam);
}

}  // namespace vek::win32
