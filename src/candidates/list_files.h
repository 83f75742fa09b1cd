#pragma once
// The list files in the program folder: ANSI text, one entry per line, every line ended by CR LF, no
// header. Candidate files hold candidate lines; the music file holds bare paths.
#include <string>
#include <vector>

#include "candidates/candidate_list.h"
#include "candidates/music_list.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace vek {

// The general list. The weekday page once named it "BMP_List.Dat"; one spelling everywhere makes
// both reach the same file even where names are case-sensitive.
inline constexpr char kGeneralListFile[] = "BMP_List.DAT";
inline constexpr char kMusicListFile[] = "BGM_List.DAT";

// Day indexes: 0 the general list, 1 to 7 Sunday to Saturday.
inline constexpr int kGeneralDay = 0;
int TodayIndex(const LocalTime& now);
bool IsWeekday(int dayIndex);
// The file name of a day index; anything outside 1 to 7 gives the general list.
std::string DayListFile(int dayIndex);

// The file the active list comes from: today's file when weekday lists are in use and it exists,
// else the general list. The changer, its list window and the screen saver all choose this way.
struct ActiveListChoice {
    std::string path;
    int dayIndex = kGeneralDay;  // the day whose file was taken; 0 for the general list
};
ActiveListChoice ChooseActiveList(bool useWeekList, const LocalTime& now, const std::string& folder, FileSystem& files);

// Read a list file and replace the list with it; empty lines carry no entry. On any error the list keeps its content
// and a VekError names the file (and the line, for a line without its mode digit).
void LoadCandidateList(TCandidateList& list, FileSystem& files, const CodePage& codePage, const std::string& path);
// Empty lines are skipped here too. A music list that does not exist yet is empty: the file is first written by the
// list window's OK.
void LoadMusicList(TMusicList& list, FileSystem& files, const CodePage& codePage, const std::string& path);

// Replaces the file safely (a temporary file beside it first), so a failed write leaves the old list.
// An empty list gives an empty file. Throws VekError naming the file when the write is refused.
void WriteListFile(FileSystem& files,
                   const CodePage& codePage,
                   const std::string& path,
                   const std::vector<std::string>& lines);
// Copies a list file byte for byte, replacing `to` safely; VekError names the file that could not be
// read or written.
void CopyListFile(FileSystem& files, const CodePage& codePage, const std::string& from, const std::string& to);
// The backup beside a list file: "BMP_List.DAT" has "BMP_List.bak".
std::string BackupListName(const std::string& listFile, unsigned codePage);
// Deletes the file if it exists; throws VekError naming it when the delete is refused.
void DeleteListFile(FileSystem& files, const CodePage& codePage, const std::string& path);

}  // namespace vek
