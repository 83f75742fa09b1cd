// The pictures composition reads itself: JPEG as it decodes, BMP directly.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "compose/compose_wallpaper.h"
#include "compose/wallpaper_sink.h"
#include "picture/bmp_writer.h"
#include "picture/jpeg_decoder.h"
#include "picture/threaded_row_sink.h"
#include "support/compose_fixture.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

using test::ComposeWallpaperTest;
using test::CoordinateColour;
using test::ExpectPictureAt;

// Mode 1 gives the picture at its own size, so a result pixel can be compared with the source
// pixel at the same coordinates. The tolerance of 8 levels allows for the loss in JPEG coding.
TEST_F(ComposeWallpaperTest, JpegTakesTheSamePathsWhateverTheCaseOfItsExtension) {
    std::string jpeg = test::EncodeJpeg(test::CoordinatePicture(640, 480), 100);
    for (const char* path : {"C:\\P\\A.JPG", "C:\\P\\B.jpg", "C:\\P\\C.Jpeg"}) {
        SCOPED_TRACE(path);
        files.Put(path, jpeg);
        Bitmap result = Compose(path, 1);
        ASSERT_EQ(result.Width(), 640);
        ASSERT_EQ(result.Height(), 480);
        Rgb c = result.PixelAt(300, 200), expected = CoordinateColour(300, 200);
        EXPECT_NEAR(c.r, expected.r, 8);
        EXPECT_NEAR(c.g, expected.g, 8);
        EXPECT_NEAR(c.b, expected.b, 8);
    }
    EXPECT_TRUE(loader.loaded.empty()) << "JPEG is decoded here, not by the loader";
}

TEST_F(ComposeWallpaperTest, BmpIsReadDirectlyAndABrokenOneIsReported) {
    for (const char* path : {"C:\\P\\A.BMP", "C:\\P\\b.bmp"}) {
        SCOPED_TRACE(path);
        files.Put(path, EncodeBmp(test::CoordinatePicture(300, 200)));
        Bitmap result = Compose(path, 7);
        // Mode 7 puts the picture in the bottom right corner: on the 800 x 600 screen a 300 x 200
        // picture starts at 800 - 300 = 500 and 600 - 200 = 400.
        ExpectPictureAt(result, 500, 400, 300, 200);
    }
    EXPECT_TRUE(loader.loaded.empty());
    EXPECT_EQ(last.picture, PictureOutcome::Drawn);

    // The signature is right but no valid header follows, so the reader gets past the first two
    // bytes before it has to give up.
    files.Put("C:\\P\\BAD.BMP", "BM not really");
    Bitmap result = Compose("C:\\P\\BAD.BMP", 0);
    // A shown size of 0 x 0 means that no picture is expected, only the background.
    ExpectPictureAt(result, 0, 0, 0, 0);
    EXPECT_EQ(last.picture, PictureOutcome::Unreadable);
    EXPECT_FALSE(last.unreadableReason.empty());
}

// Decodes a JPEG whole, as the reference for what cropped and skipped decoding must give.
class WholeBitmapSink : public PictureRowSink {
public:
    // Asks for the full range of rows and columns, so the decoder has nothing to crop or skip. The
    // bitmap takes its format and palette from the layout, which makes the sink usable for
    // paletted decoding too.
    RowWindow Begin(const PictureLayout& layout) override {
        bitmap = Bitmap(layout.width, layout.height, layout.format);
        bitmap.Palette() = layout.palette;
        return {0, layout.height, 0, layout.width};
    }
    void SetColumns(int, int) override {}
    // The decoder writes straight into the bitmap's row, which is why SetColumns and RowsDone have
    // nothing to do.
    uint8_t* RowTarget(int y) override { return bitmap.Row(y); }
    void RowsDone(int, int) override {}
    Bitmap bitmap;
};

TEST_F(ComposeWallpaperTest, CroppedJpegDecodingMatchesTheWholePicture) {
    // Sizes that are not multiples of the 16-pixel blocks, so crops start inside a block.
    std::string jpeg = test::EncodeJpeg(test::CoordinatePicture(1237, 853), 90);
    WholeBitmapSink whole;
    ASSERT_EQ(DecodeJpeg(jpeg, false, whole).outcome, JpegOutcome::Complete);
    files.Put("C:\\P\\BIG.JPG", jpeg);
    struct Case {
        int mode;
        bool center;
        int left, top, sx, sy, w, h;
    };
    // The source offsets follow from the excess over the screen, 1237 - 800 = 437 columns and 853
    // - 600 = 253 rows. Centring takes half of each, rounded down to 218 and 126; mode 7 skips all
    // of both; mode 5 skips all the columns but starts at the top row.
    for (Case c : {Case{0, false, 0, 0, 218, 126, 800, 600}, Case{7, false, 0, 0, 437, 253, 800, 600},
                   Case{5, false, 0, 0, 437, 0, 800, 600}, Case{0, true, 0, 0, 218, 126, 800, 600}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Bitmap result = Compose("C:\\P\\BIG.JPG", c.mode, {false, c.center});
        ASSERT_EQ(result.Width(), 800);
        // Every seventh row and third column is enough, as these steps fall on all positions
        // within a 16-pixel block. The colours must be equal, not just near, because both sides
        // decode the same JPEG data.
        for (int y = 0; y < c.h; y += 7)
            for (int x = 0; x < c.w; x += 3)
                ASSERT_EQ(result.PixelAt(c.left + x, c.top + y), whole.bitmap.PixelAt(c.sx + x, c.sy + y))
                    << x << "," << y;
    }
}

// Large pictures are decoded beside the composition, which reads the rows where the decoder left them:
// the wallpaper is the same byte for byte, whether copied, stretched down or up, 24-bit or paletted.
TEST(ComposeThroughWorker, GivesTheSameWallpaperAsComposingOnTheDecodingThread) {
    std::string jpeg = test::EncodeJpeg(test::CoordinatePicture(333, 517), 90);
    // The threaded flag only changes the size limit given to ThreadedRowSink. A limit of 0 sends
    // even this small picture through the worker, while 2^40 is far above its size and keeps the
    // work on the decoding thread.
    auto compose = [&](TDisplayMode mode, Size screenSize, bool paletted, bool threaded) {
        ScreenFacts screen{screenSize.width, screenSize.height, 24, Rgb{10, 20, 30}};
        WallpaperSink sink(mode, {}, screen, [&](Size size, const WorkFormat& format, bool prefill) {
            return WorkCanvas::InMemory(size, format, screen.desktopColour, prefill);
        });
        // A 1 KB ring: the fewest rows, so the decoder catches up with the rows the stretch still reads.
        ThreadedRowSink worker(sink, threaded ? 0 : int64_t{1} << 40, 1024);
        EXPECT_EQ(DecodeJpeg(jpeg, paletted, worker).outcome, JpegOutcome::Complete);
        // The worker is finished before the sink, since rows may still be waiting in its ring and
        // must reach the sink before the sink closes its result.
        worker.Finish();
        sink.Finish();
        return sink.TakeResult().TakeBitmap();
    };
    for (TDisplayMode mode :
         {TDisplayMode::Centred, TDisplayMode::Stretched, TDisplayMode::Scaled, TDisplayMode::BottomRight}) {
        // The picture is 333 x 517: the first screen is smaller in both directions, so it is
        // cropped or shrunk, and the second is larger, so it is enlarged or surrounded by
        // background.
        for (Size screen : {Size{200, 90}, Size{900, 1300}}) {
            for (bool paletted : {false, true}) {
                SCOPED_TRACE(testing::Message() << "mode " << ModeNumber(mode) << ", " << screen.width << " x "
                                                << screen.height << (paletted ? ", paletted" : ""));
                Bitmap direct = compose(mode, screen, paletted, false);
                Bitmap through = compose(mode, screen, paletted, true);
                // Guards the comparison below, which would succeed trivially on two empty bitmaps.
                ASSERT_GT(direct.DataSize(), 0u);
                ASSERT_EQ(through.Width(), direct.Width());
                ASSERT_EQ(through.Height(), direct.Height());
                EXPECT_EQ(std::memcmp(through.Data(), direct.Data(), direct.DataSize()), 0);
                // Paletted pixel data holds only indices, so equal bytes mean equal colours only
                // if the palettes match as well.
                EXPECT_TRUE(through.Palette() == direct.Palette());
            }
        }
    }
}

TEST_F(ComposeWallpaperTest, MetadataSegmentsLargerThanTheReadBufferAreSkipped) {
    std::string plain = test::EncodeJpeg(test::CoordinatePicture(200, 100), 90);
    // Two 60000-byte APP1 segments after the start-of-image marker, so one ends past the 64 KB
    // that are read at a time.
    std::string segment = std::string("\xFF\xE1\xEA\x60", 4) + std::string(59998, 'x');
    // The length field 0xEA60 is 60000 and counts its own two bytes, hence the 59998 bytes of
    // filler. With its marker each segment takes 60002 bytes, so the first runs from offset 2 to
    // 60004 and the second to 120006, across the 65536 boundary.
    std::string withMetadata = plain.substr(0, 2) + segment + segment + plain.substr(2);
    files.Put("C:\\P\\PLAIN.JPG", plain);
    files.Put("C:\\P\\EXIF.JPG", withMetadata);
    WholeBitmapSink expected, result;
    ASSERT_EQ(DecodeJpeg(plain, false, expected).outcome, JpegOutcome::Complete);
    // The reference was decoded from a string in memory. This one goes through a FileReader, so
    // that skipping has to work across separate reads.
    std::unique_ptr<FileReader> reader = files.OpenForReading("C:\\P\\EXIF.JPG");
    ASSERT_TRUE(reader);
    JpegResult outcome = DecodeJpeg(*reader, false, result);
    EXPECT_EQ(outcome.outcome, JpegOutcome::Complete);
    EXPECT_EQ(outcome.warnings, 0) << "a misplaced skip would leave stray bytes before the next marker";
    ASSERT_EQ(result.bitmap.Width(), 200);
    EXPECT_EQ(0, std::memcmp(result.bitmap.Data(), expected.bitmap.Data(), expected.bitmap.DataSize()));
}

TEST_F(ComposeWallpaperTest, PalettedJpegKeepsItsPaletteUnlessTheDisplayFormatIsAsked) {
    files.Put("C:\\P\\A.JPG", test::EncodeJpeg(test::CoordinatePicture(300, 200), 90));
    // The last argument asks for paletted decoding. The empty settings do not ask for the display
    // format, so the result keeps the palette the decoder chose.
    Bitmap copied = Compose("C:\\P\\A.JPG", 0, {}, true);
    EXPECT_EQ(copied.PixelFormat(), Bitmap::Format::Indexed8);
    EXPECT_LE(copied.Palette().size(), 236u + 1) << "the picture's colours and the desktop's";
    EXPECT_GT(copied.Palette().size(), 100u) << "two-pass quantisation picks the colours of the picture";

    Bitmap stretched = Compose("C:\\P\\A.JPG", 2, {}, true);
    EXPECT_EQ(stretched.PixelFormat(), Bitmap::Format::Indexed8);
    // Averaging makes colours in between, and these have to be mapped back to the existing palette
    // rather than extend it.
    EXPECT_EQ(stretched.Palette(), copied.Palette());
    // Stretching 300 x 200 to 800 x 600 takes 400 back to 400 * 300 / 800 = 150 and 300 back to
    // 300 * 200 / 600 = 100. The wider tolerance of 24 covers the limited palette on top of the
    // JPEG loss.
    Rgb c = stretched.PixelAt(400, 300), expected = CoordinateColour(150, 100);
    EXPECT_NEAR(c.r, expected.r, 24);
    EXPECT_NEAR(c.g, expected.g, 24);

    Bitmap display = Compose("C:\\P\\A.JPG", 2, {true, false}, true);
    EXPECT_EQ(display.PixelFormat(), Bitmap::Format::Rgb24) << "a 24-bit display";

    // The same setting now follows a palette display, so a picture from the loader that was not
    // paletted comes out as Indexed8.
    screen.facts.bitsPerPixel = 8;
    PutLoaderPicture("C:\\P\\B.PNG", test::CoordinatePicture(64, 64));
    Bitmap palette = Compose("C:\\P\\B.PNG", 4, {true, false});
    EXPECT_EQ(palette.PixelFormat(), Bitmap::Format::Indexed8) << "a palette display";
    EXPECT_EQ(palette.Palette().size(), 256u);
}

TEST_F(ComposeWallpaperTest, DamagedJpegsGiveAMessageOrAPartialPicture) {
    std::string good = test::EncodeJpeg(test::CoordinatePicture(320, 240), 90);
    std::string hugeHeader = good;
    // The SOF0 marker: FF C0, length, precision, then height and width.
    size_t sof = hugeHeader.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Height and width start five bytes after the marker's first byte: two for the marker, two for
    // the length, one for the precision. 0xFFDC is 65500.
    hugeHeader.replace(sof + 5, 4, "\xFF\xDC\xFF\xDC");  // 65500 x 65500
    // Garbage from the start of the scan data on.
    size_t sos = good.find("\xFF\xDA");
    ASSERT_NE(sos, std::string::npos);
    // The 14 bytes kept are the marker and the scan header of a three-component picture: 2 + 2 + 1
    // + 3 * 2 + 3. The filler has no 0xFF byte, so it cannot be taken for a marker.
    std::string garbage = good.substr(0, sos + 14) + std::string(3000, '\x5A');
    struct Case {
        const char* name;
        std::string bytes;
        bool unreadable;
    };
    const Case cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2), false},
        {"garbage after the header", garbage, false},
        {"a header claiming 65500 x 65500", hugeHeader, true},
        {"not a JPEG at all", "GIF89a", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.Put("C:\\P\\BAD.JPG", c.bytes);
        for (int mode : {0, 2, 3}) {
            Bitmap result = Compose("C:\\P\\BAD.JPG", mode);
            // Even a picture that cannot be read gives a bitmap. Only the outcome tells the two
            // apart, and a damaged scan counts as drawn because its header was usable.
            EXPECT_GT(result.Width(), 0);
            EXPECT_EQ(last.picture, c.unreadable ? PictureOutcome::Unreadable : PictureOutcome::Drawn) << mode;
        }
    }
    // The first half of a cut picture is there.
    files.Put("C:\\P\\CUT.JPG", good.substr(0, good.size() / 2));
    Bitmap cut = Compose("C:\\P\\CUT.JPG", 1);
    ASSERT_EQ(cut.Width(), 320);
    // Row 10 lies well within the half that was kept. The test picture has red equal to x and
    // green equal to y here, so 100 and 10 are expected.
    Rgb top = cut.PixelAt(100, 10);
    EXPECT_NEAR(top.r, 100, 8);
    EXPECT_NEAR(top.g, 10, 8);
}

}  // namespace
}  // namespace vek
