#include "platform/win32/html_help.h"

#include <htmlhelp.h>

#include "platform/win32/system_library.h"
#include "platform/win32/wide_text.h"

namespace vek::win32 {
namespace {

constexpr wchar_t kHelpFileName[] = L"Vek_chan.chm";

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
HtmlHelpFunction HtmlHelpOfSystem() {
    static const HtmlHelpFunction function = SystemFunction<HtmlHelpFunction>(L"hhctrl.ocx", "HtmlHelpW");
    return function;
}

// The viewer's windows are the process's own: whether it has shown any, so that a program that never
// showed help does not load the viewer only to close nothing.
bool opened = false;

}  // namespace

std::wstring HelpFileBesideProgram() {
    wchar_t module[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path(module, length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + kHelpFileName;
}

bool ShowHelpPage(HWND owner, const std::string& page) {
    const std::wstring path = HelpFileBesideProgram();
    const HtmlHelpFunction htmlHelp = HtmlHelpOfSystem();
    // Checked first: the viewer shows a missing file as an empty window of its own.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES || !htmlHelp) return false;
    const std::wstring topic = path + L"::/" + Utf8ToWide(page);
    if (!htmlHelp(owner, topic.c_str(), HH_DISPLAY_TOPIC, 0)) return false;
    opened = true;
    return true;
}

void CloseHelpPages() {
    if (opened) HtmlHelpOfSystem()(nullptr, nullptr, HH_CLOSE_ALL, 0);
    opened = false;
}

}  // namespace vek::win32
