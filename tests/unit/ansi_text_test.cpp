#include <gtest/gtest.h>

#include "base/ansi_text.h"

namespace vek {
namespace {

// "表" is 0x95 0x5C and "ソ" 0x83 0x5C in Shift-JIS: their trail byte is the backslash.
const std::string kHyo = "\x95\x5C";
const std::string kSo = "\x83\x5C";

TEST(AnsiText, PathPartsKeepDoubleByteTrailBackslashes) {
    struct Case {
        std::string path, folder, name, ext;
    } cases[] = {
        {"C:\\" + kHyo + "\\" + kSo + ".bmp", "C:\\" + kHyo + "\\", kSo + ".bmp", ".bmp"},
        {"C:\\" + kSo, "C:\\", kSo, ""},
        {"C:\\DIR.X\\NAME", "C:\\DIR.X\\", "NAME", ""},
        {"C:PIC.JPG", "C:", "PIC.JPG", ".JPG"},
        {"NOFOLDER.GIF", "", "NOFOLDER.GIF", ".GIF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path, 932), c.folder);
        EXPECT_EQ(ExtractFileName(c.path, 932), c.name);
        EXPECT_EQ(ExtractFileExt(c.path, 932), c.ext);
    }
}

TEST(AnsiText, UpperCaseLeavesTrailBytesAlone) {
    // "\x83\x61" is a double-byte character whose trail byte is 'a'.
    EXPECT_EQ(UpperAnsi("c:\\" + kHyo + "\\pic\x83\x61.bmp", 932), "C:\\" + kHyo + "\\PIC\x83\x61.BMP");
    EXPECT_EQ(UpperAnsi("c:\\\x83\x61", 1252), "C:\\\x83\x41");
    EXPECT_TRUE(SameFileName("c:\\pics\\a.jpg", "C:\\PICS\\A.JPG", 932));
    EXPECT_FALSE(SameFileName("C:\\\x83\x61", "C:\\\x83\x41", 932));
    EXPECT_TRUE(SameFileName("C:\\\x83\x61", "c:\\\x83\x41", 1252));
    EXPECT_FALSE(SameFileName("C:\\A.JPG", "C:\\A.JPEG", 932));
}

}  // namespace
}  // namespace vek
