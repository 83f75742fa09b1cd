/*
 * Tests the tray icon's life, its clicks and the reloading of icons, using real windows. The first
 * two tests use the real shell: an icon is shown through the callback window's registry, messages
 * are posted, and PumpUntil dispatches them on this thread until a callback has changed a captured
 * variable or time runs out. The last test puts a recording notification area in the shell's place
 * and sends messages straight to the application window. Windows must outlive the icons made on
 * them, which the order of the declarations ensures.
 */
#include <gtest/gtest.h>
#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>

#include <chrono>
#include <memory>

#include "platform/win32/dpi.h"
#include "shell/tray_icon.h"
#include "shell/win32/application_window.h"
#include "shell/win32/main_tray.h"
#include "shell/win32/tray_callback_window.h"
#include "support/fakes.h"
#include "win32/test_windows.h"

namespace vek::win32 {
namespace {

// NIM_MODIFY with no flags succeeds exactly when the shell shows the icon.
bool IconShown(HWND window, int id) {
    NOTIFYICONDATAW probe{};
    probe.cbSize = sizeof probe;
    probe.hWnd = window;
    // The shell knows an icon by its window and id together, so the probe needs nothing more.
    probe.uID = static_cast<UINT>(id);
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
}

// Runs this thread's messages until `done` holds or `timeout` has passed; returns `done()`.
template <typename F>
bool PumpUntil(F done, std::chrono::milliseconds timeout) {
    // A steady clock keeps the limit right if the system time is changed during the wait.
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        // Gives up the processor between rounds; the queue has been emptied by now, so a waiting
        // message is delayed by about 10 ms at most.
        Sleep(10);
    }
    // Asked once more, because the last round of messages may have met the condition just as the
    // time ran out. `done` must therefore bear repeated calls.
    return done();
}

// The caller owns the icon and ends its display by destroying it, so it should go before `window`,
// whose registry it uses.
std::unique_ptr<TrayIcon> ShownIcon(TrayCallbackWindow& window) {
    auto icon = std::make_unique<TrayIcon>(window.registry());
    // This is a shared system icon, which nobody has to destroy.
    icon->SetIcon(reinterpret_cast<IconHandle>(LoadIconW(nullptr, IDI_APPLICATION)));
    icon->SetTipHelp("Vekﾁｪﾝｼﾞｬｰ");
    icon->SetVisible(true);
    return icon;
}

// The application's window, the icons' window's parent, which hears the shell's broadcasts for it.
struct IconsWindow {
    // Each member needs the one before it: the application takes the messages, the callback window
    // takes the application's handle. Destruction runs the other way, child before parent.
    test::FakeMessageBoxes messages;
    ApplicationWindow application{StartSwitch::Hidden, messages};
    TrayCallbackWindow window{application.hwnd()};
    IconsWindow() { application.PassShellRestartTo(window.hwnd()); }
};

TEST(TrayIconOnWindows, TheIconGoesWithItsComponentAndComesBackWhenTheShellStartsAgain) {
    IconsWindow icons;
    TrayCallbackWindow& window = icons.window;
    wchar_t className[32] = L"";
    GetClassNameW(window.hwnd(), className, 32);
    EXPECT_STREQ(className, L"TCallbackWindow");
    EXPECT_EQ(GetParent(window.hwnd()), icons.application.hwnd());
    EXPECT_FALSE(IsWindowVisible(window.hwnd()));
    // Kept outside the block so that the shell can still be asked about the icon after its object
    // has gone.
    int id = 0;
    {
        auto icon = ShownIcon(window);
        id = icon->Id();
        ASSERT_TRUE(IconShown(window.hwnd(), id));

        // The shell loses its icons and tells every top-level window that it has started again.
        NOTIFYICONDATAW gone{};
        gone.cbSize = sizeof gone;
        gone.hWnd = window.hwnd();
        gone.uID = static_cast<UINT>(id);
        // Deleted behind the component's back, as a shell that ended would lose it; the component
        // is not told and has to add the icon again by itself.
        Shell_NotifyIconW(NIM_DELETE, &gone);
        ASSERT_FALSE(IconShown(window.hwnd(), id));
        bool told = false;
        icon->OnShellRestarted = [&] { told = true; };
        // RegisterWindowMessageW gives the same number for the same text throughout the session,
        // so this is the message the application listens for. It is posted, so nothing happens
        // until the pump below runs.
        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return told; }, std::chrono::seconds(5)));
        EXPECT_TRUE(IconShown(window.hwnd(), id));
        EXPECT_TRUE(icon->InTray());
    }
    EXPECT_FALSE(IconShown(window.hwnd(), id));
}

TEST(TrayIconOnWindows, AClickIsReportedAfterTheDoubleClickTimeAndNeverForAComponentThatWent) {
    IconsWindow icons;
    TrayCallbackWindow& window = icons.window;
    auto icon = ShownIcon(window);
    // The callback holds its own share of the counter, so the count can still be read after the
    // icon and its callback are destroyed.
    auto clicks = std::make_shared<int>(0);
    icon->OnClick = [clicks] { ++*clicks; };
    auto click = [&] {
        // The icon's id travels in wParam and the mouse message in lParam, the form in which the
        // shell reports to a callback window.
        PostMessageW(window.hwnd(), kTrayCallbackMessage, icon->Id(), WM_LBUTTONDOWN);
        PostMessageW(window.hwnd(), kTrayCallbackMessage, icon->Id(), WM_LBUTTONUP);
    };
    // Taken before the messages are posted, so the measured wait cannot come out shorter than the
    // real one.
    auto started = std::chrono::steady_clock::now();
    click();
    ASSERT_TRUE(PumpUntil([&] { return *clicks == 1; }, std::chrono::seconds(5)));
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(GetDoubleClickTime()));
    // Waits past another whole double-click time to show that one click is reported once.
    EXPECT_FALSE(PumpUntil([&] { return *clicks > 1; }, std::chrono::milliseconds(GetDoubleClickTime() + 200)));

    click();
    // The icon must be destroyed while its click is still waiting out the double-click time;
    // otherwise the check after the reset would prove nothing. The count already stands at 1 from
    // the first click, so a late report would make it 2.
    PumpUntil([&] { return icon->PendingClick(); }, std::chrono::seconds(2));
    ASSERT_TRUE(icon->PendingClick());
    icon.reset();
    EXPECT_FALSE(PumpUntil([&] { return *clicks > 1; }, std::chrono::milliseconds(GetDoubleClickTime() + 300)));
}

// A notification area that keeps the picture it was last given.
class PictureArea : public NotificationArea {
public:
    // Adding and modifying are recorded alike, so `picture` is the latest one whichever way the
    // tray hands it over.
    bool Add(const NotifyIconData& data) override { return Keep(data); }
    bool Modify(const NotifyIconData& data) override { return Keep(data); }
    void Delete(int) override {}
    uint32_t DoubleClickTime() override { return 500; }
    // Clicks play no part in the test that uses this area, so the waits are never started.
    void StartClickWait(int, uint32_t) override {}
    void CancelClickWait(int) override {}

    HICON picture = nullptr;

private:
    bool Keep(const NotifyIconData& data) {
        // Only the handle is kept; this class neither copies nor destroys the icon.
        picture = reinterpret_cast<HICON>(data.icon);
        return true;
    }
};

// `which` is GCLP_HICON for the large icon or GCLP_HICONSM for the small one.
HICON ClassIcon(HWND window, int which) {
    return reinterpret_cast<HICON>(GetClassLongPtrW(window, which));
}

// The notification-area picture and the forms' class icons are loaded again at a new DPI, at a change
// of the icons' settings or of the theme, and when the shell starts again; they stay at another
// change of settings, such as the wallpaper that every change of the changer sets.
TEST(TrayIconOnWindows, APictureAndClassIconsAreLoadedAgainWhenTheirSizeMayHaveChanged) {
    test::FakeMessageBoxes messages;
    ApplicationWindow application{StartSwitch::NoSplash, messages};
    PictureArea area;
    TrayIconRegistry registry{area};
    MainTray tray{registry, application, MainTrayActions{}};
    ASSERT_TRUE(tray.Show());
    // The form has a window class of its own, so the class icons read from it are the ones
    // GiveIcons put there.
    test::PlainWindow form{L"VekIconTestForm"};
    application.GiveIcons(form.hwnd());
    const UINT screen = ScreenDpi();
    EXPECT_EQ(test::IconSize(area.picture).cx, MetricForDpi(SM_CXSMICON, screen));
    EXPECT_EQ(test::IconSize(ClassIcon(form.hwnd(), GCLP_HICON)).cx, MetricForDpi(SM_CXICON, screen));

    // WM_DPICHANGED carries a pointer to a suggested window rectangle in lParam, so a real one has
    // to be there.
    RECT suggested{10, 10, 20, 20};
    const struct {
        const char* name;
        UINT message;
        // For WM_DPICHANGED the low and high words hold the horizontal and vertical DPI, here
        // equal; 144 is one and a half times the standard 96.
        WPARAM wParam;
        bool reloaded;
        // The DPI whose icon sizes are expected afterwards. The cases run in order on one window:
        // the second undoes the first, which is why the later ones expect the screen's DPI.
        UINT dpi;
    } cases[] = {
        {"a new DPI", WM_DPICHANGED, MAKEWPARAM(144, 144), true, 144},
        {"back at the screen's", WM_DPICHANGED, MAKEWPARAM(screen, screen), true, screen},
        {"icon metrics", WM_SETTINGCHANGE, SPI_SETICONMETRICS, true, screen},
        {"the theme", WM_THEMECHANGED, 0, true, screen},
        {"a restarted shell", TaskbarCreatedMessage(), 0, true, screen},
        {"the wallpaper", WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, false, screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handles are noted before the message, since a reload at an unchanged DPI gives icons
        // of the same size and shows only as a new handle.
        const HICON picture = area.picture, icon = ClassIcon(form.hwnd(), GCLP_HICON),
                    smallIcon = ClassIcon(form.hwnd(), GCLP_HICONSM);
        // Sent, not posted: the window has finished handling it when this returns, so the checks
        // can follow without a pump.
        SendMessageW(application.hwnd(), c.message, c.wParam, reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(area.picture != picture, c.reloaded);
        EXPECT_EQ(ClassIcon(form.hwnd(), GCLP_HICON) != icon, c.reloaded);
        EXPECT_EQ(test::IconSize(area.picture).cx, MetricForDpi(SM_CXSMICON, c.dpi));
        EXPECT_EQ(test::IconSize(ClassIcon(form.hwnd(), GCLP_HICON)).cx, MetricForDpi(SM_CXICON, c.dpi));
        EXPECT_EQ(test::IconSize(ClassIcon(form.hwnd(), GCLP_HICONSM)).cx, MetricForDpi(SM_CXSMICON, c.dpi));
        // The application and the form share one small icon, so a reload has to reach both
        // classes.
        EXPECT_EQ(ClassIcon(application.hwnd(), GCLP_HICONSM), ClassIcon(form.hwnd(), GCLP_HICONSM));
        if (c.reloaded) EXPECT_NE(ClassIcon(form.hwnd(), GCLP_HICONSM), smallIcon);
    }
}

}  // namespace
}  // namespace vek::win32
