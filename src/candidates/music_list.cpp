/*
 * Keeps the music paths in order with one selected position, leaving bounds checks and selection
 * moves to list_rows. Delete and Exchange check their indexes before changing anything, so a bad
 * index throws with the list and selection unchanged.
 */
#include "candidates/music_list.h"

#include <utility>

#include "candidates/list_rows.h"

namespace vek {

const std::string& TMusicList::Entry(int index) const {
    list_rows::CheckIndex(index, Count());
    return entries_[static_cast<size_t>(index)];
}

void TMusicList::Select(int index) {
    current_ = list_rows::SelectionFor(index, Count());
}

void TMusicList::Add(const std::string& path) {
    entries_.push_back(path);
}

void TMusicList::Delete(int index) {
    list_rows::CheckIndex(index, Count());
    entries_.erase(entries_.begin() + index);
    current_ = list_rows::SelectionAfterDelete(current_, index);
}

void TMusicList::Exchange(int i, int j) {
    list_rows::CheckIndex(i, Count());
    list_rows::CheckIndex(j, Count());
    std::swap(entries_[static_cast<size_t>(i)], entries_[static_cast<size_t>(j)]);
    // With row 1 selected, exchanging 1 and 3 selects 3, so the same path stays selected.
    current_ = list_rows::SelectionAfterExchange(current_, i, j);
}

void TMusicList::Clear() {
    entries_.clear();
    current_ = -1;
}

void TMusicList::Assign(const std::vector<std::string>& entries) {
    entries_ = entries;
    current_ = -1;
}

}  // namespace vek
