// Photos the right way up: the EXIF orientation of a JPEG, applied as its rows reach composition.
#include <gtest/gtest.h>

#include "picture/exif_orientation.h"
#include "support/compose_fixture.h"

namespace vek {
namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Passes the length explicitly because the block contains zero bytes, which must not end it early.
int OrientationOf(const std::string& body) {
    return ExifOrientation(reinterpret_cast<const uint8_t*>(body.data()), body.size());
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrderAndTakesAnythingElseAsUpright) {
    for (int value = 1; value <= 8; ++value) {
        EXPECT_EQ(OrientationOf(test::ExifBlock(true, 0x0112, 3, 1, static_cast<uint16_t>(value))), value);
        EXPECT_EQ(OrientationOf(test::ExifBlock(false, 0x0112, 3, 1, static_cast<uint16_t>(value))), value);
    }
    // A valid block with orientation 6, from which the damaged ones are cut. Had a fault been
    // overlooked, the result would tend to be 6 and not the expected 1. The identifier takes the
    // first six bytes, the byte order follows at 6 and the directory offset at 10, which is where
    // the replacements below are made.
    const std::string six = test::ExifBlock(true, 0x0112, 3, 1, 6);
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"value 0", test::ExifBlock(true, 0x0112, 3, 1, 0)},
        {"value 9", test::ExifBlock(true, 0x0112, 3, 1, 9)},
        {"a LONG", test::ExifBlock(true, 0x0112, 4, 1, 6)},
        {"two of them", test::ExifBlock(true, 0x0112, 3, 2, 6)},
        {"another tag", test::ExifBlock(true, 0x0110, 3, 1, 6)},
        {"not EXIF", "JFIF" + six.substr(4)},
        {"no byte order", six.substr(0, 6) + "XX" + six.substr(8)},
        {"cut in the entry", six.substr(0, six.size() - 10)},
        {"cut in the header", six.substr(0, 10)},
        {"directory past the end", six.substr(0, 10) + std::string("\xF0\xFF\xFF\x7F", 4) + six.substr(14)},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(OrientationOf(c.body), 1) << c.what;
    // A null pointer counts as upright even when the length given with it is not zero.
    EXPECT_EQ(ExifOrientation(nullptr, 40), 1);
}

// JPEG is lossy, so colours are compared with a margin of under 40 per channel. The four test
// colours differ from each other by 255 in at least one channel, so the margin cannot confuse
// them.
bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

class OrientedPhotos : public test::ComposeWallpaperTest {};

TEST_F(OrientedPhotos, EveryOrientationIsShownTheRightWayUpStretchedFittedAndCropped) {
    // The quarters as shown: top left, top right, bottom left, bottom right.
    struct Case {
        // The stored quarters are red, green, blue, white, as orientation 1 shows them.
        // Orientation 6 needs a quarter turn clockwise: the stored bottom left, blue, comes to the
        // top left and red moves to the top right, giving blue, red, white, green. The value 0 is
        // outside 1 to 8 and is shown like 1.
        int orientation;
        Rgb quarters[4];
    } cases[] = {
        {0, {kRed, kGreen, kBlue, kWhite}}, {1, {kRed, kGreen, kBlue, kWhite}}, {2, {kGreen, kRed, kWhite, kBlue}},
        {3, {kWhite, kBlue, kGreen, kRed}}, {4, {kBlue, kWhite, kRed, kGreen}}, {5, {kRed, kBlue, kGreen, kWhite}},
        {6, {kBlue, kRed, kWhite, kGreen}}, {7, {kWhite, kGreen, kBlue, kRed}}, {8, {kGreen, kWhite, kRed, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        files.Put("C:\\P\\PHOTO.JPG", test::QuarterPhoto(c.orientation));
        // Orientations 5 to 8 exchange width and height, so the 32 by 16 photo is shown as 16 by
        // 32. Fitted into 800 by 600 it is then limited by the height and becomes 300 by 600, not
        // 800 by 400.
        const bool turned = c.orientation >= 5;
        struct Placing {
            int mode;
            int width, height;
        } placings[] = {{2, 800, 600}, {3, turned ? 300 : 800, turned ? 600 : 400}};
        for (const Placing& p : placings) {
            SCOPED_TRACE(p.mode);
            Bitmap result = Compose("C:\\P\\PHOTO.JPG", p.mode);
            ASSERT_EQ(result.Width(), p.width);
            ASSERT_EQ(result.Height(), p.height);
            for (int q = 0; q < 4; ++q) {
                // Samples the middle of each quarter, away from the seams where scaling and JPEG
                // mix the colours. For q = 3 at 800 by 600 that is (600, 450).
                Rgb seen = result.PixelAt(p.width / 4 + (q % 2) * p.width / 2, p.height / 4 + (q / 2) * p.height / 2);
                EXPECT_TRUE(Near(seen, c.quarters[q])) << "quarter " << q;
            }
        }
        // In a corner (mode 7), the picture's own size as shown, bottom right.
        Bitmap corner = Compose("C:\\P\\PHOTO.JPG", 7);
        const int w = turned ? 16 : 32, h = turned ? 32 : 16;
        // Middle of the picture's top left quarter: for 32 by 16 it is (776, 588).
        EXPECT_TRUE(Near(corner.PixelAt(800 - w + w / 4, 600 - h + h / 4), c.quarters[0]));
        EXPECT_TRUE(Near(corner.PixelAt(799, 599), c.quarters[3]));
        // The column just left of the picture must be plain desktop, which shows that the width
        // was exchanged too and nothing was drawn beyond it.
        EXPECT_EQ(corner.PixelAt(800 - w - 1, 599), test::kTestDesktopColour);
    }
}

TEST_F(OrientedPhotos, AWindowOfATurnedPhotoAndAPalettedOneComeRightToo) {
    files.Put("C:\\P\\PHOTO.JPG", test::QuarterPhoto(6));
    // Centred, with the screen cut down to part of the picture: only that part is gathered.
    screen.facts.width = 10;
    screen.facts.height = 20;
    Bitmap part = Compose("C:\\P\\PHOTO.JPG", 0, {false, true});
    ASSERT_EQ(part.Width(), 10);
    // The shown picture is 16 by 32, so centring cuts 3 columns and 6 rows from each side. Screen
    // pixel (0, 0) is then picture pixel (3, 6), in the blue quarter, and (9, 19) is (12, 25), in
    // the green one.
    EXPECT_TRUE(Near(part.PixelAt(0, 0), kBlue));
    EXPECT_TRUE(Near(part.PixelAt(9, 19), kGreen));
    // The screen facts stay as set for later calls, so the full size must be put back before the
    // next placements.
    screen.facts.width = 800;
    screen.facts.height = 600;
    // Stretched in 236 colours: expanded, resampled as stored and turned.
    Bitmap stretched = Compose("C:\\P\\PHOTO.JPG", 2, {}, true);
    EXPECT_TRUE(Near(stretched.PixelAt(200, 150), kBlue));
    EXPECT_TRUE(Near(stretched.PixelAt(600, 450), kGreen));
    Bitmap paletted = Compose("C:\\P\\PHOTO.JPG", 7, {}, true);
    EXPECT_EQ(paletted.PixelFormat(), Bitmap::Format::Indexed8);
    // The 16 by 32 picture begins at 800 - 16 = 784 and 600 - 32 = 568, so these two pixels are
    // its opposite corners.
    EXPECT_TRUE(Near(paletted.PixelAt(784, 568), kBlue));
    EXPECT_TRUE(Near(paletted.PixelAt(799, 599), kGreen));
}

}  // namespace
}  // namespace vek
