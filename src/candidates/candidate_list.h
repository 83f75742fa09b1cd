#pragma once
// The wallpaper candidates: the stored lines (path followed at once by the mode digit) and the current
// position. The lines are kept back to back in one text, each entry an offset into it, so a list of tens
// of thousands of entries costs about its file's size and one small record an entry, not several heap
// blocks each.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/display_mode.h"

namespace vek {

struct TCandidateEntry {
    std::string Path;
    TDisplayMode Mode = TDisplayMode::Centred;

    std::string Line() const { return Path + ModeDigit(Mode); }
    // The mode is the last character, the path everything before it, never trimmed. nullopt when the
    // line is empty or its last character is not a mode digit.
    static std::optional<TCandidateEntry> FromLine(std::string_view line);
    // Whether FromLine takes the line, without making the entry.
    static bool IsLine(std::string_view line) { return !line.empty() && ModeFromDigit(line.back()).has_value(); }
};

class TCandidateList {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    // Copies, for writing a file or filling a list box.
    std::vector<std::string> Lines() const;
    std::vector<std::string> Paths() const;

    // These throw the list index error (VekError) for an index outside the list.
    std::string Line(int index) const;
    std::string Path(int index) const;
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
    // Replaces the whole list with a list file's text as it stands, each line that is not empty an entry,
    // and clears the selection. When a line has no mode digit the list stays as it was and the line's
    // number (from 1) is returned; 0 when the text was taken.
    size_t TakeText(std::string text);

    // The first entry whose path equals `path` without regard to case, or -1.
    int Find(const std::string& path, unsigned codePage) const;

private:
    struct Row {
        uint32_t offset;  // in text_
        uint32_t length;  // of the line, its digit included (never 0)
    };
    // Adds a stored line; throws VekError when it has no mode digit.
    void AddLine(std::string_view line);
    std::string_view LineView(int index) const;
    std::string_view PathView(int index) const;

    std::string text_;
    std::vector<Row> rows_;
    size_t unused_ = 0;  // bytes of text_ outside every entry: line ends, deleted entries
    int current_ = -1;
};

}  // namespace vek
