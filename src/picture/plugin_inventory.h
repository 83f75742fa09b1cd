#pragma once
// The inventory of installed Susie plug-ins: the list of ".spi" files in the Windows, system and
// program folders (kept in "SPI.DAT"), the settings' plug-in flags computed from it, and the filter of
// the picture open dialogs built from the flags.
#include <string>
#include <vector>

#include "picture/picture_formats.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "settings/settings.h"

namespace vek {

inline constexpr char kPluginListFile[] = "SPI.DAT";

class PluginInventory {
public:
    PluginInventory(TSettings& settings, FileSystem& files, CodePage& codePage)
        : settings_(settings), files_(files), codePage_(codePage) {}

    // The formats beyond the loader's table, told of every new list; their extensions join the
    // filter. None by default.
    void UseFormats(PictureFormats* formats) { formats_ = formats; }
    PictureFormats* Formats() const { return formats_; }

    // Full paths of the plug-in files found (ANSI), in the order of the scan.
    std::vector<std::string> PluginList;
    // The open dialogs' filter: pairs of description and patterns, all separated by "|" (UTF-8).
    std::string PictureFilter;

    // What the scan button does: ScanPlugins, then UpdatePluginFlags, then BuildPictureFilter.
    void Rescan();

    // Lists the ".spi" files of the Windows folder, then the system folder, then the program folder,
    // every attribute included, and replaces "SPI.DAT" in the program folder with the list. Throws
    // VekError when "SPI.DAT" cannot be written; the list stays as scanned.
    void ScanPlugins();
    // Recomputes the settings' plug-in flags from the list's file names.
    void UpdatePluginFlags();
    // Recomputes PictureFilter from the settings' plug-in flags.
    void BuildPictureFilter();
    // The filter the picture open dialog shows: PictureFilter, with what plug-ins and the system read
    // beyond its pieces offered as one more piece before the last. The formats are asked only here, so
    // a start that opens no dialog never asks them.
    const std::string& OpenDialogFilter() const;
    // Reads the list back from "SPI.DAT" (empty when the file is missing).
    void ReadPluginList();
    // What the page shows is read beyond the loader's table (ANSI): each declaring plug-in's file name
    // with its patterns, then each of the system's formats. Empty without formats.
    std::vector<std::string> FormatRows() const;

private:
    // "|その他の画像(*.PNG;...)|*.PNG;..." for the extensions not `offered` yet; empty for none.
    std::string OtherPicturesPiece(const std::vector<std::string>& offered) const;

    TSettings& settings_;
    FileSystem& files_;
    CodePage& codePage_;
    PictureFormats* formats_ = nullptr;
    std::vector<std::string> offered_;      // the extensions PictureFilter's pieces take
    mutable std::string openDialogFilter_;  // what OpenDialogFilter gave last
};

// The ".spi" files of the Windows folder, then the system folder, then the program folder.
std::vector<std::string> ListInstalledPlugins(FileSystem& files, const CodePage& codePage);

// Length of UTF-8 text in bytes of the Shift-JIS code page: one for ASCII and half-width katakana,
// two for every other character.
size_t ShiftJisLength(const std::string& utf8);

}  // namespace vek
