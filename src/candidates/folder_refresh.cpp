#include "candidates/folder_refresh.h"

#include <utility>
#include <vector>

#include "candidates/list_files.h"
#include "base/ansi_text.h"
#include "base/errors.h"

namespace vek {

namespace {

struct ExtensionRule {
    const char* extension;
    int flag;  // index into PluginFlags, or -1 for formats we always read
};

// Tested in this order; the first match decides.
constexpr ExtensionRule kRules[] = {
    {".GIF", kPluginGif},  {".MAG", kPluginMag}, {".PI", kPluginPi}, {".PIC", kPluginPic}, {".PIC2", kPluginPic2},
    {".TIF", kPluginTiff}, {".Q4", kPluginXld4}, {".JPG", -1},       {".JPEG", -1},        {".BMP", -1},
};

struct Folder {
    std::string path;  // with its trailing backslash
    char modeDigit;
};

Folder FolderOf(const std::string& line, unsigned codePage) {
    std::string path = line.substr(0, line.size() - 1);
    size_t slash = LastBackslash(path, codePage);
    return {slash == std::string::npos ? std::string() : path.substr(0, slash + 1), line.back()};
}

// Adds the accepted pictures of one folder; false when the folder could not be listed at all. A
// listing error later on ends this folder and keeps what was listed before it.
bool AddFolderPictures(TCandidateList& list,
                       const Folder& folder,
                       const TSettings& settings,
                       FileSystem& files,
                       unsigned codePage,
                       PictureFormats* formats) {
    DirListing listing = files.ListFolder(folder.path + "*.*");
    for (const DirEntry& entry : listing.entries)
        AddFolderPicture(list, entry.name, folder.path, folder.modeDigit, settings.PluginFlags, codePage, formats);
    return !listing.failed || !listing.entries.empty();
}

// Keeps the old list as ".bak" (never over an existing one), then writes the rebuilt list safely. On
// any failure the list file is as it was, a backup made for it is removed again, and the VekError
// names the file that could not be read or written.
void ReplaceKeepingBackup(FileSystem& files,
                          const CodePage& codePage,
                          const std::string& listFile,
                          const std::vector<std::string>& lines) {
    const std::string backup = BackupListName(listFile, codePage.Number());
    bool madeBackup = false;
    if (files.Exists(listFile) && !files.Exists(backup)) {
        CopyListFile(files, codePage, listFile, backup);
        madeBackup = true;
    }
    try {
        WriteListFile(files, codePage, listFile, lines);
    } catch (const VekError&) {
        if (madeBackup) files.Remove(backup);
        throw;
    }
}

}  // namespace

bool AddFolderPicture(TCandidateList& list,
                      const std::string& name,
                      const std::string& folder,
                      char modeDigit,
                      const std::array<bool, 8>& pluginFlags,
                      unsigned codePage,
                      PictureFormats* formats) {
    std::string extension = UpperAnsi(ExtractFileExt(name, codePage), codePage);
    // The table's formats follow their flags; the rest are taken when a plug-in or the system reads them.
    auto accepted = [&] {
        for (const ExtensionRule& rule : kRules) {
            if (extension == rule.extension) return rule.flag < 0 || pluginFlags[static_cast<size_t>(rule.flag)];
        }
        return formats && !extension.empty() && formats->PluginOrSystemReads(extension);
    };
    if (!accepted()) return false;
    auto entry = TCandidateEntry::FromLine(UpperAnsi(folder + name, codePage) + modeDigit);
    if (!entry) return false;
    list.Add(*entry);
    return true;
}

void RefreshFolderCandidates(TCandidateList& list,
                             const std::string& listFile,
                             const TSettings& settings,
                             FileSystem& files,
                             const CodePage& codePage,
                             PictureFormats* formats) {
    unsigned cp = codePage.Number();
    std::vector<Folder> folders;
    if (settings.UniFolder) {
        for (const std::string& line : list.Lines()) {
            Folder folder = FolderOf(line, cp);
            bool known = false;
            for (const Folder& f : folders) known = known || f.path == folder.path;
            if (known) continue;
            if (static_cast<int>(folders.size()) == kMaxRefreshFolders) break;
            folders.push_back(std::move(folder));
        }
    } else {
        if (list.Empty()) return;
        folders.push_back(FolderOf(list.Line(0), cp));
    }
    TCandidateList rebuilt;
    bool anyListed = folders.empty();
    for (const Folder& folder : folders)
        anyListed = AddFolderPictures(rebuilt, folder, settings, files, cp, formats) || anyListed;
    // When not one folder could be listed (a drive or a share that is gone), rebuilding would leave an
    // empty list where the user's candidates were: the list and its file stay as they are.
    if (!anyListed) return;
    ReplaceKeepingBackup(files, codePage, listFile, rebuilt.Lines());
    list = std::move(rebuilt);
}

}  // namespace vek
