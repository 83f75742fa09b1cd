/*
 * Holds the candidates as one block of text, text_, with a row of offset and length for each line,
 * a path followed by its mode digit. Reordering and deleting touch the rows and leave the bytes in
 * place; unused_ counts the bytes that no row covers, until Delete compacts the block. AddLine and
 * TakeText check each line's digit on entry, and the readers rely on that. The selection,
 * current_, is adjusted as rows move.
 */
#include "candidates/candidate_list.h"

#include <utility>

#include "candidates/list_rows.h"
#include "base/ansi_text.h"
#include "base/errors.h"
#include "platform/file_system.h"

namespace vek {

// The last character is the mode and the rest the path: "C:\A.BMP3" splits into "C:\A.BMP" and the
// mode for 3.
std::optional<TCandidateEntry> TCandidateEntry::FromLine(std::string_view line) {
    if (line.empty()) return std::nullopt;
    auto mode = ModeFromDigit(line.back());
    if (!mode) return std::nullopt;
    return TCandidateEntry{std::string(line.substr(0, line.size() - 1)), *mode};
}

namespace {

// Deleted entries' bytes are dropped once they are as many as the live ones.
constexpr size_t kCompactFrom = 4096;

}  // namespace

// The view points into text_, so it must not be kept across a change to the list.
std::string_view TCandidateList::LineView(int index) const {
    list_rows::CheckIndex(index, Count());
    const Row& row = rows_[static_cast<size_t>(index)];
    return std::string_view(text_).substr(row.offset, row.length);
}

std::string_view TCandidateList::PathView(int index) const {
    std::string_view line = LineView(index);
    return line.substr(0, line.size() - 1);
}

std::vector<std::string> TCandidateList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(rows_.size());
    for (int i = 0; i < Count(); ++i) lines.emplace_back(LineView(i));
    return lines;
}

std::vector<std::string> TCandidateList::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(rows_.size());
    for (int i = 0; i < Count(); ++i) paths.emplace_back(PathView(i));
    return paths;
}

std::string TCandidateList::Line(int index) const {
    return std::string(LineView(index));
}

std::string TCandidateList::Path(int index) const {
    return std::string(PathView(index));
}

TDisplayMode TCandidateList::Mode(int index) const {
    // Every stored line was checked on the way in, so its last character is a mode digit.
    return *ModeFromDigit(LineView(index).back());
}

TCandidateEntry TCandidateList::Entry(int index) const {
    return *TCandidateEntry::FromLine(LineView(index));
}

void TCandidateList::Select(int index) {
    current_ = list_rows::SelectionFor(index, Count());
}

void TCandidateList::Add(const TCandidateEntry& entry) {
    AddLine(entry.Line());
}

void TCandidateList::AddLine(std::string_view line) {
    if (!TCandidateEntry::IsLine(line)) throw VekError("表示方法の数字がない候補があります。");
    // The row is added before the text grows, because the old size is where the new line starts.
    // Offsets are 32-bit, which bounds the text to under 4 GiB.
    rows_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(line.size())});
    text_ += line;
}

void TCandidateList::Delete(int index) {
    list_rows::CheckIndex(index, Count());
    // The length has to be read before the row is erased.
    unused_ += rows_[static_cast<size_t>(index)].length;
    rows_.erase(rows_.begin() + index);
    current_ = list_rows::SelectionAfterDelete(current_, index);
    // With 10000 bytes of text, 5000 unused ones start a compaction and 4500 do not.
    if (unused_ >= kCompactFrom && unused_ * 2 >= text_.size()) {
        std::string kept;
        kept.reserve(text_.size() - unused_);
        // Copies in row order, so the text follows the list's order again. Each old offset is used
        // before it is overwritten.
        for (Row& row : rows_) {
            std::string_view line = std::string_view(text_).substr(row.offset, row.length);
            row.offset = static_cast<uint32_t>(kept.size());
            kept += line;
        }
        text_ = std::move(kept);
        unused_ = 0;
    }
}

void TCandidateList::Exchange(int i, int j) {
    list_rows::CheckIndex(i, Count());
    list_rows::CheckIndex(j, Count());
    std::swap(rows_[static_cast<size_t>(i)], rows_[static_cast<size_t>(j)]);
    current_ = list_rows::SelectionAfterExchange(current_, i, j);
}

void TCandidateList::Clear() {
    text_.clear();
    rows_.clear();
    unused_ = 0;
    current_ = -1;
}

void TCandidateList::SetMode(int index, TDisplayMode mode) {
    list_rows::CheckIndex(index, Count());
    const Row& row = rows_[static_cast<size_t>(index)];
    // Mode digits are one byte each, so the change is made in place and no offset moves.
    text_[row.offset + row.length - 1] = ModeDigit(mode);
}

void TCandidateList::Assign(const std::vector<std::string>& lines) {
    // Built aside first, so a bad line throws with this list still unchanged.
    TCandidateList assigned;
    for (const auto& line : lines) assigned.AddLine(line);
    *this = std::move(assigned);
}

// Returns 0 on success, or the number of the first bad line, counted from 1 with blank lines
// included. On a bad line the current list is kept.
size_t TCandidateList::TakeText(std::string text) {
    std::vector<Row> rows;
    size_t number = 0, bad = 0, used = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++number;
        if (bad || line.empty()) return;
        if (!TCandidateEntry::IsLine(line)) {
            bad = number;
            return;
        }
        // Works only on views into text itself. The stored offsets stay valid when the string is
        // moved, as pointers might not.
        rows.push_back({static_cast<uint32_t>(line.data() - text.data()), static_cast<uint32_t>(line.size())});
        used += line.size();
    });
    if (bad) return bad;
    // Line ends count as unused from the start: "A0\r\nB1\r\n" has 8 bytes, 4 of them used.
    unused_ = text.size() - used;
    text_ = std::move(text);
    rows_ = std::move(rows);
    current_ = -1;
    return 0;
}

// Searches from the top, so the first of several equal paths wins; -1 means none.
int TCandidateList::Find(const std::string& path, unsigned codePage) const {
    for (int i = 0; i < Count(); ++i)
        if (SameFileName(PathView(i), path, codePage)) return i;
    return -1;
}

}  // namespace vek
