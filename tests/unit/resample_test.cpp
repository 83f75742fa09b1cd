/*
 * Tests area-averaging resizing, from the weights to whole pictures. Source rows are copied into
 * the resampler's own buffer or read in place from a ring, and each report of finished rows lets
 * it send the target rows that are now complete to a callback. Rows have to be supplied from top
 * to bottom, each before it is reported. Results are compared with hand-worked averages, with
 * exact copies and doublings, and between the two ways of supplying rows.
 */
#include "compose/resample.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "base/bitmap.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

// Streams a whole 24-bit bitmap through the resampler, `batch` rows at a time.
Bitmap Resample(const Bitmap& source, int width, int height, int batch = 1) {
    Bitmap target(width, height, Bitmap::Format::Rgb24);
    int rowsSeen = 0;
    AreaResampler resampler(source.Width(), source.Height(), width, height, [&](int y, const uint8_t* bgr) {
        EXPECT_EQ(y, rowsSeen++) << "target rows come in order, each once";
        std::memcpy(target.Row(y), bgr, static_cast<size_t>(width) * 3);
    });
    for (int y = 0; y < source.Height(); y += batch) {
        // The last batch may be short: 23 rows in batches of 16 come as 16 and 7.
        int n = std::min(batch, source.Height() - y);
        for (int i = 0; i < n; ++i) std::memcpy(resampler.SourceRow(y + i), source.Row(y + i), source.Width() * 3u);
        // The argument is the index of the last row supplied, not a count.
        resampler.SourceRowsDone(y + n - 1);
    }
    EXPECT_EQ(rowsSeen, height);
    return target;
}

TEST(AreaTaps, WeightsAreTheCoveredShares) {
    // Each target pixel covers 1.5 source pixels. The first takes all of pixel 0 and half of pixel
    // 1, so the shares are 1 / 1.5 = 2/3 and 0.5 / 1.5 = 1/3. The second mirrors it, starting at
    // pixel 1.
    AreaTaps down = MakeAreaTaps(3, 2);
    ASSERT_EQ(down.first, (std::vector<int>{0, 1}));
    ASSERT_EQ(down.offset, (std::vector<int>{0, 2, 4}));
    EXPECT_FLOAT_EQ(down.weights[0], 2.0f / 3);
    EXPECT_FLOAT_EQ(down.weights[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(down.weights[2], 1.0f / 3);
    EXPECT_FLOAT_EQ(down.weights[3], 2.0f / 3);

    AreaTaps up = MakeAreaTaps(2, 3);
    ASSERT_EQ(up.first, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(up.Count(0), 1);
    EXPECT_EQ(up.Count(1), 2);
    // Target pixel 1 spans 2/3 to 4/3 of the source, a third from each pixel, so both weights are
    // one half. Its weights start at index 1, after the single one of pixel 0.
    EXPECT_FLOAT_EQ(up.weights[1], 0.5f);

    for (auto [s, t] : {std::pair{6028, 1920}, {3391, 1080}, {640, 800}, {1, 600}, {7, 7}, {600, 1}}) {
        SCOPED_TRACE(testing::Message() << s << " -> " << t);
        AreaTaps taps = MakeAreaTaps(s, t);
        for (int i = 0; i < t; ++i) {
            // The weights of target pixel i lie between offset[i] and offset[i + 1]. They must add
            // up to 1, or flat areas would change brightness, and the taps must stay inside the
            // source.
            float sum =
                std::accumulate(taps.weights.begin() + taps.offset[i], taps.weights.begin() + taps.offset[i + 1], 0.0f);
            ASSERT_NEAR(sum, 1.0f, 1e-5f) << "target pixel " << i;
            ASSERT_GE(taps.first[i], 0);
            ASSERT_LE(taps.first[i] + taps.Count(i), s);
        }
    }
}

TEST(AreaResampler, AveragesTheCoveredArea) {
    // 4 x 2 to 2 x 1: each target pixel is the mean of a 2 x 2 block.
    Bitmap source(4, 2, Bitmap::Format::Rgb24);
    // Bytes are in B, G, R order, four pixels a row, while the expected Rgb values below start
    // with red.
    const uint8_t rows[2][12] = {{0, 0, 0, 100, 10, 1, 200, 20, 2, 255, 255, 255},
                                 {50, 5, 0, 50, 5, 3, 0, 0, 0, 1, 1, 1}};
    std::memcpy(source.Row(0), rows[0], 12);
    std::memcpy(source.Row(1), rows[1], 12);
    Bitmap target = Resample(source, 2, 1);
    EXPECT_EQ(target.PixelAt(0, 0), (Rgb{1, 5, 50}));     // b (0+100+50+50)/4 = 50, g 20/4, r 4/4
    EXPECT_EQ(target.PixelAt(1, 0), (Rgb{65, 69, 114}));  // b 456/4, g 276/4, r 258/4 = 64.5 rounds up
}

TEST(AreaResampler, KeepsSizeAndFlatColoursAndDoublesExactly) {
    Bitmap picture = test::CoordinatePicture(37, 23);
    Bitmap same = Resample(picture, 37, 23, 16);
    EXPECT_EQ(0, std::memcmp(same.Data(), picture.Data(), picture.DataSize())) << "same size is a plain copy";

    Bitmap doubled = Resample(picture, 74, 46, 5);
    // At exactly twice the size each target pixel lies within one source pixel, so nothing is
    // blended and halving the coordinates finds its source.
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 74; ++x) ASSERT_EQ(doubled.PixelAt(x, y), picture.PixelAt(x / 2, y / 2)) << x << "," << y;

    const Rgb flat{12, 200, 77};
    // The weights are floats whose sum may be slightly off 1, and that error must not move a flat
    // colour by even one level.
    for (auto [w, h, tw, th] : {std::array{6028, 9, 1920, 3}, {5, 5, 800, 600}, {1, 1, 3, 2}, {97, 61, 13, 11}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " -> " << tw << "x" << th);
        Bitmap out = Resample(test::FlatPicture(w, h, flat), tw, th, 16);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) ASSERT_EQ(out.PixelAt(x, y), flat);
    }
}

// Rows read where they lie: the resampler names the first row it still reads, and rows before it are
// overwritten at once (as the decoder's ring reuses their slots) without changing a pixel.
TEST(AreaResampler, ReadsRowsInPlaceNoFurtherBackThanItSays) {
    Bitmap picture = test::CoordinatePicture(61, 97);
    for (auto [tw, th, batch] : {std::array{13, 11, 16}, {61, 97, 1}, {150, 200, 7}, {20, 3, 5}}) {
        SCOPED_TRACE(testing::Message() << tw << "x" << th << " in batches of " << batch);
        Bitmap expected = Resample(picture, tw, th, batch);
        Bitmap target(tw, th, Bitmap::Format::Rgb24);
        AreaResampler resampler(61, 97, tw, th, [&](int y, const uint8_t* bgr) {
            std::memcpy(target.Row(y), bgr, static_cast<size_t>(tw) * 3);
        });
        Bitmap rows = picture;  // every row in its own slot
        // The ring has as many slots as the picture has rows, so no slot is reused and the
        // overwriting below is the only thing that destroys a row.
        RowRing ring{rows.Data(), rows.Stride(), rows.Height()};
        int overwritten = 0;
        for (int y = 0; y < 97; y += batch) {
            const int lastY = std::min(y + batch, 97) - 1;
            const int stillRead = resampler.SourceRowsDone(lastY, ring);
            // The first row still needed never moves back. It lies at most SourceRowsKept() rows
            // behind the end of the batch, and lastY + 1 means that no supplied row is needed any
            // more.
            ASSERT_GE(stillRead, overwritten);
            ASSERT_GE(stillRead, lastY + 1 - resampler.SourceRowsKept());
            ASSERT_LE(stillRead, lastY + 1);
            // Filling released rows with 0xEE makes a late read show up as wrong pixels in the
            // final comparison.
            for (; overwritten < stillRead; ++overwritten) std::memset(rows.Row(overwritten), 0xEE, rows.Stride());
        }
        EXPECT_EQ(resampler.TargetRowsDone(), th);
        EXPECT_EQ(std::memcmp(target.Data(), expected.Data(), expected.DataSize()), 0);
    }
}

}  // namespace
}  // namespace vek
