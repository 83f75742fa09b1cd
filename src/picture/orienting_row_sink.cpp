#include "picture/orienting_row_sink.h"

#include <algorithm>
#include <cstring>

namespace vek {
namespace {

// Undoes an orientation: turning a quarter one way is undone by turning it the other; the rest undo
// themselves.
Orientation Inverse(Orientation orientation) {
    if (orientation.value == 6) return {8};
    if (orientation.value == 8) return {6};
    return orientation;
}

}  // namespace

RowWindow OrientingRowSink::Begin(const PictureLayout& layout) {
    // A sink that turns what it makes of the picture (a stretch, which makes far fewer pixels than the
    // picture has) gets the rows as stored.
    orientation_ = downstream_.TurnsItself(layout) ? Orientation{} : Orientation::Of(layout.orientation);
    if (!Turning()) return downstream_.Begin(layout);
    storedWidth_ = layout.width;
    storedHeight_ = layout.height;
    bytesPerPixel_ = layout.format == Bitmap::Format::Rgb24 ? 3 : 1;
    PictureLayout shown = layout;
    shown.width = orientation_.ShownWidth(layout.width, layout.height);
    shown.height = orientation_.ShownHeight(layout.width, layout.height);
    shown.orientation = 1;
    shown_ = downstream_.Begin(shown);
    shown_.firstRow = std::max(shown_.firstRow, 0);
    shown_.endRow = std::min(shown_.endRow, shown.height);
    shown_.firstColumn = std::max(shown_.firstColumn, 0);
    shown_.endColumn = std::min(shown_.endColumn, shown.width);
    if (shown_.Empty()) return {};
    // The stored rows and columns that land in the shown window: the rectangle its corners come from.
    const Orientation back = Inverse(orientation_);
    const Orientation::Point a = back.Shown(shown_.firstColumn, shown_.firstRow, shown.width, shown.height);
    const Orientation::Point b = back.Shown(shown_.endColumn - 1, shown_.endRow - 1, shown.width, shown.height);
    gatheredRowBytes_ = static_cast<size_t>(shown_.endColumn - shown_.firstColumn) * bytesPerPixel_;
    gathered_.reset(new uint8_t[gatheredRowBytes_ * static_cast<size_t>(shown_.endRow - shown_.firstRow)]());
    storedWindow_ = {std::min(a.y, b.y), std::max(a.y, b.y) + 1, std::min(a.x, b.x), std::max(a.x, b.x) + 1};
    return storedWindow_;
}

void OrientingRowSink::SetColumns(int firstColumn, int columns) {
    if (!Turning()) return downstream_.SetColumns(firstColumn, columns);
    firstColumn_ = firstColumn;
    columns_ = columns;
    arriving_.reset(new uint8_t[static_cast<size_t>(columns) * bytesPerPixel_ * kMaxRowBatch]);
}

uint8_t* OrientingRowSink::RowTarget(int y) {
    if (!Turning()) return downstream_.RowTarget(y);
    return arriving_.get() + static_cast<size_t>(y % kMaxRowBatch) * columns_ * bytesPerPixel_;
}

void OrientingRowSink::RowsDone(int firstY, int count) {
    if (!Turning()) return downstream_.RowsDone(firstY, count);
    for (int y = firstY; y < firstY + count; ++y) Gather(y, RowTarget(y));
}

void OrientingRowSink::Gather(int y, const uint8_t* row) {
    anyRows_ = true;
    // The stored columns of the shown window: each stored row is a run of shown pixels one step apart.
    const int x0 = std::max(storedWindow_.firstColumn, firstColumn_);
    const int x1 = std::min(storedWindow_.endColumn, firstColumn_ + columns_);
    if (x1 <= x0 || y < storedWindow_.firstRow || y >= storedWindow_.endRow) return;
    const Orientation::Point start = orientation_.Shown(x0, y, storedWidth_, storedHeight_);
    const Orientation::Point next = orientation_.Shown(x0 + 1, y, storedWidth_, storedHeight_);
    const ptrdiff_t step = (next.y - start.y) * static_cast<ptrdiff_t>(gatheredRowBytes_) +
                           (next.x - start.x) * static_cast<ptrdiff_t>(bytesPerPixel_);
    ptrdiff_t at = static_cast<ptrdiff_t>(static_cast<size_t>(start.y - shown_.firstRow) * gatheredRowBytes_ +
                                          static_cast<size_t>(start.x - shown_.firstColumn) * bytesPerPixel_);
    const uint8_t* from = row + static_cast<size_t>(x0 - firstColumn_) * bytesPerPixel_;
    uint8_t* to = gathered_.get();
    if (bytesPerPixel_ == 3) {
        for (int x = x0; x < x1; ++x, from += 3, at += step) std::memcpy(to + at, from, 3);
    } else {
        for (int x = x0; x < x1; ++x, ++from, at += step) to[at] = *from;
    }
}

int OrientingRowSink::RowsReadInPlace() const {
    // A turned picture's rows are gathered as they are reported, and never read again.
    return Turning() ? 0 : downstream_.RowsReadInPlace();
}

int OrientingRowSink::RowsDoneInPlace(int firstY, int count, const RowRing& ring) {
    if (!Turning()) return downstream_.RowsDoneInPlace(firstY, count, ring);
    for (int y = firstY; y < firstY + count; ++y) Gather(y, ring.Row(y));
    return firstY + count;
}

void OrientingRowSink::Finish() {
    if (!Turning() || !anyRows_ || shown_.Empty()) return;
    downstream_.SetColumns(shown_.firstColumn, shown_.endColumn - shown_.firstColumn);
    for (int y = shown_.firstRow; y < shown_.endRow; y += kMaxRowBatch) {
        const int count = std::min(kMaxRowBatch, shown_.endRow - y);
        for (int i = 0; i < count; ++i) {
            const size_t slot = static_cast<size_t>(y + i - shown_.firstRow);
            std::memcpy(downstream_.RowTarget(y + i), gathered_.get() + slot * gatheredRowBytes_, gatheredRowBytes_);
        }
        downstream_.RowsDone(y, count);
    }
    gathered_.reset();
}

}  // namespace vek
