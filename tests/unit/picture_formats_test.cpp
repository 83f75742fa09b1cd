// Formats beyond the loader's table: installed plug-ins that declare them, then the system's codecs;
// and the lists of known extensions built from both.
#include "picture/picture_formats.h"

#include <gtest/gtest.h>

#include "candidates/folder_refresh.h"
#include "picture/plugin_inventory.h"
#include "picture/vekall.h"
#include "shell/list_window_actions.h"
#include "support/bmp_builder.h"
#include "support/picture_fakes.h"

namespace vek {
namespace {

using test::DibSpec;
using test::FakePluginBehaviour;
using test::FakeSystemCodecs;
using test::kTestDesktopColour;

// Named colours let a failed pixel check tell which plug-in or which corner of a picture the value
// came from.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// The colour is packed as 0xRRGGBB before it becomes a 24-bit row, so kGreen goes in as 0x00FF00.
// The header and the pixel bytes are handed back together, as a plug-in would answer them.
SusieImage OnePixel(Rgb colour) {
    DibSpec dib{
        .width = 1,
        .height = 1,
        .bitCount = 24,
        .pixels = test::PackRows(24, 1, {uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b}, false)};
    return {test::MakeDibInfo(dib), dib.pixels};
}

// An import plug-in declaring `patterns`, answering with one pixel of `colour`.
FakePluginBehaviour Declaring(const std::string& patterns, Rgb colour = kRed) {
    FakePluginBehaviour b;
    // These three entries are enough for a plug-in to be used. A test takes one away to make a
    // library that declares an extension but can't be asked for a picture.
    b.entries = {SusieEntry::GetPluginInfo, SusieEntry::IsSupported, SusieEntry::GetPicture};
    // The first string tells the kind of plug-in and the third holds the patterns. Tests overwrite
    // index 0 to turn an importer into something else.
    b.pluginInfo = {"00IN", "a plug-in", patterns, "its pictures"};
    b.picture = OnePixel(colour);
    return b;
}

// A 2 x 2 picture of 32-bit pixels: red, green / blue, white; `alpha` for every pixel.
FakeSystemCodecs::Picture Quad(int orientation = 1, uint8_t alpha = 255) {
    FakeSystemCodecs::Picture p{2, 2, orientation, {}};
    // Bytes go in as B, G, R, A, upper row first, so 2 x 2 pixels give 16 bytes. The colour bytes
    // are not scaled by alpha, which the blending checks rely on.
    for (Rgb c : {kRed, kGreen, kBlue, kWhite}) p.bgra.insert(p.bgra.end(), {c.b, c.g, c.r, alpha});
    return p;
}

// Wires a real PictureFormats and a real TVekAll to fake plug-ins, codecs, files and message
// boxes. The same `formats` serves both Install and the loader, so a plug-in installed in a test
// is seen by the next Load.
class BeyondTheTable : public testing::Test {
protected:
    // The two TIFF extensions differ on purpose: .TIF belongs to the loader's own table, while
    // .TIFF is known only from the codecs here.
    void SetUp() override { codecs.formats = {{"PNG Decoder", {".PNG"}}, {"TIFF Decoder", {".TIF", ".TIFF"}}}; }
    // A plug-in counts only when it is both installed in the fake host and named in the inventory,
    // so both are done here. The order of Install calls is the order in which plug-ins are asked.
    void Install(const std::string& path, FakePluginBehaviour behaviour) {
        rig.plugins.installed[path] = std::move(behaviour);
        list.push_back(path);
        formats.SetPluginList(list);
    }
    // Hands the path back so that creating the file can be nested inside Load.
    std::string Picture(const std::string& path, const std::string& bytes = "picture bytes") {
        rig.files.Put(path, bytes);
        return path;
    }
    // Returns the one shared loader. A reference kept from an earlier call therefore shows the
    // state after the latest load.
    TVekAll& Load(const std::string& path) {
        loader.SetPictureName(path);
        return loader;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& box : rig.messages.shown) texts.push_back(box.text);
        return texts;
    }

    test::FakeLoaderPlatform rig;
    FakeSystemCodecs codecs;
    // Members are built in the order written: `formats` needs the rig and the codecs, `platform`
    // takes the address of `formats`, and the loader needs `platform`. Keep that order when adding
    // one.
    PictureFormats formats{rig.plugins, &codecs, rig.codePage};
    std::vector<std::string> list;
    VekAllPlatform platform{rig.plugins, rig.renderer, rig.messages, rig.files, rig.screen, rig.codePage, &formats};
    TVekAll loader{platform};
};

// Seven plug-ins are installed and five of the reasons to pass one over are covered before the one
// that reads the file. Green is the expected answer because it belongs to the first able reader,
// WEBP.SPI.
TEST_F(BeyondTheTable, OnlyAnImportPluginThatDeclaresTheExtensionAndTakesTheFileIsUsed) {
    FakePluginBehaviour exporter = Declaring("*.webp");
    // Declares the right extension but is not of the import kind, so it must not be asked about
    // the file at all.
    exporter.pluginInfo[0] = "00XN";
    FakePluginBehaviour mute = Declaring("*.webp");
    mute.entries.erase(SusieEntry::IsSupported);
    FakePluginBehaviour refusing = Declaring("*.webp");
    refusing.supported = false;
    FakePluginBehaviour failing = Declaring("*.webp");
    // This one accepts the file and then fails to read it, which must send the search on to the
    // next plug-in instead of ending it.
    failing.pictureResults[0] = kSusieBrokenData;
    Install("C:\\WIN\\EXPORT.SPI", exporter);
    Install("C:\\WIN\\MUTE.SPI", mute);
    Install("C:\\WIN\\OTHER.SPI", Declaring("*.xyz;*.abc", kBlue));
    Install("C:\\WIN\\REFUSE.SPI", refusing);
    Install("C:\\WIN\\FAIL.SPI", failing);
    // The space after the semicolon and the mixed case are deliberate: the declaration must still
    // match PHOTO.WEBP.
    Install("C:\\VEK\\WEBP.SPI", Declaring("*.gif; *.WebP", kGreen));
    // Could read the file as well, but comes later in the list. A white pixel would mean that the
    // search did not stop at the first success.
    Install("C:\\VEK\\LATE.SPI", Declaring("*.webp", kWhite));

    // Longer than the 2048 bytes a plug-in is shown, so the check on the heads below proves the
    // cut as well as the content.
    const std::string head(3000, 'h');
    TVekAll& result = Load(Picture("C:\\P\\PHOTO.WEBP", head));
    ASSERT_EQ(result.Error(), 0) << testing::PrintToString(Shown());
    EXPECT_EQ(result.Picture().PixelAt(0, 0), kGreen);
    // The refusing and failing ones were asked in the list's order, then the first that read it.
    std::vector<std::string> pictureCalls;
    // GetPluginInfo calls are left out, as only the questions about this file have an order worth
    // checking here.
    for (const test::PluginCall& call : rig.plugins.calls) {
        if (call.entry == SusieEntry::IsSupported) pictureCalls.push_back("IsSupported");
        if (call.entry == SusieEntry::GetPicture) pictureCalls.push_back("GetPicture");
    }
    // REFUSE gives one IsSupported, FAIL gives IsSupported and GetPicture, and WEBP gives the same
    // pair. EXPORT, MUTE, OTHER and LATE add nothing.
    EXPECT_EQ(pictureCalls,
              (std::vector<std::string>{"IsSupported", "IsSupported", "GetPicture", "IsSupported", "GetPicture"}));
    for (const std::string& shown : rig.plugins.heads) EXPECT_EQ(shown, head.substr(0, 2048));
    EXPECT_EQ(rig.plugins.loaded, 0) << "every library is released";
    EXPECT_TRUE(codecs.decoded.empty()) << "a plug-in read it";
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BeyondTheTable, DeclarationsAreAskedOncePerInventory) {
    Install("C:\\WIN\\WEBP.SPI", Declaring("*.webp"));
    // Counts over the whole test, so each later check compares a running total and not the calls
    // of one load.
    auto infoCalls = [&] {
        return std::count_if(rig.plugins.calls.begin(), rig.plugins.calls.end(),
                             [](const test::PluginCall& c) { return c.entry == SusieEntry::GetPluginInfo; });
    };
    Load(Picture("C:\\P\\A.WEBP"));
    Load(Picture("C:\\P\\B.WEBP"));
    const auto once = infoCalls();
    EXPECT_GT(once, 0);
    // Setting an equal list must keep the remembered declarations; otherwise each refresh of the
    // inventory would load the plug-ins again.
    formats.SetPluginList(list);
    Load("C:\\P\\A.WEBP");
    EXPECT_EQ(infoCalls(), once) << "the same inventory again";
    // An empty inventory drops the declarations. No plug-in is left to ask, so this load adds
    // nothing to the count.
    formats.SetPluginList({});
    Load("C:\\P\\A.WEBP");
    EXPECT_EQ(loader.Error(), kVekAllUnknownFormat);
    formats.SetPluginList(list);
    Load("C:\\P\\A.WEBP");
    // The total doubles exactly: one full round for the first inventory, none for the repeated or
    // the empty one, and one more after the list returns.
    EXPECT_EQ(infoCalls(), 2 * once) << "a new inventory is asked afresh";
}

TEST_F(BeyondTheTable, WhatNoReaderTakesIsToldWithTheLastFailureOrAsUnrecognised) {
    FakePluginBehaviour failing = Declaring("*.webp");
    // The plug-in's own error must survive the later attempt by the system, which has no picture
    // for this path either.
    failing.pictureResults[0] = kSusieNoMemory;
    Install("C:\\WIN\\FAIL.SPI", failing);
    const std::string webp = Picture("C:\\P\\A.WEBP"), text = Picture("C:\\P\\A.TXT");
    EXPECT_EQ(Load(webp).Error(), kSusieNoMemory);
    EXPECT_EQ(Load(text).Error(), kVekAllUnknownFormat);
    // This is a second load of the text file, hence three messages and three decodes below. A
    // failed load leaves no picture name behind.
    EXPECT_EQ(Load(text).PictureName(), "");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"メモリーが確保出来ない [C:\\P\\A.WEBP]",
                                                 "画像フォーマットが認識できません [C:\\P\\A.TXT]",
                                                 "画像フォーマットが認識できません [C:\\P\\A.TXT]"}));
    EXPECT_EQ(codecs.decoded, (std::vector<std::string>{webp, text, text})) << "the system was asked after them";
}

// Walks the orientation values 1 to 8, and 0, which must read like 1. In case 6 the stored bottom
// left (blue) moves to the top left and the stored top left (red) to the top right, a quarter turn
// clockwise.
TEST_F(BeyondTheTable, TheSystemReadsWhatRemainsTheRightWayUpOverTheDesktopColour) {
    struct Case {
        int orientation;
        int width, height;
        Rgb topLeft, topRight, bottomLeft;
    } cases[] = {
        {1, 2, 2, kRed, kGreen, kBlue},   {2, 2, 2, kGreen, kRed, kWhite}, {3, 2, 2, kWhite, kBlue, kGreen},
        {4, 2, 2, kBlue, kWhite, kRed},   {5, 2, 2, kRed, kBlue, kGreen},  {6, 2, 2, kBlue, kRed, kWhite},
        {7, 2, 2, kWhite, kGreen, kBlue}, {8, 2, 2, kGreen, kWhite, kRed}, {0, 2, 2, kRed, kGreen, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        codecs.pictures["C:\\P\\A.PNG"] = Quad(c.orientation);
        // Three corners are enough: with four distinct colours in a 2 x 2 picture they fix the
        // turn and any mirroring.
        const Bitmap& picture = Load(Picture("C:\\P\\A.PNG")).Picture();
        ASSERT_EQ(loader.Error(), 0);
        EXPECT_EQ(picture.PixelAt(0, 0), c.topLeft);
        EXPECT_EQ(picture.PixelAt(1, 0), c.topRight);
        EXPECT_EQ(picture.PixelAt(0, 1), c.bottomLeft);
    }
    // A 3 x 1 picture turned a quarter is 1 x 3.
    FakeSystemCodecs::Picture wide = Quad(6);
    wide.width = 3;
    wide.height = 1;
    // Three pixels of 4 bytes make 12, so the pixel data agrees with the new 3 x 1 size. A square
    // picture could not show whether width and height are swapped.
    wide.bgra.resize(12);
    codecs.pictures["C:\\P\\A.PNG"] = wide;
    EXPECT_EQ(Load("C:\\P\\A.PNG").Picture().Width(), 1);
    EXPECT_EQ(loader.Picture().Height(), 3);

    // With alpha 0 the white pixel at (1, 1) must vanish completely and leave the desktop colour.
    codecs.pictures["C:\\P\\A.PNG"] = Quad(1, 0);
    EXPECT_EQ(Load("C:\\P\\A.PNG").Picture().PixelAt(1, 1), kTestDesktopColour);
    codecs.pictures["C:\\P\\A.PNG"] = Quad(1, 128);
    const Rgb half = Load("C:\\P\\A.PNG").Picture().PixelAt(1, 1);
    // For red, 37 + (255 - 37) * 128 / 255 is about 146.4, which gives 146. Green comes to 183 and
    // blue to 202 in the same way.
    EXPECT_EQ(half, (Rgb{146, 183, 202}));  // white half over (37, 111, 149)
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BeyondTheTable, TheSystemsFailuresAreToldPlainly) {
    // The third case has no pixels at all: 70000 x 2000 is 140,000,000 pixels, and the refusal
    // names the size. It shares its error code with a lack of memory but has a message of its own.
    struct Case {
        FakeSystemCodecs::Picture picture;
        int error;
        std::string message;
    } cases[] = {
        {{.failure = SystemDecodeResult::Broken}, kSusieBrokenData, "データが壊れている"},
        {{.failure = SystemDecodeResult::Unreadable}, kSusieReadError, "ファイルリードエラー"},
        {{70000, 2000, 1, {}}, kSusieNoMemory, "画像が大きすぎるため読み込めません (70000 × 2000 ピクセル)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The boxes add up over the fixture's life, so they are cleared to compare exactly one
        // message per case.
        rig.messages.shown.clear();
        codecs.pictures["C:\\P\\A.PNG"] = c.picture;
        EXPECT_EQ(Load(Picture("C:\\P\\A.PNG")).Error(), c.error);
        EXPECT_TRUE(loader.Picture().Empty());
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message + " [C:\\P\\A.PNG]"});
    }
}

// .TIF and .GIF are table formats whose plug-ins are not installed. The codecs hold a picture for
// the first only, so just the second ends in the message that names the missing plug-in.
TEST_F(BeyondTheTable, TheSystemStandsInForAMissingTablePluginBeforeItsMessage) {
    codecs.pictures["C:\\P\\A.TIF"] = Quad();
    EXPECT_EQ(Load(Picture("C:\\P\\A.TIF")).Error(), 0);
    EXPECT_EQ(loader.Picture().PixelAt(0, 1), kBlue);
    EXPECT_EQ(Load(Picture("C:\\P\\B.GIF")).Error(), kVekAllPluginNotFound);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Susie Plug-In IFGIF.SPI が見つかりません [C:\\P\\B.GIF]"});
    // An installed table plug-in is the only reader of its format, failing or not.
    rig.plugins.installed["iftiff.spi"].pictureResults[0] = kSusieBrokenData;
    // The codecs still hold a good A.TIF, but an installed table plug-in has the last word. The
    // decode list below therefore has no third entry.
    EXPECT_EQ(Load("C:\\P\\A.TIF").Error(), kSusieBrokenData);
    EXPECT_EQ(codecs.decoded, (std::vector<std::string>{"C:\\P\\A.TIF", "C:\\P\\B.GIF"}));
}

TEST(DeclaredExtensions, TakesEveryStarDotPatternAndNothingElse) {
    // Semicolons and commas both separate, spaces are trimmed and results are upper case. Dropped
    // are `*.*` and `*.j?g` for their wildcards, `photo.png` for lacking the star, `*.tar.gz` for
    // its second dot and `*.` for naming nothing.
    EXPECT_EQ(DeclaredExtensions("*.webp;*.WebPll, *.avif ;*.*;*.j?g;photo.png;*.tar.gz;*.", 932),
              (std::vector<std::string>{".WEBP", ".WEBPLL", ".AVIF"}));
    EXPECT_TRUE(DeclaredExtensions("", 932).empty());
}

// Adds one plug-in to the base set-up. Its .png is also a codec format, so the lists below show
// that an extension known from two sources is offered once.
class KnownExtensions : public BeyondTheTable {
protected:
    void SetUp() override {
        // The base set-up must run too, as it supplies the codec formats that the expected lists
        // contain.
        BeyondTheTable::SetUp();
        Install("C:\\VEK\\WEBP.SPI", Declaring("*.webp;*.png"));
    }
};

TEST_F(KnownExtensions, TheFilterOffersWhatElseIsReadBeforeItsLastPiece) {
    TSettings settings;
    PluginInventory inventory(settings, rig.files, rig.codePage);
    inventory.UseFormats(&formats);
    inventory.BuildPictureFilter();
    EXPECT_EQ(inventory.PictureFilter, "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg|すべてのﾌｧｲﾙ(*.*)|*.*")
        << "the table's filter stays as it was";
    EXPECT_EQ(codecs.formatQueries, 0) << "the formats are asked when the dialog's filter is wanted";
    // The table's TIFF extension is offered by its own piece, as its flag says.
    EXPECT_EQ(inventory.OpenDialogFilter(),
              "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg|その他の画像(*.WEBP;*.PNG;*.TIFF)|*.WEBP;*.PNG;*.TIFF|"
              "すべてのﾌｧｲﾙ(*.*)|*.*");
    // The page shows each declaring plug-in with its patterns, then the system's formats.
    const std::vector<std::string> rows = inventory.FormatRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "WEBP.SPI  *.WEBP;*.PNG");

    // The flag adds the table's own piece for *.TIF. The extra piece keeps .TIFF, because the
    // table's piece does not cover that spelling.
    settings.PluginFlags[kPluginTiff] = true;
    inventory.BuildPictureFilter();
    EXPECT_EQ(inventory.OpenDialogFilter(),
              "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg|TIFFﾌｧｲﾙ(*.TIF)|*.TIF|その他の画像(*.WEBP;*.PNG;*.TIFF)|*."
              "WEBP;*.PNG;*.TIFF|すべてのﾌｧｲﾙ(*.*)|*.*");
    formats.SetPluginList({});
    codecs.formats.clear();
    // A fresh object is needed: `formats` has already taken its list from the codecs, so emptying
    // them would not show through it.
    PictureFormats none(rig.plugins, &codecs, rig.codePage);
    inventory.UseFormats(&none);
    inventory.BuildPictureFilter();
    EXPECT_EQ(inventory.OpenDialogFilter(),
              "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg|TIFFﾌｧｲﾙ(*.TIF)|*.TIF|すべてのﾌｧｲﾙ(*.*)|*.*")
        << "nothing else read, no piece for it";
}

TEST_F(KnownExtensions, TheFolderRebuildAndTheDropTakeThemAndTheOpenDialogRefusesTheRest) {
    TCandidateList folder;
    // Every table format is switched off, which is what keeps E.GIF and F.TIF out although the
    // codecs list .TIF.
    const std::array<bool, 8> noFlags{};
    // One name for each outcome: declared by a plug-in, known in lower case, known from the
    // codecs, unknown, two table formats with their flags off, and no extension at all.
    for (const char* name : {"A.WEBP", "B.png", "C.TIFF", "D.TXT", "E.GIF", "F.TIF", "NODOT"})
        AddFolderPicture(folder, name, "C:\\P\\", '2', noFlags, 932, &formats);
    // A table format keeps to its flag, whoever else reads it.
    EXPECT_EQ(folder.Lines(), (std::vector<std::string>{"C:\\P\\A.WEBP2", "C:\\P\\B.PNG2", "C:\\P\\C.TIFF2"}));

    CandidateLists lists;
    EXPECT_TRUE(AddDroppedFile(lists, ListPage::Wallpaper, "C:\\P\\A.webp", 932, &formats));
    EXPECT_FALSE(AddDroppedFile(lists, ListPage::Wallpaper, "C:\\P\\A.txt", 932, &formats));
    // Without the formats argument only the table is consulted, so the same file that was just
    // taken is refused.
    EXPECT_FALSE(AddDroppedFile(lists, ListPage::Wallpaper, "C:\\P\\A.webp", 932));
    // The refused drops leave no line behind, and the one taken is stored in upper case with mode
    // 0 at its end.
    EXPECT_EQ(lists.active.Lines(), std::vector<std::string>{"C:\\P\\A.WEBP0"});

    EXPECT_TRUE(PictureReadable(&formats, "C:\\P\\A.webp", 932));
    EXPECT_TRUE(PictureReadable(&formats, "C:\\P\\A.MAG", 932)) << "the table's formats stay as they were";
    EXPECT_FALSE(PictureReadable(&formats, "C:\\P\\A.TXT", 932));
    EXPECT_FALSE(PictureReadable(&formats, "C:\\P\\NODOT", 932));
    // With no formats object there is nothing to judge by, so even a text file is let through.
    EXPECT_TRUE(PictureReadable(nullptr, "C:\\P\\A.TXT", 932));
    // The count covers the folder loop, the drops and the dialog checks together, so the codec
    // list must be kept after its first use.
    EXPECT_EQ(codecs.formatQueries, 1) << "the system is asked once";
}

}  // namespace
}  // namespace vek
