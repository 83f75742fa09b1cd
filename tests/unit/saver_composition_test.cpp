/*
 * Checks the slide that the screen saver composes for each display mode: a bitmap of the whole 800
 * x 600 screen with the picture placed, tiled or stretched on black. The fixture's Compose
 * registers a picture with the fake loader, runs the composition and returns the bitmap, while the
 * outcome stays behind in `last`. An unreadable picture still gives a black slide, but a missing
 * file gives an empty bitmap, and the two outcomes are told apart.
 */
#include "saver/saver_composition.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

using test::CoordinateColour;

class SaverCompositionTest : public testing::Test {
protected:
    // The loader serves `picture` for a ".PIC" path; the file must exist for composition to run.
    Bitmap Compose(Bitmap picture, int mode) {
        files.Put("C:\\P.PIC", "picture");
        loader.pictures["C:\\P.PIC"] = std::move(picture);
        CompositionServices services{files, screen, loader, codePage, "C:\\VEK\\"};
        last = ComposeSaverPicture(services, "C:\\P.PIC", ModeFromNumber(mode), false);
        // The bitmap is moved out, so afterwards only `last.result` is of use. The next call
        // replaces both.
        return std::move(last.bitmap);
    }

    test::FakeFileSystem files;
    // Because the desktop colour is not black, a background filled with it by mistake would fail
    // the black checks.
    test::FixedScreen screen;  // 800 x 600, a desktop colour that is not black
    test::MapPictureSource loader;
    test::FakeCodePage codePage;
    SaverSlide last;
};

const Rgb kBlack{};

// Where the picture's pixel (0, 0) lands, its shown size on the screen, and black everywhere else.
struct Placement {
    // The name carries the mode number, so a failure trace points straight at the table row.
    const char* name;
    int mode;
    int w, h;
    int left, top, shownW, shownH;
};

// For mode 7 the corner is the screen minus the picture: 800 - 200 = 600 and 600 - 100 = 500. With
// a 1000 x 700 picture it turns negative, (-200, -100), so the screen's (0, 0) shows the picture's
// pixel (200, 100).
TEST_F(SaverCompositionTest, EachModeOnAScreenSizedBlackBitmap) {
    const Placement cases[] = {
        {"0 centred", 0, 200, 100, 300, 250, 200, 100},
        {"4 top-left", 4, 200, 100, 0, 0, 200, 100},
        {"5 top-right", 5, 200, 100, 600, 0, 200, 100},
        {"6 bottom-left", 6, 200, 100, 0, 500, 200, 100},
        {"7 bottom-right", 7, 200, 100, 600, 500, 200, 100},
        {"7 larger than the screen shows its bottom right", 7, 1000, 700, -200, -100, 1000, 700},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap slide = Compose(test::CoordinatePicture(c.w, c.h), c.mode);
        ASSERT_EQ(slide.Width(), 800);
        ASSERT_EQ(slide.Height(), 600);
        // A grid of every seventh pixel, 86 rows by 115 columns, keeps six full-screen comparisons
        // quick.
        for (int y = 0; y < 600; y += 7) {
            for (int x = 0; x < 800; x += 7) {
                int px = x - c.left, py = y - c.top;
                bool inside = px >= 0 && py >= 0 && px < c.shownW && py < c.shownH;
                ASSERT_EQ(slide.PixelAt(x, y), inside ? CoordinateColour(px, py) : kBlack) << x << "," << y;
            }
        }
    }
}

TEST_F(SaverCompositionTest, TilesFillTheScreenFromTheTopLeft) {
    Bitmap slide = Compose(test::CoordinatePicture(100, 100), 1);
    ASSERT_EQ(slide.Width(), 800);
    // 100 x 100 tiles fit the screen exactly, 8 across and 6 down, so the remainder of each
    // coordinate gives the source pixel.
    for (int y = 0; y < 600; y += 13)
        for (int x = 0; x < 800; x += 11) ASSERT_EQ(slide.PixelAt(x, y), CoordinateColour(x % 100, y % 100));
    // A tile that does not divide the screen is cut at the right and bottom edges.
    slide = Compose(test::CoordinatePicture(300, 250), 1);
    // 799 % 300 = 199 and 599 % 250 = 99, so the last corner shows the inside of a tile and not
    // its edge.
    EXPECT_EQ(slide.PixelAt(799, 599), CoordinateColour(799 % 300, 599 % 250));
}

TEST_F(SaverCompositionTest, TheProportionalStretchIsCentredOnBlack) {
    // The smaller factor, 800 / 1000 = 0.8, gives 800 x 400. That leaves (600 - 400) / 2 = 100
    // black rows above and below, so rows 100 and 499 are the picture's first and last.
    Bitmap slide = Compose(test::CoordinatePicture(1000, 500), 3);
    ASSERT_EQ(slide.Width(), 800);
    ASSERT_EQ(slide.Height(), 600);
    EXPECT_EQ(slide.PixelAt(400, 99), kBlack);
    // Only checked as not black, since resampling may alter the exact source colour.
    EXPECT_NE(slide.PixelAt(400, 100), kBlack);
    EXPECT_NE(slide.PixelAt(400, 499), kBlack);
    EXPECT_EQ(slide.PixelAt(400, 500), kBlack);
    EXPECT_FALSE(last.result.stretchFailed);

    // This one already has the screen's height, so it keeps its 300 columns and stands from (800 -
    // 300) / 2 = 250 to 549.
    slide = Compose(test::CoordinatePicture(300, 600), 3);
    EXPECT_EQ(slide.PixelAt(249, 300), kBlack);
    EXPECT_NE(slide.PixelAt(250, 300), kBlack);
    EXPECT_NE(slide.PixelAt(549, 300), kBlack);
    EXPECT_EQ(slide.PixelAt(550, 300), kBlack);
}

TEST_F(SaverCompositionTest, AnIndexedPictureWithoutBlackStillStandsOnBlack) {
    const Rgb orange{200, 120, 40}, darkOrange{120, 60, 20};
    Bitmap picture(20, 10, Bitmap::Format::Indexed8);
    // Neither entry is black and index 0 is orange, so a background simply filled with zeros would
    // come out orange. The slide stays indexed and must therefore find room for black in its
    // palette.
    picture.Palette() = {orange, darkOrange};
    // One darker row makes the vertical position visible: it must appear five rows below the
    // picture's top.
    for (int x = 0; x < 20; ++x) picture.Row(5)[x] = 1;
    for (int mode : {0, 5}) {
        SCOPED_TRACE(mode);
        Bitmap slide = Compose(picture, mode);
        ASSERT_EQ(slide.PixelFormat(), Bitmap::Format::Indexed8);
        EXPECT_EQ(slide.PixelAt(0, 599), kBlack);
        // Centred, the 20 x 10 picture starts at (390, 295), as (800 - 20) / 2 and (600 - 10) / 2
        // say. In the top right corner it starts at (780, 0).
        EXPECT_EQ(slide.PixelAt(mode == 0 ? 390 : 780, mode == 0 ? 295 : 0), orange);
        EXPECT_EQ(slide.PixelAt(mode == 0 ? 390 : 780, mode == 0 ? 300 : 5), darkOrange);
    }
}

TEST_F(SaverCompositionTest, OtherModesAndUnreadablePicturesAreBlackAndAMissingFileGivesNothing) {
    // A mode number without a layout still yields a slide of the full screen size, just with no
    // picture on it.
    Bitmap slide = Compose(test::CoordinatePicture(50, 50), 9);
    ASSERT_EQ(slide.Width(), 800);
    EXPECT_EQ(slide.PixelAt(0, 0), kBlack);
    EXPECT_EQ(slide.PixelAt(400, 300), kBlack);

    files.Put("C:\\BROKEN.BMP", "not a bitmap");
    CompositionServices services{files, screen, loader, codePage, "C:\\VEK\\"};
    SaverSlide broken = ComposeSaverPicture(services, "C:\\BROKEN.BMP", TDisplayMode::Centred, false);
    EXPECT_EQ(broken.result.picture, PictureOutcome::Unreadable);
    ASSERT_EQ(broken.bitmap.Width(), 800);
    EXPECT_EQ(broken.bitmap.PixelAt(400, 300), kBlack);

    SaverSlide missing = ComposeSaverPicture(services, "C:\\GONE.BMP", TDisplayMode::Centred, false);
    EXPECT_EQ(missing.result.picture, PictureOutcome::Missing);
    // An empty bitmap lets the caller keep what is on the screen, where a black one would replace
    // it.
    EXPECT_TRUE(missing.bitmap.Empty());
    // The two are P.PIC, put there by Compose, and BROKEN.BMP, so composing added no file of its
    // own.
    EXPECT_TRUE(files.Paths().size() == 2) << "nothing is written";
}

}  // namespace
}  // namespace vek
