/*
 * Runs the full-screen picture viewer on a real 800 x 600 desktop and checks what it paints and
 * what ends it. The tests post window messages on their own thread and pump them before asserting,
 * so the window has reacted by the time a check runs. Pixel checks read a capture of the screen
 * instead of asking the viewer. The viewer has to be opened before it is given a picture or input,
 * and the fixture closes it again afterwards.
 */
#include "shell/win32/viewer_window.h"

#include <gtest/gtest.h>

#include <thread>

#include "e2e/driver/screenshot.h"
#include "platform/win32/win32_message_boxes.h"

namespace vek::win32 {
namespace {

// Empties the queue without waiting. Posted messages run the window procedure in here, on the
// test's own thread.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Moves the cursor and waits until the system reports it there.
void MoveCursor(int x, int y) {
    SetCursorPos(x, y);
    for (int i = 0; i < 100; ++i) {
        POINT at{};
        GetCursorPos(&at);
        if (at.x == x && at.y == y) return;
        Sleep(10);
    }
    // Reached after about a second, 100 tries of 10 ms. This records a failure without leaving the
    // caller, so it also works from the fixture's constructor.
    ADD_FAILURE() << "the cursor did not move";
}

// One row of two pixels: tiled from the left edge, it makes even columns red and odd ones blue.
Bitmap TwoColours() {
    Bitmap picture(2, 1, Bitmap::Format::Rgb24);
    picture.Row(0)[0] = 0, picture.Row(0)[1] = 0, picture.Row(0)[2] = 255;  // red (B, G, R)
    picture.Row(0)[3] = 255, picture.Row(0)[4] = 0, picture.Row(0)[5] = 0;  // blue
    return picture;
}

class ViewerWindowTest : public testing::Test {
protected:
    ViewerWindowTest() {
        // The viewer belongs to the program's own window, as in the changer.
        boxes.SetOwnerRoot(root.get());
        viewer.CreateForm(root.get());
        viewer.SetStopMusic([this] { ++musicStops; });
        MoveCursor(400, 300);
        Pump();
    }
    // Runs before the members are destroyed, so musicStops and root still exist while the viewer
    // closes.
    ~ViewerWindowTest() override { viewer.CloseViewer(); }

    void Open() {
        viewer.OpenForViewing();
        Pump();
    }
    // Lets the moves the window system reports late for earlier cursor warps arrive first, so the
    // test's own moves are the only ones the viewer counts.
    void OpenSettled() {
        Open();
        for (int i = 0; i < 10; ++i) {
            Sleep(20);
            Pump();
        }
        viewer.ResetMouseMovement();
    }
    void Post(UINT message, LPARAM lParam = 0) {
        PostMessageW(viewer.hwnd(), message, 0, lParam);
        Pump();
    }
    // Only the message carries the position; the real cursor stays where the constructor put it.
    void MoveTo(int x, int y) { Post(WM_MOUSEMOVE, MAKELPARAM(x, y)); }
    bool Shown() const { return IsWindowVisible(viewer.hwnd()) != FALSE; }

    UniqueHwnd root{CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)};
    Win32MessageBoxes boxes{"test"};
    ViewerWindow viewer{nullptr};
    int musicStops = 0;
};

TEST_F(ViewerWindowTest, CoversTheScreenAndTilesAPictureOfAnySize) {
    Open();
    viewer.ShowPicture({TwoColours(), PreviewPlacement::Tiled});
    Pump();
    RECT rect;
    GetWindowRect(viewer.hwnd(), &rect);
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYSCREEN));
    const e2e::BmpImage screen = e2e::CaptureScreen();
    for (int x : {0, 2, 400, 798}) EXPECT_EQ(screen.At(x, 300), (e2e::Colour{255, 0, 0})) << x;
    for (int x : {1, 3, 401, 799}) EXPECT_EQ(screen.At(x, 599), (e2e::Colour{0, 0, 255})) << x;
}

TEST_F(ViewerWindowTest, CentresThePictureOnBlackAndShowsNothingWithoutOne) {
    Open();
    viewer.ShowPicture({TwoColours(), PreviewPlacement::Centered});
    Pump();
    e2e::BmpImage screen = e2e::CaptureScreen();
    // (800 - 2) / 2 = 399 and (600 - 1) / 2 = 299, rounded down, give the picture's left pixel.
    EXPECT_EQ(screen.At(399, 299), (e2e::Colour{255, 0, 0}));
    EXPECT_EQ(screen.At(400, 299), (e2e::Colour{0, 0, 255}));
    EXPECT_EQ(screen.At(0, 0), (e2e::Colour{0, 0, 0}));
    viewer.ShowPicture({std::nullopt, PreviewPlacement::Tiled});
    Pump();
    screen = e2e::CaptureScreen();
    EXPECT_EQ(screen.At(399, 299), (e2e::Colour{0, 0, 0}));
}

TEST_F(ViewerWindowTest, MovesUnderAStillCursorDoNotEndItTheSecondRealMoveDoes) {
    OpenSettled();
    for (int i = 0; i < 3; ++i) MoveTo(400, 300);  // where the cursor already is
    EXPECT_TRUE(Shown());
    MoveTo(410, 300);
    EXPECT_TRUE(Shown());  // the first movement only arms it
    // A repeat of the last position is no movement, so the armed viewer stays open.
    MoveTo(410, 300);
    EXPECT_TRUE(Shown());
    MoveTo(420, 300);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(viewer.OpenedForViewing());
    EXPECT_EQ(musicStops, 1);
}

TEST_F(ViewerWindowTest, AClickOrAnyKeyEndsIt) {
    for (UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN}) {
        Open();
        Post(message);
        EXPECT_FALSE(Shown()) << message;
    }
    Open();
    Post(WM_LBUTTONUP);  // the end of a click that began elsewhere
    EXPECT_TRUE(Shown());
    Post(WM_LBUTTONDOWN);
    Post(WM_LBUTTONUP);
    EXPECT_FALSE(Shown());
}

TEST_F(ViewerWindowTest, MessageBoxesAreItsOwnWhileItShows) {
    Open();
    HWND boxOwner = nullptr;
    // Show does not return until the box is answered, so a second thread finds the box, notes its
    // owner and presses OK. It looks for about 5 seconds, 250 times 20 ms; the sleep sits in the
    // loop's step so that continue waits too.
    std::thread user([&] {
        for (int i = 0; i < 250 && !boxOwner; ++i, Sleep(20)) {
            HWND box = FindWindowW(L"#32770", nullptr);
            if (!box || !IsWindowVisible(box)) continue;
            boxOwner = GetWindow(box, GW_OWNER);
            e2e::SaveScreenshot("viewer_message_box");
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    boxes.Show(MessageKind::Warning, "テスト", MessageButtons::Ok);
    user.join();
    EXPECT_EQ(boxOwner, viewer.hwnd());
}

TEST_F(ViewerWindowTest, ClosingLeavesTheScreenSaverStateAloneUnlessTheSlideShowAsks) {
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
    Open();
    viewer.CloseViewer();
    BOOL active = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    EXPECT_TRUE(active);

    int restores = 0;
    Open();
    // The callback serves one closing: the second open and close below must leave the count at 1.
    viewer.RestoreOnClose([&] { ++restores; });
    viewer.CloseViewer();
    Open();
    viewer.CloseViewer();
    EXPECT_EQ(restores, 1);
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
}

}  // namespace
}  // namespace vek::win32
