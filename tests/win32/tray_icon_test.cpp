/*
 * Drives the tray icon component against the running shell. A TrayIcon registers with a
 * TrayCallbackWindow, whose parent is the application window; shell broadcasts reach the latter
 * and are passed down. The tests ask the shell itself whether an icon is shown and post the mouse
 * messages it would send. Nothing arrives unless this thread pumps its messages, so each wait goes
 * through PumpUntil.
 */
#include <gtest/gtest.h>
#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>

#include <chrono>
#include <memory>

#include "shell/tray_icon.h"
#include "shell/win32/application_window.h"
#include "shell/win32/tray_callback_window.h"
#include "support/fakes.h"

namespace vek::win32 {
namespace {

// NIM_MODIFY with no flags succeeds exactly when the shell shows the icon.
bool IconShown(HWND window, int id) {
    NOTIFYICONDATAW probe{};
    probe.cbSize = sizeof probe;
    probe.hWnd = window;
    probe.uID = static_cast<UINT>(id);
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
}

// Runs this thread's messages until `done` holds or `timeout` has passed; returns `done()`.
template <typename F>
bool PumpUntil(F done, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!done() && std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    // Asks once more, so a condition met by the last messages before the timeout still counts.
    // `done` is called repeatedly and must therefore have no side effects.
    return done();
}

std::unique_ptr<TrayIcon> ShownIcon(TrayCallbackWindow& window) {
    auto icon = std::make_unique<TrayIcon>(window.registry());
    icon->SetIcon(reinterpret_cast<IconHandle>(LoadIconW(nullptr, IDI_APPLICATION)));
    icon->SetTipHelp("Vekﾁｪﾝｼﾞｬｰ");
    icon->SetVisible(true);
    return icon;
}

// The application's window, the icons' window's parent, which hears the shell's broadcasts for it.
struct IconsWindow {
    // The order of these members matters: the application window takes `messages`, and the
    // callback window takes the application's handle. Destruction runs the other way, so the child
    // goes before its parent.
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
        // Removes the icon behind the component's back, so only its answer to the broadcast can
        // bring it back.
        Shell_NotifyIconW(NIM_DELETE, &gone);
        ASSERT_FALSE(IconShown(window.hwnd(), id));
        bool told = false;
        icon->OnShellRestarted = [&] { told = true; };
        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return told; }, std::chrono::seconds(5)));
        EXPECT_TRUE(IconShown(window.hwnd(), id));
        EXPECT_TRUE(icon->InTray());
    }
    // The component was destroyed at the end of the block while its window lives on, so the icon's
    // removal is the component's own doing.
    EXPECT_FALSE(IconShown(window.hwnd(), id));
}

TEST(TrayIconOnWindows, AClickIsReportedAfterTheDoubleClickTimeAndNeverForAComponentThatWent) {
    IconsWindow icons;
    TrayCallbackWindow& window = icons.window;
    auto icon = ShownIcon(window);
    // The handler holds its own share of the counter, which stays readable after the icon is gone.
    auto clicks = std::make_shared<int>(0);
    icon->OnClick = [clicks] { ++*clicks; };
    // Posts the icon's id and the mouse message as the shell does. It reads `icon`, so it must not
    // be called after the reset below.
    auto click = [&] {
        PostMessageW(window.hwnd(), kTrayCallbackMessage, icon->Id(), WM_LBUTTONDOWN);
        PostMessageW(window.hwnd(), kTrayCallbackMessage, icon->Id(), WM_LBUTTONUP);
    };
    auto started = std::chrono::steady_clock::now();
    click();
    ASSERT_TRUE(PumpUntil([&] { return *clicks == 1; }, std::chrono::seconds(5)));
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(GetDoubleClickTime()));
    // Waits 200 ms beyond another double-click time, to catch the same click being reported twice.
    EXPECT_FALSE(PumpUntil([&] { return *clicks > 1; }, std::chrono::milliseconds(GetDoubleClickTime() + 200)));

    click();
    // Stops pumping as soon as the click is taken in but not yet reported, the state in which the
    // icon must be destroyed.
    PumpUntil([&] { return icon->PendingClick(); }, std::chrono::seconds(2));
    ASSERT_TRUE(icon->PendingClick());
    icon.reset();
    // The count stays at 1 from the first click; a report from the destroyed component would make
    // it 2.
    EXPECT_FALSE(PumpUntil([&] { return *clicks > 1; }, std::chrono::milliseconds(GetDoubleClickTime() + 300)));
}

}  // namespace
}  // namespace vek::win32
