/*
 * Reads, writes, copies and deletes the list files, and picks the one the active list comes from.
 * File contents pass through two helpers that turn a refused read or write into a VekError showing
 * the path in UTF-8, so a caller that gets control back can count on success. Loading fetches the
 * whole file before the list is touched.
 */
#include "candidates/list_files.h"

#include <utility>

#include "base/ansi_text.h"
#include "base/errors.h"

namespace vek {

namespace {

// Indexed by day index minus one, so the order must stay Sunday to Saturday.
const char* const kDayFiles[] = {"Sun_List.Dat", "Mon_List.Dat", "Tue_List.Dat", "Wed_List.Dat",
                                 "Thu_List.Dat", "Fri_List.Dat", "Sat_List.Dat"};

std::string ReadBytes(FileSystem& files, const CodePage& codePage, const std::string& path) {
    auto bytes = files.ReadWhole(path);
    if (!bytes) throw VekError(FillTemplate("%s を読み込めません。", {codePage.AnsiToUtf8(path)}));
    return *bytes;
}

std::vector<std::string> ReadLines(FileSystem& files, const CodePage& codePage, const std::string& path) {
    return SplitLines(ReadBytes(files, codePage, path));
}

void WriteBytes(FileSystem& files, const CodePage& codePage, const std::string& path, const std::string& bytes) {
    if (!files.ReplaceContents(path, bytes))
        throw VekError(FillTemplate("%s に書き込めません", {codePage.AnsiToUtf8(path)}));
}

}  // namespace

int TodayIndex(const LocalTime& now) {
    // Weekday 0 (Sunday) becomes 1, which leaves 0 free for the general list.
    return now.weekday + 1;
}

bool IsWeekday(int dayIndex) {
    return dayIndex >= 1 && dayIndex <= 7;
}

std::string DayListFile(int dayIndex) {
    // The range check must come before the subtraction: 0, or the day selector's initial -1, would
    // index before the table.
    return IsWeekday(dayIndex) ? kDayFiles[dayIndex - 1] : kGeneralListFile;
}

ActiveListChoice ChooseActiveList(bool useWeekList,
                                  const LocalTime& now,
                                  const std::string& folder,
                                  FileSystem& files) {
    if (useWeekList) {
        int today = TodayIndex(now);
        std::string path = folder + DayListFile(today);
        // The day goes out only together with its own file; without that file the general path and
        // kGeneralDay are returned as a pair.
        if (files.Exists(path)) return {path, today};
    }
    return {folder + kGeneralListFile, kGeneralDay};
}

void LoadCandidateList(TCandidateList& list, FileSystem& files, const CodePage& codePage, const std::string& path) {
    // Editors often leave an empty line at the end: it carries no entry. The line number reported
    // stays the file's own.
    if (size_t bad = list.TakeText(ReadBytes(files, codePage, path)))
        throw VekError(FillTemplate("%s の %s 行目に表示方法の数字 (0～7) がありません。",
                                    {codePage.AnsiToUtf8(path), std::to_string(bad)}));
}

void LoadMusicList(TMusicList& list, FileSystem& files, const CodePage& codePage, const std::string& path) {
    // Tested first because ReadLines throws for a missing file; one that exists but cannot be read
    // still throws, before the list changes.
    if (!files.Exists(path)) {
        list.Clear();
        return;
    }
    std::vector<std::string> entries;
    for (std::string& line : ReadLines(files, codePage, path))
        if (!line.empty()) entries.push_back(std::move(line));
    list.Assign(entries);
}

void WriteListFile(FileSystem& files,
                   const CodePage& codePage,
                   const std::string& path,
                   const std::vector<std::string>& lines) {
    WriteBytes(files, codePage, path, JoinLines(lines));
}

void CopyListFile(FileSystem& files, const CodePage& codePage, const std::string& from, const std::string& to) {
    // The read finishes before the write starts, so an unreadable source leaves `to` untouched.
    WriteBytes(files, codePage, to, ReadBytes(files, codePage, from));
}

std::string BackupListName(const std::string& listFile, unsigned codePage) {
    std::string ext = ExtractFileExt(listFile, codePage);
    // The extension's length includes its dot: 12 characters less 4 leave "BMP_List". Files
    // differing only in extension share one backup name.
    return listFile.substr(0, listFile.size() - ext.size()) + ".bak";
}

void DeleteListFile(FileSystem& files, const CodePage& codePage, const std::string& path) {
    // A file already absent counts as deleted.
    if (files.Exists(path) && !files.Remove(path))
        throw VekError(FillTemplate("%s を削除できません", {codePage.AnsiToUtf8(path)}));
}

}  // namespace vek
