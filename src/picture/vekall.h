#pragma once
// The picture loader: assigning a file name loads the picture, either with our own readers (BMP, and
// ICO, WMF and EMF drawn by the platform) or through the Susie plug-in of its format. A format beyond
// its table is read by an installed plug-in that declares it, else by the system's codecs, which also
// stand in for a table plug-in that is not installed. Every failure is
// reported to the user in a message box and left in Error(); only a built-in format's file that cannot
// be read at all throws (VekError) to the caller.
#include <string>
#include <utility>

#include "base/bitmap.h"
#include "picture/picture_formats.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/gdi_picture_renderer.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "platform/screen.h"

namespace vek {

// Error() values of the loader's own; the other non-zero values are the plug-in's results.
enum VekAllError : int {
    kVekAllInvalidPicture = 2,   // a built-in format's file is not a valid picture of its kind
    kVekAllUnknownFormat = 10,   // the extension is not one the loader reads
    kVekAllPluginNotFound = 20,  // the format's plug-in is not installed or cannot be loaded
};

// The message of a picture whose format no reader knows.
inline constexpr char kUnrecognisedPicture[] = "画像フォーマットが認識できません";

struct VekAllRow;  // one row of the loader's extension table

struct VekAllPlatform {
    PluginLibraries& plugins;
    GdiPictureRenderer& renderer;
    MessageBoxes& messages;
    FileSystem& files;
    Screen& screen;
    CodePage& codePage;
    PictureFormats* formats = nullptr;  // none: only the table's formats are read
};

class TVekAll {
public:
    explicit TVekAll(const VekAllPlatform& platform) : platform_(platform) {}

    const std::string& PictureName() const { return pictureName_; }
    // Loads the picture (ANSI path); an empty name clears the picture without a message.
    void SetPictureName(const std::string& name);

    // JPEG only: the plug-in's quarter-size preview instead of the whole picture.
    bool PreView() const { return preView_; }
    // Loads the same file again when a name is set; the picture is replaced only by a successful load.
    void SetPreView(bool preView);

    // JPEG only: the picture's full size as the plug-in reports it; 0 after any other format.
    int OrgWidth() const { return orgWidth_; }
    int OrgHeight() const { return orgHeight_; }

    // The inherited automatic sizing of the image control that shows the picture.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // 0 after a successful load, else one of VekAllError or the plug-in's result.
    int Error() const { return error_; }

    // Empty when no picture is loaded.
    const Bitmap& Picture() const { return picture_; }
    Bitmap TakePicture() { return std::exchange(picture_, Bitmap()); }

private:
    void LoadPicture();
    void LoadBuiltIn(const VekAllRow& row);
    void LoadPlugin(const VekAllRow& row);
    void LoadJpeg(SusiePlugin& plugin);
    void LoadOther(SusiePlugin& plugin, const VekAllRow& row);
    void LoadBeyondTable();
    // A plug-in of the inventory that declares the extension; false when it passes or fails.
    bool LoadDeclared(const DeclaredPlugin& declared, const std::string& head, int& failure);
    // Through the system's codecs; false, with nothing reported, when they cannot read it.
    bool LoadThroughSystem(SystemDecodeResult& result, int& width, int& height);
    // 24-bit colour unless the picture has a palette and the screen shows palettes.
    Bitmap InScreenFormat(Bitmap decoded);
    // Reports `message` in the loader's form, records `error` and forgets the name.
    void Fail(int error, const std::string& message);

    VekAllPlatform platform_;
    std::string pictureName_;
    bool preView_ = false;
    int orgWidth_ = 0;
    int orgHeight_ = 0;
    bool autoSize_ = true;
    int error_ = 0;
    Bitmap picture_;
};

// Whether the loader's table has a row for the extension (upper case, with its dot).
bool LoaderTableKnows(const std::string& upperExtension);

// Table A: the JPEG plug-in's information call; table B: the other plug-ins' picture call.
std::string JpegErrorMessage(int result);
std::string PluginErrorMessage(int result);

}  // namespace vek
