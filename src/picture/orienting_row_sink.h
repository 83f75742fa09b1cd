#pragma once
// Turns a picture the right way up on its way to a sink, as its orientation (PictureLayout) says.
// A picture as stored passes straight through, and so does a turned one to a sink that turns what it
// makes itself. Otherwise a turned or mirrored one is gathered, as its rows arrive, in its shown form
// (only the part the sink asks for) and handed on by Finish: the first row shown may be the last one
// stored.
#include <memory>

#include "picture/orientation.h"
#include "picture/picture_rows.h"

namespace vek {

class OrientingRowSink : public PictureRowSink {
public:
    explicit OrientingRowSink(PictureRowSink& downstream) : downstream_(downstream) {}

    RowWindow Begin(const PictureLayout& layout) override;
    void SetColumns(int firstColumn, int columns) override;
    uint8_t* RowTarget(int y) override;
    void RowsDone(int firstY, int count) override;
    int RowsReadInPlace() const override;
    int RowsDoneInPlace(int firstY, int count, const RowRing& ring) override;

    // Hands the gathered rows on (rows never delivered are black); nothing for a picture as stored.
    void Finish();

private:
    bool Turning() const { return orientation_.value != 1; }
    // Stored row y, of the columns SetColumns gave, into its place in the shown window.
    void Gather(int y, const uint8_t* row);

    PictureRowSink& downstream_;
    Orientation orientation_;
    int storedWidth_ = 0, storedHeight_ = 0;
    size_t bytesPerPixel_ = 3;
    RowWindow shown_;         // what the sink asked for, in shown rows and columns
    RowWindow storedWindow_;  // the stored rows and columns that land in it
    int firstColumn_ = 0;     // of the stored rows as they arrive
    int columns_ = 0;
    std::unique_ptr<uint8_t[]> arriving_;  // a batch of stored rows, row y in slot y % kMaxRowBatch
    std::unique_ptr<uint8_t[]> gathered_;  // the shown window, row y in slot y % its height
    size_t gatheredRowBytes_ = 0;
    bool anyRows_ = false;
};

}  // namespace vek
