/*
 * Checks the way from a picture file and a display mode to the finished wallpaper, with fakes for
 * the files, the screen and the picture loader. Many tests use the fixture's Compose, which
 * returns the bitmap and leaves the outcome in last. The others call ComposeWallpaper, which
 * writes VEKTEMP.BMP, shows message boxes and throws VekError when it cannot go on. Pictures whose
 * colours depend on their coordinates show both where a pixel landed and which source pixel it
 * came from.
 */
#include "compose/compose_wallpaper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "picture/jpeg_decoder.h"
#include "compose/composition_report.h"
#include "picture/bmp_writer.h"
#include "base/errors.h"
#include "support/fakes.h"
#include "support/compose_fixture.h"
#include "support/picture_fixtures.h"
#include "support/placement_cases.h"

namespace vek {
namespace {

using test::ComposeWallpaperTest;
using test::CoordinateColour;
using test::ExpectPictureAt;
using test::kTestDesktopColour;

// Each case gives the result's size, the place and size of the visible part, and the source pixel
// at which that part begins, so cropping and placing are checked together.
TEST_F(ComposeWallpaperTest, CopiesThePictureByMode) {
    for (const test::PlacementCase& c : test::kPlacementCases) {
        SCOPED_TRACE(c.name);
        PutLoaderPicture("C:\\P\\A.PNG", test::CoordinatePicture(c.w, c.h));
        Bitmap result = Compose("C:\\P\\A.PNG", c.mode, {false, c.center});
        ASSERT_EQ(result.Width(), c.resultW);
        ASSERT_EQ(result.Height(), c.resultH);
        ExpectPictureAt(result, c.left, c.top, c.shownW, c.shownH, c.sx, c.sy);
    }
}

// These numbers stand for no way of placing a picture. The result is a full screen of background,
// and the loader is not even asked, although the file is there.
TEST_F(ComposeWallpaperTest, OtherModesGiveThePlainBackgroundWithoutLoading) {
    PutLoaderPicture("C:\\P\\A.PNG", test::CoordinatePicture(64, 64));
    for (int mode : {8, 9, 255}) {
        Bitmap result = Compose("C:\\P\\A.PNG", mode);
        ASSERT_EQ(result.Width(), 800);
        ASSERT_EQ(result.Height(), 600);
        ExpectPictureAt(result, 0, 0, 0, 0);
    }
    EXPECT_TRUE(loader.loaded.empty());
}

TEST_F(ComposeWallpaperTest, StretchesAndFitsByAreaAveraging) {
    // Left half red, right half blue: the stretched halves keep their colours, the seam is a mix.
    Bitmap picture = test::FlatPicture(640, 400, {255, 0, 0});
    // A 24-bit row stores blue, green, red, so byte 0 is set and byte 2 cleared to turn red into
    // blue.
    for (int y = 0; y < 400; ++y)
        for (int x = 320; x < 640; ++x) picture.Row(y)[x * 3] = 255, picture.Row(y)[x * 3 + 2] = 0;
    PutLoaderPicture("C:\\P\\HALF.PNG", picture);

    Bitmap stretched = Compose("C:\\P\\HALF.PNG", 2);
    ASSERT_EQ(stretched.Width(), 800);
    ASSERT_EQ(stretched.Height(), 600);
    EXPECT_EQ(stretched.PixelAt(0, 0), (Rgb{255, 0, 0}));
    // The colour change at column 320 lands at 320 * 800 / 640 = 400, exactly between two result
    // columns, so 399 is still pure red and 400 already pure blue.
    EXPECT_EQ(stretched.PixelAt(399, 599), (Rgb{255, 0, 0}));
    EXPECT_EQ(stretched.PixelAt(400, 300), (Rgb{0, 0, 255}));
    EXPECT_EQ(stretched.PixelAt(799, 0), (Rgb{0, 0, 255}));

    Bitmap fitted = Compose("C:\\P\\HALF.PNG", 3);
    EXPECT_EQ(fitted.Width(), 800);
    // The smaller factor decides: 800 / 640 = 1.25 against 600 / 400 = 1.5, so the height is 400 *
    // 1.25 = 500.
    EXPECT_EQ(fitted.Height(), 500) << "the scaled picture alone";
    EXPECT_EQ(fitted.PixelAt(100, 499), (Rgb{255, 0, 0}));

    PutLoaderPicture("C:\\P\\SQUARE.PNG", test::FlatPicture(1000, 1000, {1, 2, 3}));
    Bitmap square = Compose("C:\\P\\SQUARE.PNG", 3);
    // Here the height limits the scale: 600 / 1000 = 0.6 is less than 800 / 1000, and both sides
    // become 600.
    EXPECT_EQ(square.Width(), 600);
    EXPECT_EQ(square.Height(), 600);
    EXPECT_EQ(square.PixelAt(599, 599), (Rgb{1, 2, 3}));
    EXPECT_EQ(last.picture, PictureOutcome::Drawn);
    EXPECT_FALSE(last.stretchFailed);
}

TEST_F(ComposeWallpaperTest, FitThatLeavesNothingGivesTheUnscaledPictureAndSaysSo) {
    PutLoaderPicture("C:\\P\\LINE.PNG", test::CoordinatePicture(1700, 1));
    Bitmap result = Compose("C:\\P\\LINE.PNG", 3);  // 1700 x 1 fits to 800 x 0
    // The failed stretch has its own flag and leaves the picture's outcome as Drawn, so a caller
    // can tell it from a picture that could not be read.
    EXPECT_TRUE(last.stretchFailed);
    EXPECT_EQ(last.picture, PictureOutcome::Drawn);
    ASSERT_EQ(result.Width(), 1700);
    ASSERT_EQ(result.Height(), 1);
    ExpectPictureAt(result, 0, 0, 1700, 1);
}

TEST_F(ComposeWallpaperTest, UnreadablePictureGivesTheScreenInDesktopColour) {
    // Neither JPEG nor BMP, so this file goes to the loader, which has no picture for it.
    files.Put("C:\\P\\BROKEN.GIF", "GIF89a?");
    for (int mode : {0, 1, 2, 3, 7}) {
        Bitmap result = Compose("C:\\P\\BROKEN.GIF", mode);
        ASSERT_EQ(result.Width(), 800);
        ASSERT_EQ(result.Height(), 600);
        ExpectPictureAt(result, 0, 0, 0, 0);
        EXPECT_EQ(last.picture, PictureOutcome::LoaderRefused) << "the loader reports its own failures";
    }
}

TEST_F(ComposeWallpaperTest, WritesVektempOrReportsTheFileItCouldNotWrite) {
    PutLoaderPicture("C:\\P\\A.PNG", test::CoordinatePicture(64, 48));
    // A missing file is reported by the return value alone, with no box and no exception.
    EXPECT_FALSE(ComposeWallpaper(Services(), messages, "C:\\P\\MISSING.PNG", TDisplayMode::Stretched, false, {}));
    EXPECT_EQ(files.writes, 0) << "nothing is written for a missing file";
    EXPECT_TRUE(messages.shown.empty()) << "the caller says what a missing file means";

    ASSERT_TRUE(ComposeWallpaper(Services(), messages, "C:\\P\\A.PNG", TDisplayMode::Tiled, false, {}));
    std::string written = files.Get("C:\\VEK\\VEKTEMP.BMP");
    // The headers take 14 + 40 = 54 bytes. A row is 64 * 3 = 192 bytes, already a multiple of
    // four, so the 48 rows need no padding. The tiled result is the single picture, not a filled
    // screen.
    ASSERT_EQ(written.size(), 54u + 64 * 3 * 48);
    EXPECT_EQ(written.substr(0, 2), "BM");

    files.SetReadOnly("C:\\VEK\\VEKTEMP.BMP");
    try {
        ComposeWallpaper(Services(), messages, "C:\\P\\A.PNG", TDisplayMode::Stretched, false, {});
        FAIL() << "a file that cannot be written is an error";
    } catch (const VekError& e) {
        EXPECT_NE(std::string(e.what()).find("C:\\VEK\\VEKTEMP.BMP"), std::string::npos) << e.what();
    }
    EXPECT_EQ(files.Get("C:\\VEK\\VEKTEMP.BMP"), written) << "the old file stays";
}

// Notes what the program folder holds whenever a box opens.
class MessagesThatLookAtTheFolder : public test::FakeMessageBoxes {
public:
    // Keeps a reference, so the file system must outlive the boxes.
    explicit MessagesThatLookAtTheFolder(test::FakeFileSystem& files) : files_(files) {}
    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption,
                       int helpContext) override {
        // The content is copied before the box is recorded, so it is what a user would have on
        // disk while the box is open.
        wallpaperAtShow.push_back(files_.Get("C:\\VEK\\VEKTEMP.BMP"));
        return FakeMessageBoxes::Show(kind, text, buttons, caption, helpContext);
    }
    std::vector<std::string> wallpaperAtShow;

private:
    test::FakeFileSystem& files_;
};

TEST_F(ComposeWallpaperTest, TheChangersCompositionSaysWhatWentWrongWithTheFileInPlace) {
    MessagesThatLookAtTheFolder messages(files);
    files.Put("C:\\P\\BAD.BMP", "BM not really");
    ASSERT_TRUE(ComposeWallpaper(Services(), messages, "C:\\P\\BAD.BMP", TDisplayMode::Centred, false, {}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.wallpaperAtShow[0].substr(0, 2), "BM") << "a box may stay open until the changer is ended";
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    std::string unreadable = "画像ファイルを読み込めませんでした。\nC:\\P\\BAD.BMP\n";
    // Only the start of the text is compared, as the reason behind it comes from the BMP reader
    // and may change.
    EXPECT_EQ(messages.shown[0].text.substr(0, unreadable.size()), unreadable);
    EXPECT_GT(messages.shown[0].text.size(), unreadable.size()) << "the reason follows";
    EXPECT_EQ(files.writes, 1) << "the desktop colour is still written";

    messages.shown.clear();
    PutLoaderPicture("C:\\P\\LINE.PNG", test::CoordinatePicture(1700, 1));
    ASSERT_TRUE(ComposeWallpaper(Services(), messages, "C:\\P\\LINE.PNG", TDisplayMode::Scaled, false, {}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.shown[0].text, "全画面伸長することができませんでした。");
    // Clearing shown leaves wallpaperAtShow as it was, so the snapshot for the newest box is at
    // the back, not at index 0.
    EXPECT_EQ(messages.wallpaperAtShow.back(), files.Get("C:\\VEK\\VEKTEMP.BMP")) << "the unscaled picture";

    messages.shown.clear();
    files.Put("C:\\P\\BROKEN.GIF", "GIF89a?");
    ASSERT_TRUE(ComposeWallpaper(Services(), messages, "C:\\P\\BROKEN.GIF", TDisplayMode::Stretched, false, {}));
    EXPECT_TRUE(messages.shown.empty()) << "the loader has said it";

    files.SetReadOnly("C:\\VEK\\VEKTEMP.BMP");
    EXPECT_THROW(ComposeWallpaper(Services(), messages, "C:\\P\\BAD.BMP", TDisplayMode::Centred, false, {}), VekError);
    // The list was cleared before the broken GIF, which added no box, so this one belongs to the
    // call that threw. A failing write must not swallow the message about the picture.
    EXPECT_EQ(messages.shown.size(), 1u) << "the unreadable picture is told before the write fails";
}

// The file is written row batch by row batch as the rows are made; it must hold what the same
// composition gives in memory, background rows, partial pictures and palettes included.
TEST_F(ComposeWallpaperTest, TheFileHoldsWhatTheCompositionGivesInMemory) {
    std::string jpeg = test::EncodeJpeg(test::CoordinatePicture(1237, 853), 90);
    files.Put("C:\\P\\A.JPG", jpeg);
    files.Put("C:\\P\\CUT.JPG", jpeg.substr(0, jpeg.size() / 2));
    PutLoaderPicture("C:\\P\\S.PNG", test::CoordinatePicture(301, 199));
    struct Case {
        const char* path;
        int mode;
        bool paletted;
        CompositionSettings settings;
    };
    // The cases cover pictures larger than the screen and cropped, stretched or fitted, a mode
    // without a picture, a JPEG cut in half, and a small picture with background around it, some
    // of them paletted or in the display's format.
    const Case cases[] = {
        {"C:\\P\\A.JPG", 0, false, {}},
        {"C:\\P\\A.JPG", 1, false, {}},
        {"C:\\P\\A.JPG", 2, false, {}},
        {"C:\\P\\A.JPG", 3, true, {}},
        {"C:\\P\\A.JPG", 7, true, {}},
        {"C:\\P\\A.JPG", 9, false, {}},
        {"C:\\P\\CUT.JPG", 2, false, {}},
        {"C:\\P\\CUT.JPG", 0, false, {false, true}},
        {"C:\\P\\S.PNG", 1, false, {}},
        {"C:\\P\\S.PNG", 0, false, {false, true}},
        {"C:\\P\\S.PNG", 6, false, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " mode " << c.mode << (c.paletted ? " paletted" : ""));
        ComposedBitmap inMemory = ComposeBitmap(Services(), c.path, ModeFromNumber(c.mode), c.paletted, c.settings);
        ASSERT_TRUE(ComposeWallpaper(Services(), messages, c.path, ModeFromNumber(c.mode), c.paletted, c.settings));
        // Whole files are compared, headers and palette included. Every case overwrites the same
        // file, so it has to be checked before the next one runs.
        EXPECT_EQ(files.Get("C:\\VEK\\VEKTEMP.BMP"), EncodeBmp(inMemory.bitmap));
    }
}

TEST_F(ComposeWallpaperTest, RunningOutOfMemoryIsAClearError) {
    class HugePictures : public PictureSource {
    public:
        // Stands in for a picture too large to load, without using up real memory.
        std::optional<Bitmap> LoadPicture(const std::string&) override { throw std::bad_alloc(); }
    } hugePictures;
    // The file has to exist, because a missing one makes ComposeWallpaper return false before any
    // loading. Its extension sends it to the loader, which is the only service replaced here.
    files.Put("C:\\P\\HUGE.TIF", "II*");
    CompositionServices services{files, screen, hugePictures, codePage, "C:\\VEK\\"};
    try {
        ComposeWallpaper(services, messages, "C:\\P\\HUGE.TIF", TDisplayMode::Tiled, false, {});
        FAIL() << "no memory is an error";
    } catch (const VekError& e) {
        // The bad_alloc must arrive as a VekError that names the picture, so the user learns which
        // file was too much.
        EXPECT_NE(std::string(e.what()).find("C:\\P\\HUGE.TIF"), std::string::npos) << e.what();
    }
    // The failure comes before the first write, so a wallpaper file from an earlier change would
    // be left as it was.
    EXPECT_EQ(files.writes, 0);
}

}  // namespace
}  // namespace vek
