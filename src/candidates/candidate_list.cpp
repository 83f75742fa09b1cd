/*
 * Keeps candidates as text lines, each a path followed by one mode digit, with the bare paths in a
 * second vector at the same indexes. Whatever adds, removes or swaps a line does the same to its
 * path and adjusts the selection where positions change. Lines are parsed again whenever a mode or
 * an entry is asked for.
 */
#include "candidates/candidate_list.h"

#include <utility>

#include "candidates/list_rows.h"
#include "base/ansi_text.h"
#include "base/errors.h"

namespace vek {

std::optional<TCandidateEntry> TCandidateEntry::FromLine(const std::string& line) {
    if (line.empty()) return std::nullopt;
    auto mode = ModeFromDigit(line.back());
    if (!mode) return std::nullopt;
    // "C:\A.BMP3" gives the path "C:\A.BMP" and the mode of digit 3.
    return TCandidateEntry{line.substr(0, line.size() - 1), *mode};
}

const std::string& TCandidateList::Line(int index) const {
    list_rows::CheckIndex(index, Count());
    return lines_[static_cast<size_t>(index)];
}

const std::string& TCandidateList::Path(int index) const {
    list_rows::CheckIndex(index, Count());
    return paths_[static_cast<size_t>(index)];
}

TDisplayMode TCandidateList::Mode(int index) const {
    return Entry(index).Mode;
}

TCandidateEntry TCandidateList::Entry(int index) const {
    // Every stored line was checked on the way in, so it always parses.
    return *TCandidateEntry::FromLine(Line(index));
}

void TCandidateList::Select(int index) {
    current_ = list_rows::SelectionFor(index, Count());
}

void TCandidateList::Add(const TCandidateEntry& entry) {
    lines_.push_back(entry.Line());
    paths_.push_back(entry.Path);
}

void TCandidateList::Delete(int index) {
    list_rows::CheckIndex(index, Count());
    lines_.erase(lines_.begin() + index);
    paths_.erase(paths_.begin() + index);
    // Uses the index as it was before the erase, since current_ still refers to the old positions.
    current_ = list_rows::SelectionAfterDelete(current_, index);
}

void TCandidateList::Exchange(int i, int j) {
    list_rows::CheckIndex(i, Count());
    list_rows::CheckIndex(j, Count());
    std::swap(lines_[static_cast<size_t>(i)], lines_[static_cast<size_t>(j)]);
    std::swap(paths_[static_cast<size_t>(i)], paths_[static_cast<size_t>(j)]);
    current_ = list_rows::SelectionAfterExchange(current_, i, j);
}

void TCandidateList::Clear() {
    lines_.clear();
    paths_.clear();
    current_ = -1;
}

void TCandidateList::SetMode(int index, TDisplayMode mode) {
    list_rows::CheckIndex(index, Count());
    // The digit is the last byte of the line, so the path, and with it paths_, stays as it is.
    lines_[static_cast<size_t>(index)].back() = ModeDigit(mode);
}

void TCandidateList::Assign(const std::vector<std::string>& lines) {
    std::vector<std::string> paths;
    paths.reserve(lines.size());
    // All lines are parsed before any member changes, so a line without a mode digit throws and
    // leaves the old list and selection intact.
    for (const auto& line : lines) {
        auto entry = TCandidateEntry::FromLine(line);
        if (!entry) throw VekError("表示方法の数字がない候補があります。");
        paths.push_back(std::move(entry->Path));
    }
    lines_ = lines;
    paths_ = std::move(paths);
    current_ = -1;
}

int TCandidateList::Find(const std::string& path, unsigned codePage) const {
    // The first match wins when a path is listed twice. Searching paths_ avoids cutting the digit
    // off each line.
    for (size_t i = 0; i < paths_.size(); ++i)
        if (SameFileName(paths_[i], path, codePage)) return static_cast<int>(i);
    return -1;
}

}  // namespace vek
