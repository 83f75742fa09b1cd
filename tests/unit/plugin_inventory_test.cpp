/*
 * Exercises the search for picture plug-ins on a fake file system. A rescan goes through the
 * Windows, system and program folders, saves the paths found to SPI.DAT, then sets one flag per
 * known plug-in and builds the file dialog's filter from them. The order matters: when saving
 * fails, the flags keep their old values. The saved list can also be read back without a scan,
 * which is how a second inventory gets it.
 */
#include "picture/plugin_inventory.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/fakes.h"

namespace vek {
namespace {

const std::string kFirst = "画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg";
const std::string kAll = "|すべてのﾌｧｲﾙ(*.*)|*.*";
const std::string kGifPiece = "|GIFﾌｧｲﾙ(*.GIF)|*.GIF";

// The inventory works on the settings and fakes declared above it, so it has to stay the last
// member. Tests change those after construction and see the effect through it.
struct Rig {
    TSettings settings;
    test::FakeFileSystem files;
    test::FakeCodePage codePage;
    PluginInventory inventory{settings, files, codePage};
};

TEST(PluginInventory, NoPluginGivesAnEmptyListAndTheShortestFilter) {
    Rig rig;
    // All flags start as true, so the check below shows that a rescan also clears flags whose
    // plug-in is gone.
    rig.settings.PluginFlags.fill(true);
    rig.files.Put("C:\\WINDOWS\\NOTEPAD.EXE", "");
    rig.inventory.Rescan();
    EXPECT_TRUE(rig.inventory.PluginList.empty());
    // With nothing found the list file is still written once, with no content.
    EXPECT_EQ(rig.files.writes, 1);
    EXPECT_TRUE(rig.files.Exists("C:\\VEK\\SPI.DAT"));
    EXPECT_EQ(rig.files.Get("C:\\VEK\\SPI.DAT"), "");
    EXPECT_EQ(rig.settings.PluginFlags, (std::array<bool, 8>{}));
    EXPECT_EQ(rig.inventory.PictureFilter, kFirst + kAll);
    // In Shift-JIS a full-width character takes two bytes and a half-width katakana one, so the
    // first piece is 40 bytes and the last 22.
    EXPECT_EQ(ShiftJisLength(rig.inventory.PictureFilter), 62u);
}

TEST(PluginInventory, AllEightPluginsGiveEveryPiece) {
    Rig rig;
    // The mixed case of these names shows that a plug-in is recognised whatever its case.
    for (const char* name :
         {"ifgif.spi", "IFJPEG.SPI", "ifmag.spi", "ifpi.spi", "ifpic.spi", "ifpic2.spi", "iftiff.spi", "IfXld4.Spi"}) {
        rig.files.Put(std::string("C:\\VEK\\") + name, "MZ");
    }
    rig.inventory.Rescan();
    EXPECT_EQ(rig.inventory.PluginList.size(), 8u);
    EXPECT_EQ(rig.settings.PluginFlags, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    EXPECT_EQ(rig.inventory.PictureFilter, kFirst + kGifPiece +
                                               "|JPEGﾌｧｲﾙ(*.JPG, *.JPEG)|*.JPG;*.JPEG|MAGﾌｧｲﾙ(*.MAG)|*.MAG"
                                               "|PIﾌｧｲﾙ(*.PI)|*.PI|PICﾌｧｲﾙ(*.PIC)|*.PIC|PIC2ﾌｧｲﾙ(*.PIC2)|*.PIC2"
                                               "|TIFFﾌｧｲﾙ(*.TIF)|*.TIF|XLD4ﾌｧｲﾙ(*.Q4)|*.Q4" +
                                               kAll);
    // The eight pieces add 21 + 37 + 21 + 18 + 21 + 24 + 22 + 20 = 184 bytes to the shortest
    // filter's 62.
    EXPECT_EQ(ShiftJisLength(rig.inventory.PictureFilter), 246u);
}

TEST(PluginInventory, AGifPluginInTheSystemFolder) {
    Rig rig;
    rig.files.Put("C:\\WINDOWS\\SYSTEM32\\ifgif.spi", "MZ");
    rig.inventory.Rescan();
    EXPECT_EQ(rig.inventory.PluginList, std::vector<std::string>{"C:\\WINDOWS\\SYSTEM32\\ifgif.spi"});
    EXPECT_EQ(rig.files.Get("C:\\VEK\\SPI.DAT"), "C:\\WINDOWS\\SYSTEM32\\ifgif.spi\r\n");
    EXPECT_TRUE(rig.settings.PluginFlags[kPluginGif]);
    EXPECT_EQ(rig.inventory.PictureFilter, kFirst + kGifPiece + kAll);
}

TEST(PluginInventory, ListsTheThreeFoldersInOrderWithEveryEntry) {
    Rig rig;
    // Within a folder the list keeps the order in which the fake was filled, without sorting, so
    // OLD.SPI stays between the two files. The .exe is left out.
    rig.files.Put("C:\\VEK\\ifbmp.spi", "MZ");
    rig.files.Put("C:\\VEK\\OLD.SPI\\README.TXT", "");  // a folder named like a plug-in is listed too
    rig.files.Put("C:\\VEK\\ifgif.spi", "MZ");
    rig.files.Put("C:\\VEK\\Vek_Chan.exe", "MZ");
    rig.files.Put("C:\\WINDOWS\\SYSTEM32\\IFJPEG.SPI", "MZ");
    rig.files.Put("C:\\WINDOWS\\ifgif.spi", "MZ");
    rig.inventory.Rescan();
    const std::vector<std::string> expected = {"C:\\WINDOWS\\ifgif.spi", "C:\\WINDOWS\\SYSTEM32\\IFJPEG.SPI",
                                               "C:\\VEK\\ifbmp.spi", "C:\\VEK\\OLD.SPI", "C:\\VEK\\ifgif.spi"};
    EXPECT_EQ(rig.inventory.PluginList, expected);
    EXPECT_EQ(rig.files.Get("C:\\VEK\\SPI.DAT"), JoinLines(expected));
    EXPECT_EQ(rig.settings.PluginFlags, (std::array<bool, 8>{true, true, false, false, false, false, false, false}))
        << "IFBMP.SPI and the folder set nothing";
    EXPECT_EQ(rig.inventory.PictureFilter, kFirst + kGifPiece + "|JPEGﾌｧｲﾙ(*.JPG, *.JPEG)|*.JPG;*.JPEG" + kAll);

    // A program folder that is also the Windows folder lists its plug-ins twice.
    rig.files.programFolder = "C:\\WINDOWS\\";
    // The scan replaces the earlier list instead of adding to it. C:\VEK is no longer visited, and
    // ifgif.spi appears first as a Windows file and last as a program file.
    rig.inventory.ScanPlugins();
    EXPECT_EQ(rig.inventory.PluginList,
              (std::vector<std::string>{"C:\\WINDOWS\\ifgif.spi", "C:\\WINDOWS\\SYSTEM32\\IFJPEG.SPI",
                                        "C:\\WINDOWS\\ifgif.spi"}));
}

TEST(PluginInventory, AFolderThatFailsToListAddsWhatCameBefore) {
    Rig rig;
    rig.files.Put("C:\\WINDOWS\\SYSTEM32\\ifgif.spi", "MZ");
    rig.files.Put("C:\\WINDOWS\\SYSTEM32\\ifpi.spi", "MZ");
    rig.files.Put("C:\\VEK\\ifmag.spi", "MZ");
    // The listing breaks off after one entry: ifgif.spi is kept, ifpi.spi is lost, and the scan
    // still goes on to the program folder.
    rig.files.FailListingAfter("C:\\WINDOWS\\SYSTEM32\\", 1);
    rig.inventory.ScanPlugins();
    EXPECT_EQ(rig.inventory.PluginList,
              (std::vector<std::string>{"C:\\WINDOWS\\SYSTEM32\\ifgif.spi", "C:\\VEK\\ifmag.spi"}));
}

TEST(PluginInventory, ARefusedListFileIsAnErrorAndKeepsTheScan) {
    Rig rig;
    rig.files.Put("C:\\VEK\\ifgif.spi", "MZ");
    rig.files.Put("C:\\VEK\\SPI.DAT", "C:\\OLD\\ifpi.spi\r\n");
    rig.files.SetReadOnly("C:\\VEK\\SPI.DAT");
    try {
        // The scan has filled the list before the write is refused, so the new list survives in
        // memory while the file keeps its old line.
        rig.inventory.Rescan();
        FAIL() << "no error";
    } catch (const VekError& e) {
        EXPECT_STREQ(e.what(), "ファイル C:\\VEK\\SPI.DAT を作成できません");
    }
    EXPECT_EQ(rig.inventory.PluginList, std::vector<std::string>{"C:\\VEK\\ifgif.spi"});
    EXPECT_EQ(rig.files.Get("C:\\VEK\\SPI.DAT"), "C:\\OLD\\ifpi.spi\r\n");
    EXPECT_FALSE(rig.settings.PluginFlags[kPluginGif]) << "the sequence stops at the failure";
}

TEST(PluginInventory, ReadsTheListBack) {
    Rig rig;
    rig.files.Put("C:\\WINDOWS\\SYSTEM32\\ifgif.spi", "MZ");
    rig.files.Put("C:\\VEK\\iftiff.spi", "MZ");
    rig.inventory.ScanPlugins();
    PluginInventory later(rig.settings, rig.files, rig.codePage);
    later.ReadPluginList();
    EXPECT_EQ(later.PluginList, rig.inventory.PluginList);
    rig.files.Remove("C:\\VEK\\SPI.DAT");
    // A missing file empties the list that the previous read filled and raises no error.
    later.ReadPluginList();
    EXPECT_TRUE(later.PluginList.empty());
}

}  // namespace
}  // namespace vek
