// Four-colour JPEGs (CMYK and YCCK), as printing and photo applications save them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture/jpeg_decoder.h"
#include "support/compose_fixture.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

using test::ComposeWallpaperTest;

struct Ink {
    uint8_t c, m, y, k;
    // Each channel is (255 - ink) x (255 - k) / 255. For the second patch, red is 191 x 223 / 255
    // = 167, green 127 x 223 / 255 = 111 and blue 63 x 223 / 255 = 55.
    Rgb light;  // what the ink leaves of white
};

// Patches 16 pixels wide, so each fills whole blocks and its middle keeps its colour.
const Ink kPatches[] = {
    {0, 255, 255, 0, {255, 0, 0}},
    {64, 128, 192, 32, {167, 111, 55}},
    {0, 0, 0, 0, {255, 255, 255}},
    {0, 0, 0, 128, {127, 127, 127}},
};
constexpr int kPatchSize = 16;

// The patches side by side, in rows `height` high, in a JPEG stored as `space`, the ink inverted as
// Adobe's applications store it; with or without their marker.
std::string EncodePatches(J_COLOR_SPACE space, bool adobeMarker, int height = kPatchSize) {
    const int width = kPatchSize * static_cast<int>(std::size(kPatches));
    std::vector<uint8_t> row;
    for (const Ink& ink : kPatches)
        for (int x = 0; x < kPatchSize; ++x)
            for (uint8_t value : {ink.c, ink.m, ink.y, ink.k}) row.push_back(static_cast<uint8_t>(255 - value));
    return test::CompressJpeg({width, height, 4, JCS_CMYK, [&](int) { return row.data(); }},
                              [&](jpeg_compress_struct& cinfo) {
                                  jpeg_set_colorspace(&cinfo, space);
                                  cinfo.write_Adobe_marker = adobeMarker;
                                  jpeg_set_quality(&cinfo, 100, TRUE);
                              });
}

// Takes the whole picture into a bitmap of the format the decoder announces. Begin must run first,
// because it creates the rows that RowTarget hands out.
class WholeSink : public PictureRowSink {
public:
    RowWindow Begin(const PictureLayout& layout) override {
        picture = Bitmap(layout.width, layout.height, layout.format);
        return {0, layout.height, 0, layout.width};
    }
    // All columns were asked for, so the rows start at column 0 and there is no offset to
    // remember.
    void SetColumns(int, int) override {}
    uint8_t* RowTarget(int y) override { return picture.Row(y); }
    void RowsDone(int, int) override {}
    Bitmap picture;
};

void ExpectPatches(const Bitmap& picture, int left, int top) {
    for (size_t i = 0; i < std::size(kPatches); ++i) {
        SCOPED_TRACE(testing::Message() << "patch " << i);
        // The pixel 8 columns and 8 rows into a patch is far enough from its neighbours to escape
        // blurring at the edges.
        Rgb seen = picture.PixelAt(left + kPatchSize * static_cast<int>(i) + kPatchSize / 2, top + kPatchSize / 2);
        Rgb light = kPatches[i].light;
        EXPECT_NEAR(seen.r, light.r, 4);
        EXPECT_NEAR(seen.g, light.g, 4);
        EXPECT_NEAR(seen.b, light.b, 4);
    }
}

struct Stored {
    const char* name;
    J_COLOR_SPACE space;
    bool adobeMarker;
};
const Stored kStorings[] = {
    {"Adobe CMYK", JCS_CMYK, true},
    {"Adobe YCCK", JCS_YCCK, true},
    {"CMYK without the marker", JCS_CMYK, false},
};

TEST(JpegFourColour, CmykAndYcckComeInTheColoursTheirInkMakes) {
    for (const Stored& stored : kStorings) {
        for (bool paletted : {false, true}) {
            SCOPED_TRACE(testing::Message() << stored.name << (paletted ? ", paletted" : ""));
            WholeSink sink;
            JpegResult result = DecodeJpeg(EncodePatches(stored.space, stored.adobeMarker), paletted, sink);
            ASSERT_EQ(result.outcome, JpegOutcome::Complete) << result.error;
            // libjpeg quantises three channels only: such a picture comes in full colour.
            EXPECT_EQ(sink.picture.PixelFormat(), Bitmap::Format::Rgb24);
            ExpectPatches(sink.picture, 0, 0);
        }
    }
}

// A cut file: the rows decoded show their colours, and those past the end the middle grey that a cut
// three-channel picture shows there.
TEST(JpegFourColour, ACutFileShowsItsRowsAndGreyBelow) {
    const int height = 256;
    std::string whole = EncodePatches(JCS_CMYK, false, height);
    WholeSink sink;
    JpegResult result = DecodeJpeg(whole.substr(0, whole.size() / 2), false, sink);
    ASSERT_EQ(result.outcome, JpegOutcome::Complete) << result.error;
    EXPECT_GT(result.warnings, 0);
    ExpectPatches(sink.picture, 0, 0);
    Rgb below = sink.picture.PixelAt(kPatchSize / 2, height - 1);
    EXPECT_EQ(below, (Rgb{128, 128, 128}));

    WholeSink three;
    std::string rgb = test::EncodeJpeg(test::CoordinatePicture(64, height), 90);
    ASSERT_EQ(DecodeJpeg(rgb.substr(0, rgb.size() / 2), false, three).outcome, JpegOutcome::Complete);
    EXPECT_EQ(three.picture.PixelAt(8, height - 1), below);
}

// A sink that wants only rows 4 to 11 of columns 20 to 49, as a wallpaper cut out of a large picture.
class WindowSink : public PictureRowSink {
public:
    RowWindow Begin(const PictureLayout& layout) override {
        format = layout.format;
        // The ends are exclusive: rows 4 up to 12, columns 20 up to 50.
        return {4, 12, 20, 50};
    }
    // The decoder tells here which columns it will really deliver. The range may start left of the
    // one asked for, so the buffers follow count and At subtracts firstColumn.
    void SetColumns(int first, int count) override {
        firstColumn = first;
        // Twelve rows are kept so that picture row numbers serve as indexes directly; the first
        // four stay unused.
        rows.assign(12, std::vector<uint8_t>(static_cast<size_t>(count) * 3));
    }
    // at() throws for a row past the window, so a decoder that asks for too much fails the test.
    uint8_t* RowTarget(int y) override { return rows.at(static_cast<size_t>(y)).data(); }
    void RowsDone(int first, int count) override {
        doneRows += count;
        firstDone = std::min(firstDone, first);
    }
    Rgb At(int x, int y) const {
        const uint8_t* pixel = rows[static_cast<size_t>(y)].data() + (x - firstColumn) * 3;
        return Rgb{pixel[2], pixel[1], pixel[0]};
    }
    Bitmap::Format format{};
    // 99 lies above any row of the 16-row picture, so the first RowsDone call always replaces it.
    int firstColumn = -1, doneRows = 0, firstDone = 99;
    std::vector<std::vector<uint8_t>> rows;
};

TEST(JpegFourColour, OnlyTheWantedRowsAndColumnsAreDeliveredAndConverted) {
    WindowSink sink;
    ASSERT_EQ(DecodeJpeg(EncodePatches(JCS_CMYK, true), false, sink).outcome, JpegOutcome::Complete);
    EXPECT_EQ(sink.format, Bitmap::Format::Rgb24);
    // Starting further left is allowed, starting later would lose wanted pixels.
    EXPECT_LE(sink.firstColumn, 20);
    EXPECT_EQ(sink.firstDone, 4);
    // Rows 4 to 11 make 12 - 4 = 8; more would mean that unwanted rows were passed on.
    EXPECT_EQ(sink.doneRows, 8);
    // The middles of these two patches are columns 24 and 40, inside the window. Those of patches
    // 0 and 3, at 8 and 56, lie outside it.
    for (int patch : {1, 2}) {
        Rgb seen = sink.At(kPatchSize * patch + kPatchSize / 2, 8), light = kPatches[patch].light;
        EXPECT_NEAR(seen.r, light.r, 4) << patch;
        EXPECT_NEAR(seen.g, light.g, 4) << patch;
        EXPECT_NEAR(seen.b, light.b, 4) << patch;
    }
}

// Composition places and scales the picture as it does any other.
TEST_F(ComposeWallpaperTest, ACmykJpegBecomesTheWallpaper) {
    files.Put("C:\\P\\PRINT.JPG", EncodePatches(JCS_CMYK, true));
    Bitmap cornered = Compose("C:\\P\\PRINT.JPG", 7);
    EXPECT_EQ(last.picture, PictureOutcome::Drawn);
    // Four patches of 16 make the picture 64 x 16, so in the bottom-right corner it starts at 736,
    // 584.
    ExpectPatches(cornered, 800 - 64, 600 - 16);
    EXPECT_EQ(cornered.PixelAt(10, 10), test::kTestDesktopColour);

    Bitmap stretched = Compose("C:\\P\\PRINT.JPG", 2);
    // Stretched to 800 columns, each patch becomes 200 wide; 100 and 700 are the middles of the
    // first and the last.
    Rgb red = stretched.PixelAt(100, 300), grey = stretched.PixelAt(700, 300);
    EXPECT_NEAR(red.r, 255, 4);
    EXPECT_NEAR(red.g, 0, 4);
    EXPECT_NEAR(grey.g, 127, 4);
}

}  // namespace
}  // namespace vek
