/*
 * Runs the picture loader and the source built on it against a fake platform, so plug-ins, files,
 * screen and message box are all simulated and can be inspected afterwards. Small builders make
 * the pictures and answers a fake plug-in gives. A table of cases then pairs each path with the
 * libraries, plug-in calls, error, message and size it must lead to. A test installs behaviours in
 * the rig, sets the preview flag if wanted, then sets the name, which is what starts a load. The
 * later tests keep one loader over several loads to see what survives from one to the next.
 */
#include "picture/vekall.h"

#include <gtest/gtest.h>

#include <functional>

#include "picture/vekall_picture_source.h"
#include "base/device_names.h"
#include "base/errors.h"
#include "support/bmp_builder.h"
#include "support/picture_fakes.h"

namespace vek {
namespace {

using test::DibSpec;
using test::FakePluginBehaviour;
using test::PluginCall;

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

using Rig = test::FakeLoaderPlatform;

// A 24-bit picture of the given size whose pixels are all `colour`.
SusieImage TrueColour(int width, int height, Rgb colour = kRed) {
    // Each value is 0xRRGGBB, so kRed becomes 0xFF0000. The cast comes before the multiplication
    // so that the count is worked out in size_t and not in int.
    std::vector<uint32_t> values(static_cast<size_t>(width) * height,
                                 uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b);
    DibSpec dib{.width = width, .height = height, .bitCount = 24, .pixels = test::PackRows(24, width, values, false)};
    return {test::MakeDibInfo(dib), dib.pixels};
}

// A 4-bit 3 x 2 picture with a full 16-entry table: red green blue / white black red.
std::vector<Rgb> SixteenColours() {
    // Entries 5 to 15 are a grey that no test expects, so an index read wrongly shows up as a
    // wrong colour. The full 16 entries matter to the palette test, which compares the whole
    // table.
    std::vector<Rgb> palette = {kBlack, kWhite, kRed, kGreen, kBlue};
    palette.resize(16, Rgb{9, 9, 9});
    return palette;
}
SusieImage FourBit() {
    // The indices 2 3 4 / 1 0 2 point into SixteenColours and give red green blue / white black
    // red. The count of colours used is not set here, which is how a header says that the table
    // has its full size for the depth.
    DibSpec dib{.width = 3,
                .height = 2,
                .bitCount = 4,
                .palette = SixteenColours(),
                .pixels = test::PackRows(4, 3, {2, 3, 4, 1, 0, 2}, false)};
    return {test::MakeDibInfo(dib), dib.pixels};
}

// The preview is a quarter of the size, rounded up: 641 x 479 gives (641 + 3) / 4 = 161 by (479 +
// 3) / 4 = 120. The full picture is red and the preview blue, so one pixel tells which plug-in
// call supplied the result.
FakePluginBehaviour Jpeg(int width = 4, int height = 2) {
    FakePluginBehaviour b;
    b.info.width = width;
    b.info.height = height;
    b.picture = TrueColour(width, height);
    b.preview = TrueColour((width + 3) / 4, (height + 3) / 4, kBlue);
    return b;
}
// The information fields keep their defaults, since the expected call lists for GIF hold no
// GetPictureInfo. Pic builds on this and fills in the densities.
FakePluginBehaviour Gif() {
    FakePluginBehaviour b;
    b.picture = FourBit();
    return b;
}
// Only the ratio of the densities shows in the result: 1 and 2 widen the 3 x 2 picture to 6 x 2, 2
// and 1 heighten it to 3 x 4, and equal values or a zero leave it alone.
FakePluginBehaviour Pic(uint16_t x, uint16_t y) {
    FakePluginBehaviour b = Gif();
    b.info.xDensity = x;
    b.info.yDensity = y;
    return b;
}

// The expected call for the information entry. The offset is 0 for a plain file, or 128 when the
// loader tries again past a header in front of the picture.
PluginCall Info(int32_t offset, const std::string& file) {
    return {SusieEntry::GetPictureInfo, file, offset};
}
PluginCall Picture(int32_t offset, const std::string& file) {
    return {SusieEntry::GetPicture, file, offset};
}
PluginCall Preview(int32_t offset, const std::string& file) {
    return {SusieEntry::GetPreview, file, offset};
}

// Takes the behaviour by value, so the change works on a copy and a case in the table can adjust a
// stock plug-in within a single expression.
FakePluginBehaviour With(FakePluginBehaviour b, const std::function<void(FakePluginBehaviour&)>& change) {
    change(b);
    return b;
}

// The extensions are in capitals while the plug-in file names expected for them are in lower case,
// so these paths also check that case does not matter when the plug-in is chosen.
const std::string kJpg = "C:\\PICS\\A.JPG";
const std::string kGif = "C:\\PICS\\A.GIF";
const std::string kPic = "C:\\PICS\\A.PIC";

// One row of the table. Designated initialisers must follow the order of declaration, so a new
// field has to be placed with the existing rows in mind. A field left out is still checked: its
// default expects success, no message, no library loaded, no call made and no picture.
struct Case {
    const char* name;
    std::string path;
    std::map<std::string, FakePluginBehaviour> installed;
    std::map<std::string, std::string> unloadable;  // installed, and why the system cannot load it
    // Set before the name, so that the one load a case makes is already a preview load.
    bool preView = false;
    // 0 means success, and also decides whether the loader is expected to keep the name.
    int error = 0;
    std::string message;  // the text shown, empty for none
    // Library names in the order they were asked for. A library that is missing or cannot be
    // loaded is listed too, because the attempt itself is recorded.
    std::vector<std::string> loads;
    // Compared as a whole, so an extra call, a missing retry or a changed order fails the case.
    std::vector<PluginCall> calls;
    int width = 0, height = 0;  // of the picture; 0 for none
    // Runs after the common checks, for what only this case can show.
    std::function<void(const TVekAll&, Rig&)> check = nullptr;
};

TEST(TVekAll, LoadsAsTheExtensionTableSays) {
    const std::string longName = "C:\\" + std::string(248, 'D') + "\\A.GIF";  // 256 bytes
    // clang-format off
    std::vector<Case> cases = {
        {.name = "JPEG", .path = kJpg, .installed = {{"ifjpeg.spi", Jpeg()}}, .loads = {"ifjpeg.spi"},
         .calls = {Info(0, kJpg), Picture(0, kJpg)}, .width = 4, .height = 2,
         .check = [](const TVekAll& v, Rig&) {
             // The original size comes from the information call. Pixel (3, 1) is the last of the
             // 4 x 2 picture, and red means it came from GetPicture.
             EXPECT_EQ(v.OrgWidth(), 4);
             EXPECT_EQ(v.Picture().PixelAt(3, 1), kRed);
         }},
        {.name = ".jpeg goes to the JPEG plug-in", .path = "C:\\A.jpeg", .installed = {{"ifjpeg.spi", Jpeg()}},
         .loads = {"ifjpeg.spi"}, .calls = {Info(0, "C:\\A.jpeg"), Picture(0, "C:\\A.jpeg")}, .width = 4, .height = 2},
        {.name = ".j6i goes to the JPEG plug-in", .path = "C:\\A.j6i", .installed = {{"ifjpeg.spi", Jpeg()}},
         .loads = {"ifjpeg.spi"}, .calls = {Info(0, "C:\\A.j6i"), Picture(0, "C:\\A.j6i")}, .width = 4, .height = 2},
        {.name = ".tif goes to the TIFF plug-in", .path = "C:\\A.tif", .installed = {{"iftiff.spi", Gif()}},
         .loads = {"iftiff.spi"}, .calls = {Picture(0, "C:\\A.tif")}, .width = 3, .height = 2},
        {.name = ".tiff is not recognised", .path = "C:\\A.tiff", .installed = {{"iftiff.spi", Gif()}}, .error = 10,
         .message = "画像フォーマットが認識できません [C:\\A.tiff]"},
        {.name = "no extension", .path = "C:\\PICS\\PHOTO", .error = 10,
         .message = "画像フォーマットが認識できません [C:\\PICS\\PHOTO]"},
        {.name = "a dot in the folder only", .path = "C:\\PICS.GIF\\PHOTO", .error = 10,
         .message = "画像フォーマットが認識できません [C:\\PICS.GIF\\PHOTO]"},
        {.name = "empty name", .path = ""},
        {.name = "a device name is never opened, by a plug-in", .path = "C:\\PICS\\COM1.GIF",
         .installed = {{"ifgif.spi", Gif()}}, .error = 6,
         .message = std::string(kDeviceNameReason) + " [C:\\PICS\\COM1.GIF]"},
        {.name = "a device name is never opened, as a built-in format", .path = "D:\\nul.bmp", .error = 6,
         .message = std::string(kDeviceNameReason) + " [D:\\nul.bmp]"},
        {.name = "GIF plug-in missing", .path = kGif, .error = 20,
         .message = "Susie Plug-In IFGIF.SPI が見つかりません [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"}},
        {.name = "JPEG plug-in missing", .path = kJpg, .error = 20,
         .message = "Susie Plug-In IFJPEG.SPI が見つかりません [C:\\PICS\\A.JPG]", .loads = {"ifjpeg.spi"}},
        {.name = "Q4 plug-in missing", .path = "C:\\A.Q4", .error = 20,
         .message = "Susie Plug-In IFXLD4.SPI が見つかりません [C:\\A.Q4]", .loads = {"ifxld4.spi"}},
        {.name = "GIF plug-in there but not loadable", .path = kGif,
         .unloadable = {{"ifgif.spi", "指定されたモジュールが見つかりません。"}}, .error = 20,
         .message = "Susie Plug-In IFGIF.SPI を読み込めません (指定されたモジュールが見つかりません。) [C:\\PICS\\A.GIF]",
         .loads = {"ifgif.spi"}},
        {.name = "JPEG after a 128-byte header", .path = kJpg,
         .installed = {{"ifjpeg.spi", With(Jpeg(), [](auto& b) { b.infoResults = {{0, 2}}; })}},
         .loads = {"ifjpeg.spi"}, .calls = {Info(0, kJpg), Info(128, kJpg), Picture(128, kJpg)}, .width = 4,
         .height = 2},
        {.name = "JPEG information fails at both offsets", .path = kJpg,
         .installed = {{"ifjpeg.spi", With(Jpeg(), [](auto& b) { b.infoResults = {{0, 2}, {128, 5}}; })}},
         .error = 5, .message = "メモリーエラー [C:\\PICS\\A.JPG]", .loads = {"ifjpeg.spi"},
         .calls = {Info(0, kJpg), Info(128, kJpg)}},
        {.name = "JPEG information answers an unknown code", .path = kJpg,
         .installed = {{"ifjpeg.spi", With(Jpeg(), [](auto& b) { b.infoResults = {{0, -1}, {128, -1}}; })}},
         .error = -1, .message = "未知のエラーです [C:\\PICS\\A.JPG]", .loads = {"ifjpeg.spi"},
         .calls = {Info(0, kJpg), Info(128, kJpg)}},
        {.name = "JPEG picture call fails", .path = kJpg,
         .installed = {{"ifjpeg.spi", With(Jpeg(), [](auto& b) { b.pictureResults = {{0, 4}}; })}}, .error = 4,
         .message = "処理するためのメモリーが確保出来ません [C:\\PICS\\A.JPG]", .loads = {"ifjpeg.spi"},
         .calls = {Info(0, kJpg), Picture(0, kJpg)}},
        {.name = "JPEG preview of 641 x 479", .path = kJpg, .installed = {{"ifjpeg.spi", Jpeg(641, 479)}},
         .preView = true, .loads = {"ifjpeg.spi"}, .calls = {Info(0, kJpg), Preview(0, kJpg)}, .width = 161,
         .height = 120,
         .check = [](const TVekAll& v, Rig&) {
             // The original size stays that of the full picture although the one held is 161 x
             // 120. Pixel (160, 119) is the last of the preview, and its blue rules out
             // GetPicture.
             EXPECT_EQ(v.OrgWidth(), 641);
             EXPECT_EQ(v.OrgHeight(), 479);
             EXPECT_TRUE(v.PreView());
             EXPECT_EQ(v.Picture().PixelAt(160, 119), kBlue);
         }},
        {.name = "GIF answering 3 is not retried", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) { b.pictureResults = {{0, 3}}; })}}, .error = 3,
         .message = "データが壊れている [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"}, .calls = {Picture(0, kGif)}},
        {.name = "GIF answering 2 is retried after the header", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) { b.pictureResults = {{0, 2}}; })}},
         .loads = {"ifgif.spi"}, .calls = {Picture(0, kGif), Picture(128, kGif)}, .width = 3, .height = 2},
        {.name = "GIF failing at both offsets", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) { b.pictureResults = {{0, 2}, {128, 8}}; })}},
         .error = 8, .message = "その他のエラー [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"},
         .calls = {Picture(0, kGif), Picture(128, kGif)}},
        {.name = "4-bit GIF on a true-colour screen", .path = kGif, .installed = {{"ifgif.spi", Gif()}},
         .loads = {"ifgif.spi"}, .calls = {Picture(0, kGif)}, .width = 3, .height = 2,
         .check = [](const TVekAll& v, Rig&) {
             // The rig's screen is left at its default here, and the indexed picture must arrive
             // as 24-bit colour. The pixels below also fix the orientation: index 2 at the top
             // left is red, index 1 at the start of the second row is white.
             EXPECT_EQ(v.Picture().PixelFormat(), Bitmap::Format::Rgb24) << "no palette is built";
             EXPECT_EQ(v.Picture().PixelAt(0, 0), kRed);
             EXPECT_EQ(v.Picture().PixelAt(2, 0), kBlue);
             EXPECT_EQ(v.Picture().PixelAt(0, 1), kWhite);
         }},
        {.name = "PIC densities 1 and 2 double the width", .path = kPic, .installed = {{"ifpic.spi", Pic(1, 2)}},
         .loads = {"ifpic.spi"}, .calls = {Picture(0, kPic), Info(0, kPic)}, .width = 6, .height = 2,
         .check = [](const TVekAll& v, Rig&) {
             // Each source column is written twice: column 0 fills 0 and 1, column 1 fills 2 and
             // 3, column 2 fills 4 and 5. Hence red at 0 and 1, and blue at 5.
             EXPECT_EQ(v.Picture().PixelAt(0, 0), kRed);
             EXPECT_EQ(v.Picture().PixelAt(1, 0), kRed);
             EXPECT_EQ(v.Picture().PixelAt(5, 0), kBlue);
         }},
        {.name = "PIC densities 2 and 1 double the height", .path = kPic, .installed = {{"ifpic.spi", Pic(2, 1)}},
         .loads = {"ifpic.spi"}, .calls = {Picture(0, kPic), Info(0, kPic)}, .width = 3, .height = 4},
        {.name = "PIC densities 1 and 1", .path = kPic, .installed = {{"ifpic.spi", Pic(1, 1)}},
         .loads = {"ifpic.spi"}, .calls = {Picture(0, kPic), Info(0, kPic)}, .width = 3, .height = 2},
        {.name = "PIC density 0 is no correction", .path = kPic, .installed = {{"ifpic.spi", Pic(0, 2)}},
         .loads = {"ifpic.spi"}, .calls = {Picture(0, kPic), Info(0, kPic)}, .width = 3, .height = 2},
        {.name = "PIC2 whose information call fails", .path = "C:\\A.P2",
         .installed = {{"ifpic2.spi", With(Pic(1, 2), [](auto& b) { b.infoResults = {{0, 2}}; })}},
         .loads = {"ifpic2.spi"}, .calls = {Picture(0, "C:\\A.P2"), Info(0, "C:\\A.P2")}, .width = 3, .height = 2},
        {.name = "GIF plug-in without GetPicture", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) { b.entries = {SusieEntry::GetPictureInfo}; })}},
         .error = -1, .message = "Susie Plug-In IFGIF.SPI に GetPicture がありません [C:\\PICS\\A.GIF]",
         .loads = {"ifgif.spi"}},
        {.name = "JPEG plug-in without GetPreview", .path = kJpg,
         .installed = {{"ifjpeg.spi", With(Jpeg(), [](auto& b) { b.entries.erase(SusieEntry::GetPreview); })}},
         .preView = true, .error = -1,
         .message = "Susie Plug-In IFJPEG.SPI に GetPreview がありません [C:\\PICS\\A.JPG]", .loads = {"ifjpeg.spi"}},
        {.name = "PIC plug-in without GetPictureInfo", .path = kPic,
         .installed = {{"ifpic.spi", With(Pic(1, 2), [](auto& b) { b.entries = {SusieEntry::GetPicture}; })}},
         .error = -1, .message = "Susie Plug-In IFPIC.SPI に GetPictureInfo がありません [C:\\PICS\\A.PIC]",
         .loads = {"ifpic.spi"}},
        {.name = "GIF plug-in returning a huge header", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(),
                                          [](auto& b) {
                                              // At 3 bytes a pixel this size comes to about
                                              // 1.38e19 bytes, more than a signed 64-bit number
                                              // holds, so a plain product cannot be used to
                                              // compare the header with the data.
                                              b.picture.info = test::MakeDibInfo(
                                                  {.width = 0x7FFFFFFF, .height = 0x7FFFFFFF, .bitCount = 24});
                                          })}},
         .error = 3, .message = "データが壊れている [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"},
         .calls = {Picture(0, kGif)}},
        {.name = "GIF plug-in returning a compressed header too large in 24 bits", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) {
             // Compression 1 is BI_RLE8, in which the pair 0, 1 ends the bitmap, so two bytes are
             // a complete stream and their shortness proves nothing. What must stop this header is
             // the decoded size: 20000 x 20000 x 3 = 1,200,000,000 bytes. The explicit length of 2
             // is needed because the string starts with a zero byte.
             b.picture = {test::MakeDibInfo({.width = 20000, .height = 20000, .bitCount = 8, .compression = 1,
                                             .coloursUsed = 1, .palette = {kBlack}}),
                          std::string("\0\1", 2)};
         })}},
         .error = 3, .message = "データが壊れている [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"},
         .calls = {Picture(0, kGif)}},
        {.name = "GIF plug-in returning too few pixels", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) { b.picture.pixels.resize(3); })}}, .error = 3,
         .message = "データが壊れている [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"}, .calls = {Picture(0, kGif)}},
        {.name = "GIF plug-in returning no header", .path = kGif,
         .installed = {{"ifgif.spi", With(Gif(), [](auto& b) { b.picture.info.clear(); })}}, .error = 3,
         .message = "データが壊れている [C:\\PICS\\A.GIF]", .loads = {"ifgif.spi"}, .calls = {Picture(0, kGif)}},
        {.name = "JPEG plug-in reporting a negative width", .path = kJpg,
         .installed = {{"ifjpeg.spi", With(Jpeg(), [](auto& b) { b.info.width = -5; })}}, .error = 3,
         .message = "データの一部が失われています [C:\\PICS\\A.JPG]", .loads = {"ifjpeg.spi"},
         .calls = {Info(0, kJpg)}},
        {.name = "a name too long for the plug-in's buffer", .path = longName, .installed = {{"ifgif.spi", Gif()}},
         .error = 6, .message = "ファイル名が長すぎるため読み込めません (255 バイトまで) [" + longName + "]"},
        {.name = "BMP that is not a bitmap", .path = "C:\\A.BMP", .error = 2,
         .message = "画像フォーマットが認識できません [C:\\A.BMP]"},
        {.name = "ICO drawn by the platform", .path = "C:\\A.ICO", .width = 2, .height = 1,
         .check = [](const TVekAll&, Rig& rig) { EXPECT_EQ(rig.renderer.kinds, std::vector{GdiPictureKind::Icon}); }},
        {.name = "EMF drawn by the platform", .path = "C:\\A.emf", .width = 2, .height = 1,
         .check =
             [](const TVekAll&, Rig& rig) {
                 EXPECT_EQ(rig.renderer.kinds, std::vector{GdiPictureKind::EnhancedMetafile});
             }},
        {.name = "WMF the platform cannot draw", .path = "C:\\B.WMF", .error = 2,
         .message = "画像フォーマットが認識できません [C:\\B.WMF]"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps the recorded loads, calls and messages of one from
        // counting in the next. It is declared before the loader and so outlives it.
        Rig rig;
        for (const auto& [file, behaviour] : c.installed) rig.plugins.installed[file] = behaviour;
        for (const auto& [file, why] : c.unloadable) rig.plugins.unloadable[file] = why;
        // These files are there for every case, but only the cases of the built-in formats name
        // them. The fake renderer is expected to draw the "PICT" contents as a 2 x 1 picture and
        // to refuse "garbage", while the BMP has the right first two letters and nothing valid
        // after them.
        rig.files.Put("C:\\A.BMP", "BM not really");
        rig.files.Put("C:\\A.ICO", "PICT");
        rig.files.Put("C:\\A.emf", "PICT");
        rig.files.Put("C:\\B.WMF", "garbage");
        TVekAll loader(rig.Platform());
        if (c.preView) loader.SetPreView(true);
        loader.SetPictureName(c.path);

        EXPECT_EQ(loader.Error(), c.error);
        if (c.message.empty()) {
            EXPECT_TRUE(rig.messages.shown.empty());
        } else {
            // An assertion and not an expectation, because the next lines index the first message.
            // A failure here ends the whole test, so the cases after it do not run.
            ASSERT_EQ(rig.messages.shown.size(), 1u);
            EXPECT_EQ(rig.messages.shown[0].text, c.message);
            EXPECT_EQ(rig.messages.shown[0].buttons, MessageButtons::Ok);
        }
        EXPECT_EQ(loader.PictureName(), c.error == 0 ? c.path : "") << "the name is kept only on success";
        EXPECT_EQ(rig.plugins.loads, c.loads);
        EXPECT_EQ(rig.plugins.calls, c.calls);
        EXPECT_EQ(rig.plugins.loaded, 0) << "the library is released on every way out";
        // An entry the plug-in lacks must be noticed before it is called. The cases without
        // GetPicture, GetPreview or GetPictureInfo go further and expect no call at all, even to
        // entries that exist.
        EXPECT_EQ(rig.plugins.callsToMissingEntries, 0);
        // The loader is new, so a failed load must leave 0 x 0, the default of the case.
        EXPECT_EQ(loader.Picture().Width(), c.width);
        EXPECT_EQ(loader.Picture().Height(), c.height);
        if (c.check) c.check(loader, rig);
    }
}

// The counterpart of the 4-bit GIF case above: the same plug-in answer, but a screen of 8 bits per
// pixel, must give an indexed picture that carries the plug-in's colour table.
TEST(TVekAll, BuildsThePicturesPaletteOnlyOnAPaletteScreen) {
    Rig rig;
    rig.screen.facts.bitsPerPixel = 8;
    rig.plugins.installed["ifgif.spi"] = Gif();
    TVekAll loader(rig.Platform());
    loader.SetPictureName(kGif);
    ASSERT_EQ(loader.Error(), 0);
    EXPECT_EQ(loader.Picture().PixelFormat(), Bitmap::Format::Indexed8);
    EXPECT_EQ(loader.Picture().Palette(), SixteenColours()) << "colours used 0 on 4 bits gives 16 entries";
    EXPECT_EQ(loader.Picture().PixelAt(1, 0), kGreen);

    // A table of 5 entries as the header counts them.
    DibSpec dib{.width = 3,
                .height = 2,
                .bitCount = 8,
                .coloursUsed = 5,
                .palette = {kBlack, kWhite, kRed, kGreen, kBlue},
                .pixels = test::PackRows(8, 3, {2, 3, 4, 1, 0, 200}, false)};
    // Swaps the answer between two loads. Setting the same name again must load again, or the
    // palette would still have its 16 entries.
    rig.plugins.installed["ifgif.spi"].picture = {test::MakeDibInfo(dib), dib.pixels};
    loader.SetPictureName(kGif);
    ASSERT_EQ(loader.Error(), 0);
    EXPECT_EQ(loader.Picture().Palette().size(), 5u);
    // Pixel (2, 1) is the sixth value packed, 200, while the table has only entries 0 to 4.
    EXPECT_EQ(loader.Picture().PixelAt(2, 1), kBlack) << "an index past the table reads as entry 0";
}

// Every round first loads a JPEG as a preview, so that there is a flag and a size to reset, and
// then moves on to a built-in format, another plug-in, or an extension nobody handles. The last
// one fails to load and must reset them all the same.
TEST(TVekAll, OtherFormatsResetThePreviewAndTheJpegSize) {
    Rig rig;
    rig.plugins.installed["ifjpeg.spi"] = Jpeg(641, 479);
    rig.plugins.installed["ifgif.spi"] = Gif();
    // One pixel, stored blue, green, red and padded to the four bytes a DIB row is aligned to. The
    // length is given because the string begins with zero bytes.
    rig.files.Put("C:\\GOOD.BMP",
                  test::MakeBmp({.width = 1, .height = 1, .bitCount = 24, .pixels = std::string("\0\0\xFF\0", 4)}));
    for (const std::string& other : {std::string("C:\\GOOD.BMP"), kGif, std::string("C:\\PICS\\X.TXT")}) {
        SCOPED_TRACE(other);
        TVekAll loader(rig.Platform());
        loader.SetPreView(true);
        loader.SetPictureName(kJpg);
        ASSERT_EQ(loader.OrgWidth(), 641);
        loader.SetPictureName(other);
        EXPECT_FALSE(loader.PreView());
        EXPECT_EQ(loader.OrgWidth(), 0);
        EXPECT_EQ(loader.OrgHeight(), 0);
    }
}

// Changing the preview flag loads the current name again, so the width alone shows which version
// is held: 8 for the full picture, (8 + 3) / 4 = 2 for the preview.
TEST(TVekAll, PreviewReloadsTheSameFileAndKeepsThePictureOnFailure) {
    Rig rig;
    rig.plugins.installed["ifjpeg.spi"] = Jpeg(8, 8);
    TVekAll loader(rig.Platform());
    loader.SetPreView(true);
    EXPECT_TRUE(rig.plugins.loads.empty()) << "no name, nothing to load";
    loader.SetPictureName(kJpg);
    EXPECT_EQ(loader.Picture().Width(), 2);
    loader.SetPreView(false);
    EXPECT_EQ(loader.Picture().Width(), 8);

    // With the preview on, the reload asks for GetPreview, and the error expected below shows that
    // this table of results answers that call as well.
    rig.plugins.installed["ifjpeg.spi"].pictureResults = {{0, 6}};
    loader.SetPreView(true);
    EXPECT_EQ(loader.Error(), 6);
    EXPECT_EQ(loader.Picture().Width(), 8) << "a failed reload leaves what the previous load left";
    // The picture stays but the name is cleared, so the two no longer go together after a failure.
    EXPECT_EQ(loader.PictureName(), "");
}

// Unlike a plug-in failure, this one is neither shown nor recorded: the error stays 0 and the name
// is kept. A caller that looks only at Error() would take it for success, so it has to catch the
// exception.
TEST(TVekAll, ABuiltInFileThatCannotBeReadGoesToTheCaller) {
    Rig rig;
    TVekAll loader(rig.Platform());
    EXPECT_THROW(loader.SetPictureName("C:\\MISSING.BMP"), VekError);
    EXPECT_EQ(loader.Error(), 0);
    EXPECT_EQ(loader.PictureName(), "C:\\MISSING.BMP");
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(VekAllPictureSource, GivesThePictureOrNothing) {
    Rig rig;
    rig.plugins.installed["ifgif.spi"] = Gif();
    VekAllPictureSource source(rig.Platform());
    auto picture = source.LoadPicture(kGif);
    // Asserted because the result is dereferenced next; it is empty when the load failed.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 3);
    // No TIFF plug-in is installed in this rig, so the load fails. The single message counted
    // below is from this call, which also shows that the GIF before it raised none.
    EXPECT_FALSE(source.LoadPicture("C:\\PICS\\A.TIF"));
    EXPECT_EQ(rig.messages.shown.size(), 1u) << "the loader reported it";
}

}  // namespace
}  // namespace vek
