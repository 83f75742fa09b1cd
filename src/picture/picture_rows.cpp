/*
 * Copies finished rows into memory the sink hands out, then reports them, whether they come from a
 * whole bitmap or a producer's ring.
 */
#include "picture/picture_rows.h"

#include <algorithm>
#include <cstring>

namespace vek {

// The whole batch's targets are taken before RowsDone, so count must not pass kMaxRowBatch. The
// row after the batch is returned because the copies leave no slot in use.
int PictureRowSink::RowsDoneInPlace(int firstY, int count, const RowRing& ring) {
    for (int y = firstY; y < firstY + count; ++y) std::memcpy(RowTarget(y), ring.Row(y), ring.rowBytes);
    RowsDone(firstY, count);
    return firstY + count;
}

void FeedBitmap(const Bitmap& picture, PictureRowSink& sink) {
    PictureLayout layout{picture.Width(), picture.Height(), picture.PixelFormat(), picture.Palette()};
    RowWindow window = sink.Begin(layout);
    // The sink may ask for more than exists: columns -5 to 900 of a 640-wide picture become 0 to
    // 640.
    window.firstRow = std::max(window.firstRow, 0);
    window.endRow = std::min(window.endRow, picture.Height());
    window.firstColumn = std::max(window.firstColumn, 0);
    window.endColumn = std::min(window.endColumn, picture.Width());
    if (window.Empty()) return;
    int columns = window.endColumn - window.firstColumn;
    sink.SetColumns(window.firstColumn, columns);
    size_t offset = static_cast<size_t>(window.firstColumn) * picture.BytesPerPixel();
    size_t bytes = static_cast<size_t>(columns) * picture.BytesPerPixel();
    for (int y = window.firstRow; y < window.endRow; ++y) {
        std::memcpy(sink.RowTarget(y), picture.Row(y) + offset, bytes);
        sink.RowsDone(y, 1);
    }
}

}  // namespace vek
