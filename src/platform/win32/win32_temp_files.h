#pragma once
// Our temporary files: a file is written beside its target under a name that says whose it is
// ("BMP_List.DAT.~vek000001A4-0001.tmp": the target, then the writer's process id and a count),
// then put in place of the target. A write cut short by a kill leaves such a file behind; the next
// start removes those whose writer has ended, and nothing else.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {

// A new, empty file of ours beside `path`, opened for writing; its name is returned through `name`.
UniqueFileHandle CreateTempBeside(const std::string& path, std::string& name);

// A second name of ours for the existing file `path`, beside it (a hard link); "" when `path` is
// missing, smaller than `leastBytes`, read-only, a folder or held open by another program, or its
// file system has no such links.
std::string LinkTempBeside(const std::string& path, uint64_t leastBytes);

// The two halves of a safe replace. The first writes and flushes a new temporary file in the folder
// of `path` and returns its name ("" on failure, leaving nothing behind); the second puts it in
// place of `path` and removes it when that fails. A crash between them leaves `path` as it was.
std::string WriteTempBeside(const std::string& path, const std::string& bytes);
bool CommitTemp(const std::string& temp, const std::string& path);

// Removes one of our files on a thread of its own, for a large file whose freeing the caller need not
// wait for. A file that the end of the process cuts off is left for the next start to remove.
void RemoveInBackground(const std::string& path);
// Waits for the removals under way; the end of the program waits for them too.
void FinishBackgroundRemovals();

// The process id in the name of one of our temporary files; nullopt for any other name.
std::optional<DWORD> TempFileWriter(const std::string& fileName);
// Removes from `folder` (with its trailing backslash) our temporary files whose writer no longer
// runs. Files of other names, and ours whose writer still runs, are left alone.
void RemoveStaleTempFiles(const std::string& folder);
// The same for the temporary files of one target `path` alone.
void RemoveStaleTempFilesOf(const std::string& path);

}  // namespace vek::win32
