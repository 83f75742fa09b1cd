#pragma once
// The start-up rebuild of a candidate list from the pictures in its candidates' folders.
#include <array>
#include <string>

#include "candidates/candidate_list.h"
#include "picture/picture_formats.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "settings/settings.h"

namespace vek {

// At most this many folders are scanned when every candidate's folder is.
inline constexpr int kMaxRefreshFolders = 10;

// Appends folder + name + modeDigit, upper-cased, when the name's extension is a picture format we
// read: the plug-in formats only when their flag is set, JPEG and BMP always, and any extension beyond
// those that an installed plug-in or the system reads (`formats`, when given). True when appended.
bool AddFolderPicture(TCandidateList& list,
                      const std::string& name,
                      const std::string& folder,
                      char modeDigit,
                      const std::array<bool, 8>& pluginFlags,
                      unsigned codePage,
                      PictureFormats* formats = nullptr);

// Rebuilds `list` from the folder of its first candidate (or, with UniFolder, of every candidate, up
// to ten folders), each picture with its folder's mode digit, and rewrites `listFile` with it. The old
// file is kept as ".bak", never over an existing ".bak". An empty list without UniFolder is left
// alone. When the list file or its backup cannot be written, `list` and the list file stay as they
// were and a VekError names the file.
void RefreshFolderCandidates(TCandidateList& list,
                             const std::string& listFile,
                             const TSettings& settings,
                             FileSystem& files,
                             const CodePage& codePage,
                             PictureFormats* formats = nullptr);

}  // namespace vek
