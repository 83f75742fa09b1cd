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
    int orientation = 1;       // how the rows are to be turned to show the picture (picture/orientation.h)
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

// Rows kept in a ring of slots: row y in slot y % rows.
struct RowRing {
    const uint8_t* base = nullptr;
    size_t rowBytes = 0;
    int rows = 0;
    const uint8_t* Row(int y) const { return base + static_cast<size_t>(y % rows) * rowBytes; }
};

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

    // A producer that keeps the rows in a ring of its own may leave them there instead of copying them
    // into RowTarget. A sink that reads them in place says how many of the rows reported done it may go
    // on reading; -1 (the default): it reads rows only where RowTarget put them.
    virtual int RowsReadInPlace() const { return -1; }
    // Rows [firstY, firstY + count) lie in `ring`, and so do the rows before them that the sink said
    // it may still read. Returns the first row it reads from now on: the slots of the rows before it
    // may be written again. By default the rows are copied into RowTarget.
    virtual int RowsDoneInPlace(int firstY, int count, const RowRing& ring);

    // Whether the sink takes the rows of a picture whose layout says it is turned (orientation) as they
    // are stored, and turns what it makes of them itself; by default it wants them turned first.
    virtual bool TurnsItself(const PictureLayout& layout) const {
        (void)layout;
        return false;
    }

    // A JPEG's decoder may leave the colour conversion to the sink: each row then comes as three
    // planes, luma, blue and red chroma, YccPlaneBytes(columns) apart in the room RowTarget gives.
    // It asks once, after Begin and before SetColumns, and only when it will hand the window's rows
    // whole; a sink that says yes takes every row so.
    virtual bool TakesYccPlanes() { return false; }
};

// The decoder writes whole blocks of eight samples, also past the last column.
inline size_t YccPlaneBytes(int columns) {
    return (static_cast<size_t>(columns) + 7) / 8 * 8;
}

// Hands a whole bitmap to a sink (pictures that were not decoded row by row).
void FeedBitmap(const Bitmap& picture, PictureRowSink& sink);

}  // namespace vek
