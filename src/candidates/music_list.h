#pragma once
// The background music: bare paths of MIDI files and CD track files, no mode digit, with a current
// position (the selected row, -1 for none).
#include <string>
#include <vector>

namespace vek {

class TMusicList {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::string>& Entries() const { return entries_; }
    // Throws the list index error (VekError) for an index outside the list.
    const std::string& Entry(int index) const;

    int Current() const { return current_; }
    void Select(int index);

    void Add(const std::string& path);
    void Delete(int index);
    void Exchange(int i, int j);
    void Clear();
    void Assign(const std::vector<std::string>& entries);  // the selection is cleared

private:
    std::vector<std::string> entries_;
    int current_ = -1;
};

}  // namespace vek
