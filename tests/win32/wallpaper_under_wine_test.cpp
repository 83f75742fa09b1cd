// Composition and the wallpaper change against Wine's real files, registry and
// SystemParametersInfoA, on the rig's 800 x 600 desktop; the results are read back from VEKTEMP.BMP.
#include <gtest/gtest.h>

#include <windows.h>

#include "compose/compose_wallpaper.h"
#include "compose/composition_report.h"
#include "candidates/wallpaper_change.h"
#include "platform/win32/win32_screen.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "picture/bmp_reader.h"
#include "picture/bmp_writer.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_system_parameters.h"
#include "support/picture_fixtures.h"
#include "support/placement_cases.h"
#include "win32/test_windows.h"

namespace vek::win32 {
namespace {

using test::CoordinateColour;
using test::ExpectPictureAt;

// Answers OK at once, so that a reported error cannot hold a test at a modal box, and keeps the
// texts for the test to count.
class RecordedMessages : public MessageBoxes {
public:
    MessageAnswer Show(MessageKind, const std::string& text, MessageButtons, const std::string&, int) override {
        shown.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> shown;
};

// Counts the WM_SETTINGCHANGE broadcasts that reach a top-level window of this thread.
class SettingChangeWatcher {
public:
    // window_ is created before this body runs, so anything counted during its creation is cleared
    // too.
    SettingChangeWatcher() { count_ = 0; }
    // The total since construction, not since the last call; a test that wants the difference
    // keeps the earlier value. Pumping first lets waiting broadcasts reach Proc.
    int Count() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        return count_;
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SETTINGCHANGE) ++count_;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Static because Proc gets no object, which means that two watchers alive together would share
    // one count.
    static inline int count_ = 0;
    test::PlainWindow window_{L"VekSettingChangeWatcher", Proc};
};

// Works in a real folder under the temporary path: a test puts pictures there, composes, and
// decodes VEKTEMP.BMP to see the result. The picture source and the message boxes are test
// versions.
class WallpaperUnderWine : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "VEKWALL\\";
        CreateDirectoryA(folder_.c_str(), nullptr);
        // Otherwise a file left by an earlier test could pass for this one's result.
        DeleteFileA(Vektemp().c_str());
    }

    std::string Vektemp() const { return folder_ + "VEKTEMP.BMP"; }
    // ASSERT cannot be used in a function that returns a value, so a failed write is recorded and
    // the path still returned.
    std::string Put(const std::string& name, const std::string& bytes) {
        std::string path = folder_ + name;
        EXPECT_TRUE(files_.ReplaceContents(path, bytes));
        return path;
    }
    std::string PutBmp(const std::string& name, int w, int h) {
        return Put(name, EncodeBmp(test::CoordinatePicture(w, h)));
    }

    // Throws because it has to return a bitmap; GoogleTest turns the exception into a failure of
    // the running test.
    Bitmap ReadVektemp() {
        std::optional<std::string> bytes = files_.ReadWhole(Vektemp());
        if (!bytes) throw std::runtime_error("VEKTEMP.BMP was not written");
        std::string error;
        std::optional<Bitmap> bitmap = DecodeBmp(*bytes, &error);
        if (!bitmap) throw std::runtime_error(error);
        return std::move(*bitmap);
    }

    CompositionServices Services() { return {files_, screen_, loader_, codePage_, folder_}; }

    Win32FileSystem files_;
    Win32Screen screen_;
    test::MapPictureSource loader_;
    RecordedMessages messages_;
    Win32CodePage codePage_;
    std::string folder_;
};

TEST_F(WallpaperUnderWine, VektempShowsEachModesPlacement) {
    for (const test::PlacementCase& c : test::kPlacementCases) {
        SCOPED_TRACE(c.name);
        std::string path = PutBmp(c.mode == TDisplayMode::TopRight ? "wide.bmp" : "PICTURE.BMP", c.w, c.h);
        ASSERT_TRUE(ComposeWallpaper(Services(), messages_, path, c.mode, false, {false, c.center}));
        Bitmap result = ReadVektemp();
        ASSERT_EQ(result.Width(), c.resultW);
        ASSERT_EQ(result.Height(), c.resultH);
        ExpectPictureAt(result, c.left, c.top, c.shownW, c.shownH, c.sx, c.sy);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WallpaperUnderWine, FittedAndTiledJpegs) {
    struct Case {
        int w, h, mode;
        int resultW, resultH;
    };
    // Mode 3 takes the smaller of the two scales, and enlarges as well as shrinks: 640 x 400 gives
    // min(1.25, 1.5), so 800 x 500; 1000 x 1000 gives min(0.8, 0.6), so 600 x 600. Mode 1 keeps
    // the picture's size.
    for (Case c : {Case{640, 400, 3, 800, 500}, Case{1000, 1000, 3, 600, 600}, Case{1600, 1200, 3, 800, 600},
                   Case{333, 222, 1, 333, 222}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << c.mode);
        // One flat colour stays the same when scaled, which leaves the tolerance of 4 for what
        // JPEG changes.
        Bitmap picture = test::FlatPicture(c.w, c.h, {200, 30, 90});
        std::string path = Put(c.mode == 1 ? "tile.jpg" : "FIT.JPG", test::EncodeJpeg(picture, 95));
        ASSERT_TRUE(ComposeWallpaper(Services(), messages_, path, ModeFromNumber(c.mode), false, {}));
        Bitmap result = ReadVektemp();
        ASSERT_EQ(result.Width(), c.resultW);
        ASSERT_EQ(result.Height(), c.resultH);
        for (auto [x, y] : {std::pair{0, 0}, {c.resultW - 1, c.resultH - 1}, {c.resultW / 2, c.resultH / 2}}) {
            Rgb pixel = result.PixelAt(x, y);
            EXPECT_NEAR(pixel.r, 200, 4);
            EXPECT_NEAR(pixel.g, 30, 4);
            EXPECT_NEAR(pixel.b, 90, 4);
        }
    }
}

TEST_F(WallpaperUnderWine, DamagedJpegsLeaveTheProgramRunning) {
    std::string good = test::EncodeJpeg(test::CoordinatePicture(320, 240), 90);
    std::string huge = good;
    // The frame header's marker, length and precision take 5 bytes; the 4 after them are height
    // and width, each set here to 0xFFDC = 65500, far more than the data holds.
    huge.replace(huge.find("\xFF\xC0") + 5, 4, "\xFF\xDC\xFF\xDC");
    // Composing has to succeed even when the picture cannot be read. Two unreadable inputs in
    // three modes give the 6 messages expected below; the half file gives none.
    for (const std::string& bytes : {good.substr(0, good.size() / 2), huge, std::string("not a picture")}) {
        std::string path = Put("BAD.JPG", bytes);
        for (int mode : {0, 2, 3})
            ASSERT_TRUE(ComposeWallpaper(Services(), messages_, path, ModeFromNumber(mode), false, {}));
        EXPECT_GT(ReadVektemp().Width(), 0);
    }
    EXPECT_EQ(messages_.shown.size(), 6u) << "the unreadable ones are reported, the cut one shows its first half";
}

// Runs the whole change, down to the registry and the system's wallpaper setting. state_ lives
// through all Change calls of a test, because the mode applied last decides whether the desktop
// values are written again.
class ChangeUnderWine : public WallpaperUnderWine {
protected:
    void SetUp() override {
        WallpaperUnderWine::SetUp();
        // services_ was built with the fixture, while folder_ was still empty, so the folder has
        // to be handed over once the base SetUp has filled it.
        services_.composition.programFolder = folder_;
    }
    // The prefix is shared with the tests that follow: leave the desktop as a fresh prefix has it.
    void TearDown() override {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, "TileWallPaper");
            RegDeleteValueA(key, "WallPaperStyle");
            RegCloseKey(key);
        }
        char none[] = "";
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, none, SPIF_UPDATEINIFILE);
    }
    // The modes under test write digits, so an X that survives a change shows that the registry
    // was left alone, and one that is gone shows a write.
    void SetMarkers() {
        registry_.WriteString("TileWallPaper", "X");
        registry_.WriteString("WallPaperStyle", "X");
    }
    void Change(int index) {
        list_.Select(index);
        ChangeContext context{state_, list_, syncCount_, settings_, false, services_};
        ChangeWallpaper(context);
    }
    std::string DesktopWallpaper() {
        char path[MAX_PATH * 2] = {};
        SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof path, path, 0);
        return path;
    }

    Win32DesktopRegistry registry_;
    Win32SystemParameters system_;
    StdRandom random_;
    ChangeServices services_{Services(), messages_, registry_, system_, random_};
    WallpaperChangeState state_;
    TCandidateList list_;
    int syncCount_ = 1;
    TSettings settings_;
};

TEST_F(ChangeUnderWine, HandsOverTheRightFileAndWritesTheDesktopValuesForNewModesOnly) {
    std::string bmp = PutBmp("PLAIN.BMP", 64, 48);
    std::string jpeg = Put("PHOTO.JPG", test::EncodeJpeg(test::CoordinatePicture(120, 90), 90));
    // The digit appended to a path is its display mode; here it equals the entry's index too.
    list_.Assign({bmp + "0", jpeg + "1", jpeg + "2", jpeg + "3"});
    SettingChangeWatcher watcher;

    // Mode 0 with a BMP: the file itself, nothing composed; the same mode as last time, so no
    // registry write and no announcement.
    state_.LastAppliedMode = TDisplayMode::Centred;
    SetMarkers();
    Change(0);
    ASSERT_TRUE(state_.WallpaperApplied);
    EXPECT_EQ(DesktopWallpaper(), bmp);
    EXPECT_EQ(GetFileAttributesA(Vektemp().c_str()), INVALID_FILE_ATTRIBUTES) << "VEKTEMP.BMP is not written";
    EXPECT_EQ(registry_.ReadString("TileWallPaper"), "X");
    EXPECT_EQ(registry_.ReadString("WallPaperStyle"), "X");
    EXPECT_EQ(watcher.Count(), 0) << "SPIF_UPDATEINIFILE alone";

    // Mode 1 with a JPEG: VEKTEMP.BMP at the picture's size, tiled, announced.
    Change(1);
    ASSERT_TRUE(state_.WallpaperApplied);
    EXPECT_EQ(DesktopWallpaper(), Vektemp());
    EXPECT_EQ(ReadVektemp().Width(), 120);
    EXPECT_EQ(registry_.ReadString("TileWallPaper"), "1");
    EXPECT_EQ(registry_.ReadString("WallPaperStyle"), "1");
    int announced = watcher.Count();
    EXPECT_GE(announced, 1);
    EXPECT_EQ(syncCount_, 0);

    // Mode 2, then 3: different modes, so "0" / "0" is written again, and announced.
    Change(2);
    // Mode 2 leaves "0" in both values as well, so without the markers a missing write by mode 3
    // would go unnoticed.
    SetMarkers();
    Change(3);
    ASSERT_TRUE(state_.WallpaperApplied);
    EXPECT_EQ(registry_.ReadString("TileWallPaper"), "0");
    EXPECT_EQ(registry_.ReadString("WallPaperStyle"), "0");
    EXPECT_GT(watcher.Count(), announced);
    EXPECT_EQ(state_.ComposedSourcePath, jpeg);
    EXPECT_EQ(ReadVektemp().Width(), 800) << "120 x 90 fits to 800 x 600";

    // Mode 3 again: no registry write, no announcement.
    SetMarkers();
    announced = watcher.Count();
    Change(3);
    ASSERT_TRUE(state_.WallpaperApplied);
    EXPECT_EQ(registry_.ReadString("TileWallPaper"), "X");
    EXPECT_EQ(watcher.Count(), announced);
}

// What the user sees: the desktop paints the composed picture centred, with the desktop colour
// in the strips the fitted picture leaves. The screenshot is kept for a person to look at.
TEST_F(ChangeUnderWine, TheDesktopShowsTheFittedPicture) {
    Bitmap picture = test::FlatPicture(640, 400, {220, 20, 20});
    // Swaps blue and red, bytes 0 and 2 of a pixel; green stays 20. Scaled by 1.25, the seam at
    // column 320 lands on screen column 400.
    for (int y = 0; y < 400; ++y)
        for (int x = 320; x < 640; ++x) picture.Row(y)[x * 3] = 220, picture.Row(y)[x * 3 + 2] = 20;  // right half blue
    std::string jpeg = Put("HALVES.JPG", test::EncodeJpeg(picture, 95));
    list_.Assign({jpeg + "3"});
    state_.LastAppliedMode = TDisplayMode::Centred;
    Change(0);
    ASSERT_TRUE(state_.WallpaperApplied);

    auto looksLike = [](e2e::Colour c, Rgb expected) {
        return std::abs(c.r - expected.r) < 12 && std::abs(c.g - expected.g) < 12 && std::abs(c.b - expected.b) < 12;
    };
    // 640 x 400 fits to 800 x 500, centred: rows 50 to 549.
    bool shown = e2e::WaitUntil([&] {
        e2e::BmpImage screen = e2e::CaptureScreen();
        return screen.width == 800 && looksLike(screen.At(200, 300), {220, 20, 20}) &&
               looksLike(screen.At(600, 300), {20, 20, 220});
    });
    // Saved before the ASSERT, so that a failure leaves a screenshot too.
    std::string screenshot = e2e::SaveScreenshot("wallpaper_mode3_fitted");
    ASSERT_TRUE(shown) << "see " << screenshot;
    e2e::BmpImage screen = e2e::CaptureScreen();
    // Row 20 lies above the picture's first row, (600 - 500) / 2 = 50; row 60 is ten rows inside
    // it.
    EXPECT_TRUE(looksLike(screen.At(400, 20), test::kTestDesktopColour)) << "the strip above the picture";
    EXPECT_TRUE(looksLike(screen.At(200, 60), {220, 20, 20})) << "the picture's first rows";
}

}  // namespace
}  // namespace vek::win32
