// Files dropped on the candidate list window. The drop handle belongs to one process, so the test
// hosts the window itself and posts its own drop.
#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>

#include "picture/vekall_picture_source.h"
#include "platform/random.h"
#include "platform/win32/gdi_picture_renderer_win32.h"
#include "platform/win32/mci_music_device.h"
#include "platform/win32/plugin_libraries.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_system_parameters.h"
#include "shell/changer_app.h"
#include "shell/win32/list_window.h"
#include "win32/box_answerer.h"

namespace vek::win32 {
namespace {

// A drop as the shell makes it: the names in UTF-16, each ended by a null, the list by another.
HDROP MakeDrop(const std::vector<std::wstring>& names) {
    std::wstring packed;
    // The null has to be added as a character of its own, since the copy below takes the packed
    // string's characters and nothing else. Two names "a" and "b" pack to a, null, b, null, null.
    for (const std::wstring& name : names) packed += name + L'\0';
    packed += L'\0';
    // GHND gives movable memory filled with zeros, so the drop point and the fields not set below
    // are zero. The test does not free it: by the shell's convention the receiver of WM_DROPFILES
    // ends the handle with DragFinish.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + packed.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    // Without this flag the names would be read as single bytes, and "C:\\" would end after its C,
    // at the zero high byte of the first UTF-16 unit.
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), packed.data(), packed.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

class ListWindowDrop : public testing::Test {
protected:
    void Drop(const std::vector<std::wstring>& names) {
        // SendMessageW returns when the window has dealt with the drop, so a box shown on the way
        // has to be answered during this call. That is why the tests run Drop inside
        // ShowAndAnswer.
        SendMessageW(window.View(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names)), 0);
    }

    // Members are built in this order and destroyed in reverse. The later ones hold on to earlier
    // ones, so app follows its platform objects, music follows lists, and window comes last.
    Win32Profile profile;
    Win32SystemParameters system;
    Win32DesktopRegistry registry;
    Win32FileSystem files;
    Win32MessageBoxes boxes{"Vek"};
    HeldShowings messages{boxes};
    StdRandom random;
    Win32Clock clock;
    Win32CodePage codePage;
    Win32Screen screen;
    Win32PluginLibraries libraries;
    Win32GdiPictureRenderer renderer;
    VekAllPictureSource loader{VekAllPlatform{libraries, renderer, messages, files, screen, codePage}};
    ChangerApp app{StartSwitch::NoSplash,
                   {profile, system, registry, files, messages, random, clock, codePage, screen, loader}};
    ApplicationWindow application{StartSwitch::NoSplash, messages};
    ViewerWindow viewer{nullptr};
    MciMusicDevice device;
    CandidateLists& lists = app.ListOperations().lists;
    ChangerMusic music{lists.music, app.Settings(), device, messages, codePage.Number()};
    ListWindow window{app, application, messages, viewer, music};
};

TEST_F(ListWindowDrop, EveryNameIsTakenWholeByItsKind) {
    // 3 + 150 + 1 + 150 + 4 = 308 characters, beyond MAX_PATH (260), while each folder or file
    // name stays below 255.
    const std::wstring longName = L"C:\\" + std::wstring(150, L'D') + L"\\" + std::wstring(150, L'P') + L".bmp";
    const SeenBox box = ShowAndAnswer(IDOK, "", [&] { Drop({longName, L"C:\\M\\song.mid", L"C:\\P\\A.PNG"}); });
    EXPECT_EQ(box.text, "使用できないファイル形式です。");
    ASSERT_EQ(lists.active.Count(), 1);
    // The name is plain ASCII, so its bytes in the list and its UTF-16 units in the drop number
    // the same; a shorter path would mean it was cut.
    EXPECT_EQ(lists.active.Path(0).size(), longName.size());
    EXPECT_EQ(lists.active.Line(0).back(), '0');
    EXPECT_EQ(lists.music.Entries(), (std::vector<std::string>{"C:\\M\\SONG.MID"}));
}

TEST_F(ListWindowDrop, ANameTheAnsiCodePageCannotHoldIsRefusedNotMangled) {
    // A best-fit conversion could turn é into e, which would quietly name a different file.
    const SeenBox box = ShowAndAnswer(IDOK, "", [&] { Drop({L"C:\\P\\caf\u00e9.bmp"}); });
    EXPECT_NE(box.text.find("café.bmp"), std::string::npos) << box.text;  // named in the message
    EXPECT_TRUE(lists.active.Empty());
}

}  // namespace
}  // namespace vek::win32
