#include "picture/plugin_inventory.h"

#include <algorithm>
#include <cstring>

#include "base/ansi_text.h"
#include "base/errors.h"
#include "picture/vekall.h"

namespace vek {
namespace {

// In the order of the flags.
const char* const kPluginFiles[8] = {"IFGIF.SPI", "IFJPEG.SPI", "IFMAG.SPI",  "IFPI.SPI",
                                     "IFPIC.SPI", "IFPIC2.SPI", "IFTIFF.SPI", "IFXLD4.SPI"};

// The filter is built in counted strings of at most 255 bytes, each piece cut to its limit after it is
// appended. With these pieces the longest filter is 246 bytes, so no cut takes effect.
constexpr size_t kCountedString = 255;
struct FilterPiece {
    const char* text;
    int flag;  // -1: always
    size_t limit;
    std::initializer_list<const char*> offers;  // the extensions its patterns take
};
const FilterPiece kPieces[] = {
    {"|GIFﾌｧｲﾙ(*.GIF)|*.GIF", kPluginGif, 70, {".GIF"}},
    {"|JPEGﾌｧｲﾙ(*.JPG, *.JPEG)|*.JPG;*.JPEG", kPluginJpeg, 110, {".JPG", ".JPEG"}},
    {"|MAGﾌｧｲﾙ(*.MAG)|*.MAG", kPluginMag, 140, {".MAG"}},
    {"|PIﾌｧｲﾙ(*.PI)|*.PI", kPluginPi, 170, {".PI"}},
    {"|PICﾌｧｲﾙ(*.PIC)|*.PIC", kPluginPic, 200, {".PIC"}},
    {"|PIC2ﾌｧｲﾙ(*.PIC2)|*.PIC2", kPluginPic2, 230, {".PIC2"}},
    {"|TIFFﾌｧｲﾙ(*.TIF)|*.TIF", kPluginTiff, 255, {".TIF"}},
    {"|XLD4ﾌｧｲﾙ(*.Q4)|*.Q4", kPluginXld4, 255, {".Q4"}},
};
const char kFirstPiece[] = "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg";
const char* const kFirstPieceOffers[] = {".BMP", ".JPG", ".JPEG"};
const char kLastPiece[] = "|すべてのﾌｧｲﾙ(*.*)|*.*";
const char kOtherPictures[] = "その他の画像";

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

bool IsHalfWidthKatakana(const std::string& utf8, size_t at) {
    // U+FF61 .. U+FF9F: EF BD A1 .. EF BD BF and EF BE 80 .. EF BE 9F.
    if (utf8.compare(at, 1, "\xEF") != 0 || at + 2 >= utf8.size()) return false;
    auto second = static_cast<unsigned char>(utf8[at + 1]), third = static_cast<unsigned char>(utf8[at + 2]);
    return (second == 0xBD && third >= 0xA1) || (second == 0xBE && third <= 0x9F);
}

// Cuts UTF-8 text to at most `limit` Shift-JIS bytes, never inside a character.
void CutToShiftJis(std::string& utf8, size_t limit) {
    size_t bytes = 0;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
        size_t width = length == 1 || IsHalfWidthKatakana(utf8, at) ? 1 : 2;
        if (bytes + width > limit) {
            utf8.resize(at);
            return;
        }
        bytes += width;
        at += length;
    }
}

}  // namespace

size_t ShiftJisLength(const std::string& utf8) {
    size_t bytes = 0;
    for (size_t at = 0; at < utf8.size(); at += Utf8SequenceLength(static_cast<unsigned char>(utf8[at]))) {
        bytes += Utf8SequenceLength(static_cast<unsigned char>(utf8[at])) == 1 || IsHalfWidthKatakana(utf8, at) ? 1 : 2;
    }
    return bytes;
}

void PluginInventory::Rescan() {
    ScanPlugins();
    UpdatePluginFlags();
    BuildPictureFilter();
}

std::vector<std::string> ListInstalledPlugins(FileSystem& files, const CodePage& codePage) {
    const unsigned cp = codePage.Number();
    std::vector<std::string> list;
    // The folders come with their trailing backslash, so a root folder gives no doubled one.
    for (const std::string& folder : {files.WindowsFolder(), files.SystemFolder(), files.ProgramFolder()}) {
        // A folder that cannot be read adds what it listed before the failure, often nothing.
        for (const DirEntry& entry : files.ListFolder(folder + "*.spi").entries) {
            if (UpperAnsi(ExtractFileExt(entry.name, cp), cp) == ".SPI") list.push_back(folder + entry.name);
        }
    }
    return list;
}

void PluginInventory::ScanPlugins() {
    PluginList = ListInstalledPlugins(files_, codePage_);
    if (formats_) formats_->SetPluginList(PluginList);
    const std::string listFile = files_.ProgramFolder() + kPluginListFile;
    if (!files_.ReplaceContents(listFile, JoinLines(PluginList))) {
        throw VekError(FillTemplate("ファイル %s を作成できません", {codePage_.AnsiToUtf8(listFile)}));
    }
}

void PluginInventory::UpdatePluginFlags() {
    const unsigned cp = codePage_.Number();
    settings_.PluginFlags.fill(false);
    for (const std::string& line : PluginList) {
        const std::string name = UpperAnsi(ExtractFileName(line, cp), cp);
        for (size_t flag = 0; flag < settings_.PluginFlags.size(); ++flag) {
            if (name == kPluginFiles[flag]) settings_.PluginFlags[flag] = true;
        }
    }
}

void PluginInventory::BuildPictureFilter() {
    std::string filter = kFirstPiece;
    offered_.assign(std::begin(kFirstPieceOffers), std::end(kFirstPieceOffers));
    for (const FilterPiece& piece : kPieces) {
        if (!settings_.PluginFlags[piece.flag]) continue;
        filter += piece.text;
        CutToShiftJis(filter, std::min(piece.limit, kCountedString));
        offered_.insert(offered_.end(), piece.offers.begin(), piece.offers.end());
    }
    filter += kLastPiece;
    CutToShiftJis(filter, kCountedString);
    PictureFilter = filter;
}

const std::string& PluginInventory::OpenDialogFilter() const {
    const std::string others = OtherPicturesPiece(offered_);
    if (others.empty()) return PictureFilter;
    // The table's pieces and the last one never reach the counted string's end (246 bytes at most), so
    // the filter still ends in the last piece; the piece of what else is read goes beyond that count.
    const size_t last = PictureFilter.size() - std::min(PictureFilter.size(), std::strlen(kLastPiece));
    openDialogFilter_ = PictureFilter.substr(0, last) + others + PictureFilter.substr(last);
    return openDialogFilter_;
}

std::string PluginInventory::OtherPicturesPiece(const std::vector<std::string>& offered) const {
    if (!formats_) return {};
    std::string patterns;
    for (const std::string& extension : formats_->Extensions()) {
        // The table's formats are offered by their own pieces, as their flags say.
        if (LoaderTableKnows(extension) || std::find(offered.begin(), offered.end(), extension) != offered.end())
            continue;
        if (!patterns.empty()) patterns += ';';
        patterns += '*';
        patterns += codePage_.AnsiToUtf8(extension);
    }
    if (patterns.empty()) return {};
    return std::string("|") + kOtherPictures + "(" + patterns + ")|" + patterns;
}

std::vector<std::string> PluginInventory::FormatRows() const {
    if (!formats_) return {};
    auto patterns = [](const std::vector<std::string>& extensions) {
        std::string text;
        for (const std::string& extension : extensions) {
            text += text.empty() ? "*" : ";*";
            text += extension;
        }
        return text;
    };
    std::vector<std::string> rows;
    for (const DeclaredPlugin& plugin : formats_->Plugins())
        rows.push_back(ExtractFileName(plugin.path, codePage_.Number()) + "  " + patterns(plugin.extensions));
    for (const SystemFormat& format : formats_->System()) {
        // A decoder's name that the code page cannot hold is left out.
        if (std::optional<std::string> name = codePage_.Utf8ToAnsi("システム: " + format.name))
            rows.push_back(*name + "  " + patterns(format.extensions));
    }
    return rows;
}

void PluginInventory::ReadPluginList() {
    std::optional<std::string> bytes = files_.ReadWhole(files_.ProgramFolder() + kPluginListFile);
    PluginList = bytes ? SplitLines(*bytes) : std::vector<std::string>{};
    if (formats_) formats_->SetPluginList(PluginList);
}

}  // namespace vek
