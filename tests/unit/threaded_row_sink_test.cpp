#include "picture/threaded_row_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "base/errors.h"
#include "picture/jpeg_decoder.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

uint8_t RowByte(int y, int x) {
    return static_cast<uint8_t>(y * 7 + x);
}

// Keeps every row it is handed and checks the order rows are asked for and reported in. Optionally slow, so
// that the producer fills the ring and has to wait; optionally throws at one row.
class RecordingSink : public PictureRowSink {
public:
    RecordingSink(RowWindow window, int spin = 0) : window_(window), spin_(spin) {}
    RowWindow Begin(const PictureLayout& layout) override {
        layout_ = layout;
        done = window_.firstRow;
        return window_;
    }
    void SetColumns(int, int columns) override {
        rowBytes_ = static_cast<size_t>(columns) * (layout_.format == Bitmap::Format::Rgb24 ? 3 : 1);
        rows.assign(static_cast<size_t>(layout_.height), {});
    }
    uint8_t* RowTarget(int y) override {
        // A row asked for and not reported done may be asked for again.
        EXPECT_GE(y, done) << "a row once done is not asked for again";
        EXPECT_LE(y, done + kMaxRowBatch) << "at most a batch ahead";
        if (y == throwAt && throwBadAlloc) throw std::bad_alloc();
        rows[y].assign(rowBytes_, 0);
        return reinterpret_cast<uint8_t*>(rows[y].data());
    }
    void RowsDone(int firstY, int count) override {
        EXPECT_EQ(firstY, done);
        if (firstY <= throwAt && throwAt < firstY + count && !throwBadAlloc)
            throw VekError("stopped at " + std::to_string(throwAt));
        for (int i = 0; i < spin_ * count; ++i) spun_ = spun_ + 1;
        done = firstY + count;
    }

    std::vector<std::string> rows;
    int done = 0;
    int throwAt = -1;
    bool throwBadAlloc = false;

private:
    RowWindow window_;
    int spin_;
    volatile int spun_ = 0;
    PictureLayout layout_;
    size_t rowBytes_ = 0;
};

// Reads the rows where the producer left them and goes on reading the last `kept` of them, as a
// resampler does: every row it reads must still hold what was written. Slow, so that the ring fills.
class InPlaceSink : public PictureRowSink {
public:
    explicit InPlaceSink(int kept) : kept_(kept) {}
    RowWindow Begin(const PictureLayout& layout) override { return {0, layout.height, 0, layout.width}; }
    void SetColumns(int, int columns) override { rowBytes_ = static_cast<size_t>(columns) * 3; }
    uint8_t* RowTarget(int) override {
        ADD_FAILURE() << "rows are read in place";
        return nullptr;
    }
    void RowsDone(int, int) override { ADD_FAILURE() << "rows are read in place"; }
    int RowsReadInPlace() const override { return kept_; }
    int RowsDoneInPlace(int firstY, int count, const RowRing& ring) override {
        EXPECT_EQ(firstY, done);
        done = firstY + count;
        for (int y = std::max(done - kept_, 0); y < done; ++y) {
            for (int i = 0; i < 200; ++i) spun_ = spun_ + 1;
            for (size_t x = 0; x < rowBytes_; x += 29)
                if (ring.Row(y)[x] != RowByte(y, static_cast<int>(x))) ++damaged;
        }
        return std::max(done - kept_, 0);
    }

    int done = 0;
    int damaged = 0;

private:
    int kept_;
    size_t rowBytes_ = 0;
    volatile int spun_ = 0;
};

// Writes the window's rows as a decoder does, in batches of 1 to kMaxRowBatch rows.
void Produce(PictureRowSink& sink, int width, int height) {
    RowWindow window = sink.Begin({width, height, Bitmap::Format::Rgb24, {}});
    int columns = window.endColumn - window.firstColumn;
    sink.SetColumns(window.firstColumn, columns);
    uint8_t* targets[kMaxRowBatch];
    for (int y = window.firstRow, batch = 1; y < window.endRow; y += batch, batch = batch % kMaxRowBatch + 1) {
        batch = std::min(batch, window.endRow - y);
        for (int i = 0; i < batch; ++i) targets[i] = sink.RowTarget(y + i);
        for (int i = 0; i < batch; ++i)
            for (int x = 0; x < columns * 3; ++x) targets[i][x] = RowByte(y + i, x);
        sink.RowsDone(y, batch);
    }
}

TEST(ThreadedRowSink, HandsOnEveryRowInOrderWhateverTheRingAndThePace) {
    struct Case {
        int height, firstRow, endRow;
        int64_t minPixels;
        size_t ringBytes;
        int spin;
    };
    // Row bytes 300: a 1 KB ring holds the fewest rows (64), 4 MB more than the window.
    for (Case c :
         {Case{1000, 0, 1000, 0, 1024, 0}, Case{1000, 37, 900, 0, 1024, 2000}, Case{500, 3, 499, 0, 4 << 20, 500},
          Case{1000, 0, 1000, 1 << 30, 1024, 0}, Case{5, 0, 5, 0, 1024, 0}}) {
        SCOPED_TRACE(testing::Message() << "rows " << c.firstRow << "-" << c.endRow << " ring " << c.ringBytes
                                        << " spin " << c.spin << " min " << c.minPixels);
        RecordingSink downstream({c.firstRow, c.endRow, 0, 100}, c.spin);
        ThreadedRowSink threaded(downstream, c.minPixels, c.ringBytes);
        Produce(threaded, 100, c.height);
        threaded.Finish();
        ASSERT_EQ(downstream.done, c.endRow);
        for (int y = c.firstRow; y < c.endRow; ++y) {
            ASSERT_EQ(downstream.rows[y].size(), 300u) << y;
            for (int x = 0; x < 300; x += 37)
                ASSERT_EQ(static_cast<uint8_t>(downstream.rows[y][x]), RowByte(y, x)) << y;
        }
    }
}

TEST(ThreadedRowSink, TheRingKeepsTheRowsASinkReadsInPlace) {
    // 1 KB: the fewest rows the ring may have, so the producer catches up with the kept rows.
    for (int kept : {0, 1, 5, 70}) {
        SCOPED_TRACE(testing::Message() << kept << " rows kept");
        InPlaceSink downstream(kept);
        ThreadedRowSink threaded(downstream, 0, 1024);
        Produce(threaded, 100, 1500);
        threaded.Finish();
        EXPECT_EQ(downstream.done, 1500);
        EXPECT_EQ(downstream.damaged, 0);
    }
}

TEST(ThreadedRowSink, WhatTheDownstreamSinkThrowsReachesTheProducer) {
    for (bool badAlloc : {false, true}) {
        SCOPED_TRACE(badAlloc ? "bad_alloc" : "VekError");
        RecordingSink downstream({0, 2000, 0, 100});
        downstream.throwAt = 700;
        downstream.throwBadAlloc = badAlloc;
        ThreadedRowSink threaded(downstream, 0, 1024);
        try {
            Produce(threaded, 100, 2000);
            threaded.Finish();
            ADD_FAILURE() << "nothing thrown";
        } catch (const VekError& e) {
            EXPECT_FALSE(badAlloc);
            EXPECT_STREQ(e.what(), "stopped at 700");
        } catch (const std::bad_alloc&) {
            EXPECT_TRUE(badAlloc);
        }
        EXPECT_LE(downstream.done, 700);
    }
}

TEST(ThreadedRowSink, AProducerThatStopsEarlyLeavesWhatItReported) {
    RecordingSink downstream({0, 1000, 0, 100}, 200);
    {
        ThreadedRowSink threaded(downstream, 0, 1024);
        threaded.Begin({100, 1000, Bitmap::Format::Rgb24, {}});
        threaded.SetColumns(0, 100);
        for (int y = 0; y < 400; ++y) {
            std::memset(threaded.RowTarget(y), RowByte(y, 0), 300);
            threaded.RowsDone(y, 1);
        }
        threaded.RowTarget(400);  // asked for, never reported
        threaded.Finish();
        EXPECT_EQ(downstream.done, 400);
    }
    {
        // Dropped without Finish, as when the producer throws: the worker ends, whatever it had.
        RecordingSink dropped({0, 1000, 0, 100}, 200);
        ThreadedRowSink threaded(dropped, 0, 1024);
        threaded.Begin({100, 1000, Bitmap::Format::Rgb24, {}});
        threaded.SetColumns(0, 100);
        for (int y = 0; y < 300; ++y) {
            threaded.RowTarget(y);
            threaded.RowsDone(y, 1);
        }
    }
}

// What the decoder gives through the worker is what it gives directly, complete or cut, in both formats.
// Subsampled chroma, and chroma at full resolution, whose planes the worker converts: a size that is
// no multiple of the blocks' eight.
std::string JpegSampled(const Bitmap& picture, bool fullChroma) {
    return test::CompressJpeg(
        {picture.Width(), picture.Height(), 3, JCS_EXT_BGR, [&](int y) { return picture.Row(y); }},
        [&](jpeg_compress_struct& cinfo) {
            jpeg_set_quality(&cinfo, 90, TRUE);
            if (fullChroma) cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
        });
}

TEST(ThreadedRowSink, DecodedRowsAreTheSameThroughTheWorker) {
    for (bool fullChroma : {false, true}) {
        std::string jpeg = JpegSampled(test::CoordinatePicture(333, 517), fullChroma);
        for (bool paletted : {false, true}) {
            for (size_t cut : {jpeg.size(), jpeg.size() / 2}) {
                SCOPED_TRACE(testing::Message() << (fullChroma ? "4:4:4" : "4:2:0") << ", "
                                                << (paletted ? "paletted" : "24-bit") << ", " << cut << " bytes");
                std::string_view bytes(jpeg.data(), cut);
                RecordingSink direct({0, 517, 0, 333}), through({0, 517, 0, 333});
                JpegResult expected = DecodeJpeg(bytes, paletted, direct);
                ThreadedRowSink threaded(through, 0, 1024);
                JpegResult result = DecodeJpeg(bytes, paletted, threaded);
                threaded.Finish();
                EXPECT_EQ(result.outcome, expected.outcome);
                EXPECT_EQ(through.done, direct.done);
                EXPECT_TRUE(through.rows == direct.rows);
            }
        }
    }
}

}  // namespace
}  // namespace vek
