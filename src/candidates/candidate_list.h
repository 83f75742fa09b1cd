#pragma once
// The wallpaper candidates: the stored lines (path followed at once by the mode digit), the parallel
// list of paths that the user sees and that lookups search, and the current position. Every change is
// applied to both lists at the same index, so they never fall out of step.
#include <optional>
#include <string>
#include <vector>

#include "compose/display_mode.h"

namespace vek {

struct TCandidateEntry {
    std::string Path;
    TDisplayMode Mode = TDisplayMode::Centred;

    std::string Line() const { return Path + ModeDigit(Mode); }
    // The mode is the last character, the path everything before it, never trimmed. nullopt when the
    // line is empty or its last character is not a mode digit.
    static std::optional<TCandidateEntry> FromLine(const std::string& line);
};

class TCandidateList {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& Paths() const { return paths_; }

    // These throw the list index error (VekError) for an index outside the list.
    const std::string& Line(int index) const;
    const std::string& Path(int index) const;
    TDisplayMode Mode(int index) const;
    TCandidateEntry Entry(int index) const;

    // -1 when nothing is selected.
    int Current() const { return current_; }
    void Select(int index);

    void Add(const TCandidateEntry& entry);
    void Delete(int index);
    void Exchange(int i, int j);
    void Clear();
    void SetMode(int index, TDisplayMode mode);
    // Replaces the whole list (the selection is cleared); throws VekError when a line has no mode digit.
    void Assign(const std::vector<std::string>& lines);

    // The first entry whose path equals `path` without regard to case, or -1.
    int Find(const std::string& path, unsigned codePage) const;

private:
    std::vector<std::string> lines_;
    std::vector<std::string> paths_;
    int current_ = -1;
};

}  // namespace vek
