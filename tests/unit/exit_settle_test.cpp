/*
 * Checks what becomes of the desktop's wallpaper as the program exits. Without NoRecord the
 * current mode is stored in the settings and the desktop is left alone; with it the wallpaper
 * found at the start is put back, and composed again first if it was the program's own bitmap. A
 * test fills in the fields of a SettleFixture, calls Settle, and reads the outcome from the same
 * fixture's settings, registry, system calls and files.
 */
#include <gtest/gtest.h>

#include "shell/exit_settle.h"

#include <optional>
#include <utility>

#include "picture/bmp_reader.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

using namespace test;

struct SettleFixture {
    FakeFileSystem files;
    FixedScreen screen;
    MapPictureSource loader;
    FakeMessageBoxes messages;
    FakeCodePage codePage;
    FakeDesktopRegistry registry;
    FakeSystemParameters system;
    TSettings settings;
    StartValues start;
    WallpaperChangeState change;
    TCandidateList list;
    // Starts as true so that a test can see whether settling turned it off.
    bool saveAtClose = true;
    // Initialised from files, screen, loader and codePage. Members are built in the order they are
    // declared, so this one has to stay below them.
    CompositionServices composition{files, screen, loader, codePage, "C:\\VEK\\"};

    void Settle() {
        // The same folder as in composition, so the bitmap that is written and the path compared
        // with the start wallpaper agree.
        start.ProgramFolder = "C:\\VEK\\";
        SettleContext context{settings, start,       change,   list,     saveAtClose,
                              false,    composition, messages, registry, system};
        SettleWallpaperAtExit(context);
    }
};

TEST(SettleWallpaperAtExit, RecordsTheLastModeAndLeavesTheDesktop) {
    SettleFixture f;
    f.change.CurrentMode = TDisplayMode::TopRight;
    f.Settle();
    // The mode is stored as its number, and TopRight is 5.
    EXPECT_EQ(f.settings.LastWPS, 5);
    EXPECT_TRUE(f.system.wallpaperCalls.empty());
    EXPECT_EQ(f.registry.writes, 0);
    EXPECT_TRUE(f.saveAtClose);
}

TEST(SettleWallpaperAtExit, NoRecordPutsTheStartWallpaperBack) {
    SettleFixture f;
    f.settings.NoRecord = true;
    // Differs from the number of the current mode, Stretched, which is 2, so a value recorded by
    // mistake would show.
    f.settings.LastWPS = 4;
    f.change.CurrentMode = TDisplayMode::Stretched;
    f.start.StartWallpaperPath = "C:\\Windows\\Clouds.bmp";
    f.start.StartTileValue = 1;
    f.Settle();
    EXPECT_EQ(f.settings.LastWPS, 4) << "left as it was while NoRecord is set";
    // The tile value kept from the start goes back into the registry as text.
    EXPECT_EQ(f.registry.values["TileWallPaper"], "1");
    EXPECT_EQ(f.registry.values["WallPaperStyle"], "1");
    ASSERT_EQ(f.system.wallpaperCalls.size(), 1u);
    EXPECT_EQ(f.system.wallpaperCalls[0].path, "C:\\Windows\\Clouds.bmp");
    EXPECT_TRUE(f.system.wallpaperCalls[0].sendChange);
    EXPECT_FALSE(f.saveAtClose);
    // Clouds.bmp is not the program's composed bitmap, so it is set again as it is and nothing is
    // composed.
    EXPECT_FALSE(f.files.Exists("C:\\VEK\\VEKTEMP.BMP"));
}

TEST(SettleWallpaperAtExit, NoRecordComposesTheStartBitmapAgain) {
    SettleFixture f;
    f.settings.NoRecord = true;
    // Written in lower case on purpose: it must still be recognised as the composed bitmap
    // VEKTEMP.BMP, while the call to the system below keeps this spelling.
    f.start.StartWallpaperPath = "c:\\vek\\vektemp.bmp";
    f.start.StartComposedSource = "C:\\PICS\\S.GIF";
    f.start.StartMode = 2;
    Bitmap picture(4, 4, Bitmap::Format::Rgb24);
    picture.Fill(Rgb{200, 10, 10});
    // The loader supplies the pixels; the file entry holds just a GIF signature, from which no
    // picture could be decoded.
    f.loader.pictures["C:\\PICS\\S.GIF"] = picture;
    f.files.Put("C:\\PICS\\S.GIF", "GIF89a");
    f.Settle();
    EXPECT_EQ(f.loader.loaded, std::vector<std::string>{"C:\\PICS\\S.GIF"});
    EXPECT_EQ(f.change.ComposedSourcePath, "C:\\PICS\\S.GIF");
    EXPECT_EQ(f.change.CurrentPicturePath, "C:\\PICS\\S.GIF");
    // The pixels of an 800 x 600 bitmap take 1,440,000 bytes and the headers come on top, whereas
    // the 4 x 4 picture itself has only 48 bytes of pixels.
    EXPECT_GT(f.files.Get("C:\\VEK\\VEKTEMP.BMP").size(), 800u * 600u * 3u) << "stretched to the screen";
    ASSERT_EQ(f.system.wallpaperCalls.size(), 1u);
    EXPECT_EQ(f.system.wallpaperCalls[0].path, "c:\\vek\\vektemp.bmp");
}

TEST(SettleWallpaperAtExit, NoRecordComposesTheStartBitmapForEveryMonitor) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    struct Case {
        const char* name;
        MonitorChoice choice;
        std::vector<std::string> lines;
        // The primary shows the start picture's red in each case, so only the second monitor's
        // colour varies.
        Rgb secondary;
    };
    // Each list line is a path followed by its mode digit, 2 for Stretched. In the first case S
    // stands second and G follows it, so the secondary is green; counting on from the selected B
    // would give S again, and red.
    const Case cases[] = {
        {"each its own: the entry after the start picture, not after the current one",
         MonitorChoice::EachOwn,
         {"C:\\PICS\\B.PNG2", "C:\\PICS\\S.PNG2", "C:\\PICS\\G.PNG2"},
         green},
        {"each its own, the start picture gone from the list: it alone",
         MonitorChoice::EachOwn,
         {"C:\\PICS\\B.PNG2", "C:\\PICS\\G.PNG2"},
         red},
        {"the same", MonitorChoice::Same, {"C:\\PICS\\S.PNG2", "C:\\PICS\\G.PNG2"}, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleFixture f;
        f.screen.facts.monitors = {{0, 0, 40, 30}, {40, 0, 40, 30}};
        f.settings.NoRecord = true;
        f.settings.Monitors = c.choice;
        f.start.StartWallpaperPath = "c:\\vek\\vektemp.bmp";
        f.start.StartTileValue = 1;
        f.start.StartComposedSource = "C:\\PICS\\S.PNG";
        f.start.StartMode = 2;
        for (auto [path, colour] :
             {std::pair{"C:\\PICS\\S.PNG", red}, {"C:\\PICS\\G.PNG", green}, {"C:\\PICS\\B.PNG", blue}}) {
            f.loader.pictures[path] = FlatPicture(8, 8, colour);
            f.files.Put(path, "PNG");
        }
        f.list.Assign(c.lines);
        // Selects B in the first two cases. Its blue is expected nowhere, so following the current
        // entry instead of the start picture would fail.
        f.list.Select(0);
        f.Settle();
        std::optional<Bitmap> composed = DecodeBmp(f.files.Get("C:\\VEK\\VEKTEMP.BMP"), nullptr);
        ASSERT_TRUE(composed);
        ASSERT_EQ(composed->Width(), 80);
        // Opposite corners of each monitor's half: columns 0 to 39 are the primary's and 40 to 79
        // the secondary's.
        EXPECT_EQ(composed->PixelAt(0, 0), red);
        EXPECT_EQ(composed->PixelAt(39, 29), red);
        EXPECT_EQ(composed->PixelAt(40, 0), c.secondary);
        EXPECT_EQ(composed->PixelAt(79, 29), c.secondary);
        EXPECT_EQ(f.registry.values["TileWallPaper"], "1");
        EXPECT_EQ(f.registry.values["WallPaperStyle"], "0");
        ASSERT_EQ(f.system.wallpaperCalls.size(), 1u);
        EXPECT_EQ(f.system.wallpaperCalls[0].path, "c:\\vek\\vektemp.bmp");
        EXPECT_EQ(f.change.ComposedSourcePath, "C:\\PICS\\S.PNG");
    }
}

}  // namespace
}  // namespace vek
