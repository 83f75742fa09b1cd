#pragma once
// Pictures reach composition row by row, top-down, so that a large photo is never held whole when
// only part of it, or a scaled copy of it, reaches the wallpaper.
#include <cstdint>
#include <vector>

#include "base/bitmap.h"

namespace vek {

struct PictureLayout {
    int width = 0;
    int height = 0;
    Bitmap::Format format = Bitmap::Format::Rgb24;
    std::vector<Rgb> palette;  // Indexed8 only
};

// The part of the picture that reaches the result: rows [firstRow, endRow), columns
// [firstColumn, endColumn). An empty window asks for no rows at all.
struct RowWindow {
    int firstRow = 0;
    int endRow = 0;
    int firstColumn = 0;
    int endColumn = 0;
    bool Empty() const { return endRow <= firstRow || endColumn <= firstColumn; }
};

// A producer asks for at most this many rows at once before reporting them done.
inline constexpr int kMaxRowBatch = 16;

class PictureRowSink {
public:
    virtual ~PictureRowSink() = default;
    // Called once, before any row.
    virtual RowWindow Begin(const PictureLayout& layout) = 0;
    // The columns every row will hold, [firstColumn, firstColumn + columns): at least the window's.
    virtual void SetColumns(int firstColumn, int columns) = 0;
    // Room for row y (within the window): `columns` pixels in the picture's format. Rows are asked
    // for in order, at most kMaxRowBatch ahead of the last one reported done.
    virtual uint8_t* RowTarget(int y) = 0;
    // Rows [firstY, firstY + count) have been written.
    virtual void RowsDone(int firstY, int count) = 0;
};

// Hands a whole bitmap to a sink (pictures that were not decoded row by row).
void FeedBitmap(const Bitmap& picture, PictureRowSink& sink);

}  // namespace vek
