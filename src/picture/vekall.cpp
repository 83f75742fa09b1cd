/*
 * Turns an assigned file name into a bitmap, choosing the reader from the file's extension.
 * LoadPicture turns device names away, then looks the extension up in kRows: a row without a
 * plug-in file goes to LoadBuiltIn, one with a plug-in file to LoadPlugin and on to LoadJpeg or
 * LoadOther, and an unlisted extension to LoadBeyondTable. These paths share pictureName_,
 * preView_, the original sizes and error_, and write picture_ only once a complete bitmap is in
 * hand. A refusal ends in Fail, which clears pictureName_, so a path has to return straight after
 * calling it.
 */
#include "picture/vekall.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "picture/bmp_reader.h"
#include "picture/dib_decoder.h"
#include "picture/picture_ops.h"
#include "picture/system_picture.h"
#include "base/ansi_text.h"
#include "base/device_names.h"
#include "base/errors.h"

namespace vek {
namespace {

enum class RowKind { Bitmap, Icon, Metafile, EnhancedMetafile, Jpeg, Plugin, PluginWithAspect };

// The file names handed to a plug-in go into a 256-byte buffer with its terminating zero.
constexpr size_t kMaxPluginPath = 255;
// LoadJpeg and LoadOther ask at offset 0 first and pass this one only after that attempt was
// refused.
constexpr int32_t kHeaderOffset = 128;  // some files carry a 128-byte header before the data

const char kTooLarge[] = "画像が大きすぎるため読み込めません (%s × %s ピクセル)";
// What "IsSupported" is shown of the file.
constexpr size_t kHeadBytes = 2048;

}  // namespace

// Stands outside the unnamed namespace because the header declares vek::VekAllRow for the private
// methods' signatures; inside, it would be a different type.
struct VekAllRow {
    const char* extension;
    RowKind kind;
    // A null here is what sends a row to LoadBuiltIn. The two plug-in fields go together:
    // LoadPlugin appends pluginName to its messages without testing it.
    const char* pluginFile = nullptr;  // none for the formats read here
    const char* pluginName = nullptr;  // as the not-found message names it
};

namespace {

// In this order; the first match decides. ".TIFF" is not a TIFF extension.
const VekAllRow kRows[] = {
    {".BMP", RowKind::Bitmap},
    {".ICO", RowKind::Icon},
    {".WMF", RowKind::Metafile},
    {".EMF", RowKind::EnhancedMetafile},
    {".JPG", RowKind::Jpeg, "ifjpeg.spi", "JPEG"},
    {".JPEG", RowKind::Jpeg, "ifjpeg.spi", "JPEG"},
    {".J6I", RowKind::Jpeg, "ifjpeg.spi", "JPEG"},
    {".GIF", RowKind::Plugin, "ifgif.spi", "GIF"},
    {".TIF", RowKind::Plugin, "iftiff.spi", "TIFF"},
    {".PIC", RowKind::PluginWithAspect, "ifpic.spi", "PIC"},
    {".P2", RowKind::PluginWithAspect, "ifpic2.spi", "PIC2"},
    {".MAG", RowKind::Plugin, "ifmag.spi", "MAG"},
    {".Q4", RowKind::Plugin, "ifxld4.spi", "XLD4"},
    {".PI", RowKind::Plugin, "ifpi.spi", "PI"},
};

// The comparison is exact, so the extension must come in upper case with its dot: ".gif" and "GIF"
// both find nothing. The pointer leads into kRows and stays valid as long as the program runs.
const VekAllRow* FindRow(const std::string& upperExtension) {
    for (const auto& row : kRows) {
        if (upperExtension == row.extension) return &row;
    }
    return nullptr;
}

const char* EntryName(SusieEntry entry) {
    switch (entry) {
        case SusieEntry::GetPictureInfo:
            return "GetPictureInfo";
        case SusieEntry::GetPreview:
            return "GetPreview";
        case SusieEntry::GetPicture:
            return "GetPicture";
        case SusieEntry::GetPluginInfo:
            return "GetPluginInfo";
        case SusieEntry::IsSupported:
            return "IsSupported";
    }
    return "";
}

// Width and height in pixels that a bitmap may have.
bool UsableSize(int64_t width, int64_t height) {
    // These bounds also keep the product below within 64 bits: the widest row takes 3 × 2^31
    // bytes, and that times the greatest height is still under 2^64.
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, 15 + 3 = 18, and
    // clearing the two low bits leaves 16.
    uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
    return stride * static_cast<uint64_t>(height) <= Bitmap::kMaxPixelBytes;
}

// The blocks a plug-in returned, checked before any pixel is touched. The size must also allow the
// picture in 24-bit colour, the form it takes on screens without a palette.
std::optional<Bitmap> DecodePluginImage(const SusieImage& image, std::optional<DibHeader>& header) {
    std::string reason;
    // The header goes back to the caller beside the bitmap because LoadJpeg needs its topDown
    // flag. It can be filled even when the function returns nullopt, so test the bitmap.
    header = ParseDibHeader(image.info, Bitmap::kMaxPixelBytes, &reason);
    if (!header || !UsableSize(header->width, header->height)) return std::nullopt;
    return DecodeDibPixels(*header, image.pixels, &reason);
}

// 640 gives 160 and 641 gives 161. Adding 3 before the division would be shorter but overflows
// near the top of the range.
int QuarterRoundedUp(int32_t size) {
    return size / 4 + (size % 4 != 0 ? 1 : 0);
}

}  // namespace

// Consults the table alone, so it is true even when the row's plug-in is not installed.
bool LoaderTableKnows(const std::string& upperExtension) {
    return FindRow(upperExtension) != nullptr;
}

std::string JpegErrorMessage(int result) {
    switch (result) {
        case 2:
            return "データフォーマットが違います";
        case 3:
            return "データの一部が失われています";
        case 4:
            return "処理するためのメモリーが確保出来ません";
        case 5:
            return "メモリーエラー";
        case 6:
            return "ファイルを読み込むことができません";
        default:
            return "未知のエラーです";
    }
}

// Serves LoadOther and also LoadBeyondTable, which words the system codecs' failures as plug-in
// results. Anything outside 2 to 6 gets the default text.
std::string PluginErrorMessage(int result) {
    switch (result) {
        case 2:
            return "未知のフォーマット";
        case 3:
            return "データが壊れている";
        case 4:
            return "メモリーが確保出来ない";
        case 5:
            return "メモリーエラー";
        case 6:
            return "ファイルリードエラー";
        default:
            return "その他のエラー";
    }
}

// The old picture goes before the load starts, so a failed load leaves none. An empty name resets
// only the picture and the error; the preview flag and original sizes stay.
void TVekAll::SetPictureName(const std::string& name) {
    pictureName_ = name;
    picture_ = Bitmap();
    if (name.empty()) {
        error_ = 0;
        return;
    }
    LoadPicture();
}

// After a failure the name is empty, so a change of the flag is then merely recorded. The flag may
// be false again on return, since loading another format than JPEG resets it.
void TVekAll::SetPreView(bool preView) {
    preView_ = preView;
    if (!pictureName_.empty()) LoadPicture();
}

// The message quotes the name, so it must be built before the name is cleared. The name is held in
// the ANSI code page and converted to UTF-8 for the message.
void TVekAll::Fail(int error, const std::string& message) {
    error_ = error;
    platform_.messages.Show(MessageKind::Warning,
                            FillTemplate("%s [%s]", {message, platform_.codePage.AnsiToUtf8(pictureName_)}),
                            MessageButtons::Ok);
    pictureName_.clear();
}

void TVekAll::LoadPicture() {
    error_ = 0;
    // The name's helpers need the code page: in a double-byte one such as 932, the second byte of
    // a character can have the value of a backslash or a small letter.
    const unsigned cp = platform_.codePage.Number();
    if (NamesDevice(pictureName_, cp)) {
        // Neither we nor a plug-in may open it: a serial port's read, for one, never ends.
        Fail(kSusieReadError, kDeviceNameReason);
        return;
    }
    const VekAllRow* row = FindRow(UpperAnsi(ExtractFileExt(pictureName_, cp), cp));
    if (!row) {
        LoadBeyondTable();
        return;
    }
    if (row->pluginFile) {
        LoadPlugin(*row);
    } else {
        LoadBuiltIn(*row);
    }
}

void TVekAll::LoadBuiltIn(const VekAllRow& row) {
    std::optional<std::string> bytes = platform_.files.ReadWhole(pictureName_);
    if (!bytes) {
        // The throw bypasses Fail, so no message box is shown here and pictureName_ stays set.
        throw VekError(FillTemplate("ファイル \"%s\" を開けません", {platform_.codePage.AnsiToUtf8(pictureName_)}));
    }
    std::string reason;
    std::optional<Bitmap> bitmap;
    switch (row.kind) {
        case RowKind::Bitmap:
            bitmap = DecodeBmp(*bytes, &reason);
            break;
        case RowKind::Icon:
            bitmap = platform_.renderer.Render(GdiPictureKind::Icon, *bytes, &reason);
            break;
        case RowKind::Metafile:
            bitmap = platform_.renderer.Render(GdiPictureKind::Metafile, *bytes, &reason);
            break;
        // Stands for EnhancedMetafile. The plug-in kinds do not arrive here because their rows
        // name a plug-in file; a new built-in kind needs its own case, or it would be rendered as
        // an enhanced metafile.
        default:
            bitmap = platform_.renderer.Render(GdiPictureKind::EnhancedMetafile, *bytes, &reason);
            break;
    }
    if (!bitmap) {
        Fail(kVekAllInvalidPicture, kUnrecognisedPicture);
        return;
    }
    picture_ = std::move(*bitmap);
    preView_ = false;
    orgWidth_ = orgHeight_ = 0;
}

void TVekAll::LoadPlugin(const VekAllRow& row) {
    const bool jpeg = row.kind == RowKind::Jpeg;
    // Done before the checks below, so the preview flag and sizes are reset even when the load
    // then fails.
    if (!jpeg) {
        preView_ = false;
        orgWidth_ = orgHeight_ = 0;
    }
    // Counts bytes of the ANSI name, not characters: 255 pass, 256 are refused, and a double-byte
    // character counts as two.
    if (pictureName_.size() > kMaxPluginPath) {
        Fail(kSusieReadError, "ファイル名が長すぎるため読み込めません (255 バイトまで)");
        return;
    }
    std::unique_ptr<SusiePlugin> plugin = platform_.plugins.Load(row.pluginFile);
    if (!plugin) {
        // The system's codecs read many of these formats; the table's message stands when they cannot.
        SystemDecodeResult result;
        int width = 0, height = 0;
        // The system is not asked for a preview, so success drops the flag even for a JPEG. On
        // failure its result is ignored and the plug-in's absence is reported.
        if (LoadThroughSystem(result, width, height)) {
            preView_ = false;
            orgWidth_ = orgHeight_ = 0;
            return;
        }
        const std::string name = std::string("Susie Plug-In IF") + row.pluginName + ".SPI";
        const std::string why = platform_.plugins.LoadFailure();
        Fail(kVekAllPluginNotFound,
             why.empty() ? name + " が見つかりません" : name + " を読み込めません (" + why + ")");
        return;
    }
    // Only the entries this load will call; a missing one is never called.
    std::vector<SusieEntry> needed;
    // Must match the calls in LoadJpeg and LoadOther: a JPEG preview needs GetPictureInfo and
    // GetPreview, a ".PIC" file GetPicture and GetPictureInfo, a ".GIF" file GetPicture alone.
    if (jpeg) {
        needed = {SusieEntry::GetPictureInfo, preView_ ? SusieEntry::GetPreview : SusieEntry::GetPicture};
    } else {
        needed = {SusieEntry::GetPicture};
        if (row.kind == RowKind::PluginWithAspect) needed.push_back(SusieEntry::GetPictureInfo);
    }
    for (SusieEntry entry : needed) {
        if (!plugin->HasEntry(entry)) {
            Fail(kSusieNoFunction,
                 std::string("Susie Plug-In IF") + row.pluginName + ".SPI に " + EntryName(entry) + " がありません");
            return;
        }
    }
    if (jpeg) {
        LoadJpeg(*plugin);
    } else {
        LoadOther(*plugin, row);
    }
}

void TVekAll::LoadJpeg(SusiePlugin& plugin) {
    SusiePictureInfo info;
    int32_t offset = 0;
    int result = plugin.GetPictureInfo(pictureName_, offset, info);
    // Any failure earns the second try, with `info` emptied so that nothing of the first call
    // survives. The offset that worked is used again for the picture itself.
    if (result != kSusieOk) {
        info = {};
        offset = kHeaderOffset;
        result = plugin.GetPictureInfo(pictureName_, offset, info);
    }
    if (result != kSusieOk) {
        Fail(result, JpegErrorMessage(result));
        return;
    }
    // Stored before the size check, so the reported size remains readable when a later step fails.
    orgWidth_ = info.width;
    orgHeight_ = info.height;
    if (!UsableSize(info.width, info.height)) {
        Fail(kSusieBrokenData, JpegErrorMessage(kSusieBrokenData));
        return;
    }
    // The canvas is sized from the reported information, not from the decoded block: 641 × 480
    // makes a preview of 161 × 120.
    const int width = preView_ ? QuarterRoundedUp(info.width) : info.width;
    const int height = preView_ ? QuarterRoundedUp(info.height) : info.height;
    SusieImage image;
    result = preView_ ? plugin.GetPreview(pictureName_, offset, image) : plugin.GetPicture(pictureName_, offset, image);
    if (result != kSusieOk) {
        Fail(result, JpegErrorMessage(result));
        return;
    }
    std::optional<DibHeader> header;
    std::optional<Bitmap> decoded = DecodePluginImage(image, header);
    if (!decoded) {
        Fail(kSusieBrokenData, JpegErrorMessage(kSusieBrokenData));
        return;
    }
    picture_ = CopyIntoCanvas(ToRgb24(*decoded), width, height, !header->topDown);
}

void TVekAll::LoadOther(SusiePlugin& plugin, const VekAllRow& row) {
    SusieImage image;
    int result = plugin.GetPicture(pictureName_, 0, image);
    // Unlike LoadJpeg, only an unknown format leads to the second offset; other failures are
    // reported at once.
    if (result == kSusieUnknownFormat) {
        image = {};
        result = plugin.GetPicture(pictureName_, kHeaderOffset, image);
    }
    if (result != kSusieOk) {
        Fail(result, PluginErrorMessage(result));
        return;
    }
    std::optional<DibHeader> header;
    std::optional<Bitmap> decoded = DecodePluginImage(image, header);
    if (!decoded) {
        Fail(kSusieBrokenData, PluginErrorMessage(kSusieBrokenData));
        return;
    }
    Bitmap bitmap = InScreenFormat(std::move(*decoded));

    if (row.kind == RowKind::PluginWithAspect) {
        // The result of this call is not needed: a failed call leaves the densities 0, and a density of
        // 0 means no correction.
        SusiePictureInfo info;
        plugin.GetPictureInfo(pictureName_, 0, info);
        const int64_t x = info.xDensity, y = info.yDensity;
        if (x != 0 && y != 0 && !(x == 1 && y == 1)) {
            int64_t width = bitmap.Width(), height = bitmap.Height();
            // The picture only grows: 640 × 400 with densities 1 and 2 becomes 1280 × 400, with 2
            // and 1 it becomes 640 × 800. Multiplying first keeps fractions: 640 × 3 / 2 is 960,
            // while 3 / 2 alone would be cut to 1.
            if (x < y) {
                width = width * y / x;
            } else {
                height = height * x / y;
            }
            // A corrected size that is too large, or not positive because a density is negative,
            // is passed over and the picture stays as decoded.
            if (UsableSize(width, height)) {
                bitmap = StretchNearest(bitmap, static_cast<int>(width), static_cast<int>(height));
            }
        }
    }
    picture_ = std::move(bitmap);
}

Bitmap TVekAll::InScreenFormat(Bitmap decoded) {
    // A palette matters only on a palette screen; elsewhere the picture takes the screen's own format.
    const bool palette =
        decoded.PixelFormat() == Bitmap::Format::Indexed8 && platform_.screen.Facts().bitsPerPixel == 8;
    // A return does not move implicitly out of a conditional expression; without std::move the
    // pixels would be copied.
    return palette ? std::move(decoded) : ToRgb24(decoded);
}

void TVekAll::LoadBeyondTable() {
    preView_ = false;
    orgWidth_ = orgHeight_ = 0;
    if (!platform_.formats) {
        Fail(kVekAllUnknownFormat, kUnrecognisedPicture);
        return;
    }
    const unsigned cp = platform_.codePage.Number();
    const std::string extension = UpperAnsi(ExtractFileExt(pictureName_, cp), cp);
    // The latest plug-in's failure, told when no reader after it takes the file.
    int pluginFailure = kSusieOk;
    // A name too long for a plug-in skips only the plug-ins; the system's codecs still get their
    // turn.
    const std::vector<const DeclaredPlugin*> declared = pictureName_.size() > kMaxPluginPath
                                                            ? std::vector<const DeclaredPlugin*>{}
                                                            : platform_.formats->PluginsFor(extension);
    if (!declared.empty()) {
        std::string head(kHeadBytes, '\0');
        std::unique_ptr<FileReader> reader = platform_.files.OpenForReading(pictureName_);
        size_t read = 0;
        // One read may deliver less than asked, so it repeats until the block is full or the file
        // ends. A short file gives a shorter head, and one that cannot be opened an empty head.
        while (reader && read < head.size()) {
            size_t got = reader->Read(head.data() + read, head.size() - read);
            if (got == 0) break;
            read += got;
        }
        head.resize(read);
        for (const DeclaredPlugin* plugin : declared) {
            if (LoadDeclared(*plugin, head, pluginFailure)) return;
        }
    }
    SystemDecodeResult result = SystemDecodeResult::NoDecoder;
    int width = 0, height = 0;
    if (LoadThroughSystem(result, width, height)) return;
    // A definite answer from the codecs is reported ahead of a plug-in's failure, which counts
    // only when the default is reached.
    switch (result) {
        case SystemDecodeResult::Refused:
            Fail(kSusieNoMemory, FillTemplate(kTooLarge, {std::to_string(width), std::to_string(height)}));
            return;
        case SystemDecodeResult::Broken:
            Fail(kSusieBrokenData, PluginErrorMessage(kSusieBrokenData));
            return;
        case SystemDecodeResult::Unreadable:
            Fail(kSusieReadError, PluginErrorMessage(kSusieReadError));
            return;
        default:
            break;
    }
    if (pluginFailure != kSusieOk) {
        Fail(pluginFailure, PluginErrorMessage(pluginFailure));
    } else {
        Fail(kVekAllUnknownFormat, kUnrecognisedPicture);
    }
}

bool TVekAll::LoadDeclared(const DeclaredPlugin& declared, const std::string& head, int& failure) {
    std::unique_ptr<SusiePlugin> plugin = platform_.plugins.Load(declared.path);
    // Passing on the file leaves `failure` as it was, so an earlier plug-in's result is still
    // there to report.
    if (!plugin || !plugin->IsSupported(pictureName_, head)) return false;
    SusieImage image;
    const int result = plugin->GetPicture(pictureName_, 0, image);
    if (result != kSusieOk) {
        failure = result;
        return false;
    }
    std::optional<DibHeader> header;
    std::optional<Bitmap> decoded = DecodePluginImage(image, header);
    if (!decoded) {
        failure = kSusieBrokenData;
        return false;
    }
    picture_ = InScreenFormat(std::move(*decoded));
    return true;
}

bool TVekAll::LoadThroughSystem(SystemDecodeResult& result, int& width, int& height) {
    // Set before the first return, so callers may pass an uninitialised result. The width and
    // height are written only once codecs were found.
    result = SystemDecodeResult::NoDecoder;
    SystemCodecs* codecs = platform_.formats ? platform_.formats->Codecs() : nullptr;
    if (!codecs) return false;
    SystemPictureRead read = ReadSystemPicture(*codecs, pictureName_, platform_.screen.Facts().desktopColour);
    result = read.result;
    width = read.width;
    height = read.height;
    // Keeps the dereference below valid: past the next line, a picture is present.
    if (result == SystemDecodeResult::Decoded && !read.picture) result = SystemDecodeResult::Broken;
    if (result != SystemDecodeResult::Decoded) return false;
    picture_ = std::move(*read.picture);
    return true;
}

}  // namespace vek
