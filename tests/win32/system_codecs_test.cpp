// The system's codecs under Wine: pictures that neither our readers nor a plug-in read, through the
// loader and composition, checked by pixels. The pictures are made at build time
// (tests/win32/make_codec_pictures): 4 x 4, each quarter of one colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "compose/compose_wallpaper.h"
#include "picture/vekall_picture_source.h"
#include "platform/win32/wic_codecs.h"
#include "win32/loader_parts.h"

namespace vek::win32 {
namespace {

using test::kTestDesktopColour;

constexpr Rgb kRed{255, 0, 0}, kLime{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Blends one colour over an opaque one; adding 127 before the division rounds to the nearest
// value. At alpha 128, a channel of 255 over 0 gives (32640 + 127) / 255 = 128, and 0 over 100
// gives (12700 + 127) / 255 = 50.
Rgb Over(Rgb colour, int alpha, Rgb back) {
    auto mix = [&](int c, int b) { return static_cast<uint8_t>((c * alpha + b * (255 - alpha) + 127) / 255); };
    return {mix(colour.r, back.r), mix(colour.g, back.g), mix(colour.b, back.b)};
}

// Allows each channel a difference of 2, for rounding in decoding and blending: 253 passes for
// 255, 252 does not.
bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

std::string Describe(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Composes picture files on a small made-up screen through the same loader the tests share, with
// message boxes replaced by a fake that records their texts.
class SystemCodecsUnderWine : public ::testing::Test {
protected:
    void SetUp() override {
        pictures_ = files_.ProgramFolder() + "codec_pictures\\";
        // The screen is wider than it is high, so a fitted square picture (30 x 30) differs from a
        // stretched one (40 x 30).
        screen_.facts.width = 40;
        screen_.facts.height = 30;
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = pictures_ + name;
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        made_.push_back(path);
        return path;
    }
    // Writes a copy under another name, cut to its first `keep` bytes; the default copies it
    // whole. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    std::string CopyAs(const std::string& from, const std::string& name, size_t keep = std::string::npos) {
        std::string bytes = files_.ReadWhole(pictures_ + from).value_or("");
        EXPECT_FALSE(bytes.empty()) << from;
        return Write(name, bytes.substr(0, keep));
    }
    void TearDown() override {
        for (const std::string& path : made_) DeleteFileA(path.c_str());
    }
    Bitmap Compose(const std::string& path, int mode) {
        CompositionServices services{files_, screen_, loader_, parts_.codePage, files_.ProgramFolder()};
        return ComposeBitmap(services, path, ModeFromNumber(mode), false, {false, true}).bitmap;
    }

    // The order of these members matters, as they are built from top to bottom: the references
    // point into `parts_`, `formats_` takes the address of `codecs_`, and `loader_` is made from
    // `formats_`.
    LoaderParts parts_;
    Win32FileSystem& files_ = parts_.files;
    test::FixedScreen& screen_ = parts_.screen;
    std::vector<test::FakeMessageBoxes::Shown>& shown_ = parts_.messages.shown;
    WicCodecs codecs_;
    PictureFormats formats_{parts_.plugins, &codecs_, parts_.codePage};
    VekAllPictureSource loader_{parts_.Platform(formats_)};
    std::string pictures_;
    std::vector<std::string> made_;
};

TEST_F(SystemCodecsUnderWine, ListTheFormatsOfTheirDecoders) {
    for (const char* extension : {".PNG", ".GIF", ".TIF", ".TIFF", ".ICO"}) {
        EXPECT_TRUE(formats_.SystemReads(extension)) << extension;
    }
    EXPECT_FALSE(formats_.SystemReads(".TXT"));
}

TEST_F(SystemCodecsUnderWine, ComposeEveryKindOfPngGifAndTiffInEveryPlacing) {
    const Rgb quad[4] = {kRed, kLime, kBlue, kWhite};
    const Rgb grey[4] = {{51, 51, 51}, {204, 204, 204}, {102, 102, 102}, {153, 153, 153}};
    // The quarters are opaque, fully transparent, half transparent and opaque, so the second must
    // show the bare desktop and the third a blend with it.
    const Rgb alpha[4] = {kRed, kTestDesktopColour, Over(kRed, 128, kTestDesktopColour), kWhite};
    struct Case {
        const char* file;
        const Rgb* colours;
    } cases[] = {
        {"palette.png", quad}, {"deep.png", quad},     {"interlaced.png", quad}, {"grey.png", grey},
        {"alpha.png", alpha},  {"animated.gif", quad}, {"pages.tif", quad},
    };
    // Where each quarter's middle lies on the 40 x 30 screen: centred, stretched, fitted, bottom right.
    struct Placing {
        // The offsets follow from the 4 x 4 picture: centred it starts at (40 - 4) / 2 = 18 and
        // (30 - 4) / 2 = 13, at the bottom right at 36 and 26.
        int mode;
        int left, top, width, height;
    } placings[] = {{0, 18, 13, 4, 4}, {2, 0, 0, 40, 30}, {3, 0, 0, 30, 30}, {7, 36, 26, 4, 4}};
    for (const Case& c : cases) {
        for (const Placing& p : placings) {
            SCOPED_TRACE(std::string(c.file) + " in mode " + std::to_string(p.mode));
            Bitmap result = Compose(pictures_ + c.file, p.mode);
            ASSERT_FALSE(result.Empty());
            for (int q = 0; q < 4; ++q) {
                // Quarters run left to right, then down. Stretched, quarter 3 is read at x = 10 +
                // 20 = 30 and y = 7 + 15 = 22, well away from the edges where scaling may mix
                // colours.
                int x = p.left + p.width / 4 + (q % 2) * p.width / 2;
                int y = p.top + p.height / 4 + (q / 2) * p.height / 2;
                Rgb seen = result.PixelAt(x, y);
                EXPECT_TRUE(Near(seen, c.colours[q])) << "quarter " << q << ": " << Describe(seen);
            }
        }
    }
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(shown_.empty()) << shown_.front().text;
}

TEST_F(SystemCodecsUnderWine, AFourLetterTiffExtensionIsReadToo) {
    // Mode 7 puts the picture at columns 36 to 39 and rows 26 to 29, so (38, 29) lies in its white
    // bottom right quarter.
    Bitmap result = Compose(CopyAs("pages.tif", "pages.tiff"), 7);
    EXPECT_TRUE(Near(result.PixelAt(38, 29), kWhite)) << Describe(result.PixelAt(38, 29));
}

TEST_F(SystemCodecsUnderWine, APictureCutShortOrNoPictureAtAllIsToldAndComposesTheDesktopColour) {
    // The two cuts fall at different places in a PNG: 20 bytes end inside the IHDR chunk, 60 bytes
    // go past it, which ends at byte 33. The third file has no picture signature and gets a
    // different message.
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {CopyAs("interlaced.png", "cut.png", 60), "データが壊れている"},
        {CopyAs("grey.png", "head.png", 20), "データが壊れている"},
        {Write("text.png", "not a picture of any kind"), "画像フォーマットが認識できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The fake gathers messages across cases, so it is emptied to let the count below stand
        // for this picture alone.
        shown_.clear();
        Bitmap result = Compose(c.path, 2);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].text, c.message + " [" + c.path + "]");
        // Compared exactly, without Near: no decoded pixel should have reached the desktop colour.
        EXPECT_EQ(result.PixelAt(20, 15), kTestDesktopColour);
    }
}

}  // namespace
}  // namespace vek::win32
