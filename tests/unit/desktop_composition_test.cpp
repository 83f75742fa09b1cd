/*
 * Checks how pictures are composed into one bitmap covering all monitors, and how that bitmap is
 * rearranged for the file the desktop tiles. A test first sets screen.facts.monitors and gives the
 * loader its pictures, then composes, then compares pixels. Monitor rectangles use virtual
 * coordinates with the primary at (0, 0), so a monitor to the left or above has negative ones,
 * while the bitmap counts from 0. MonitorPart and the pixel loops convert between the two through
 * desktop.area.
 */
#include "compose/desktop_composition.h"

#include <gtest/gtest.h>

#include <cstring>

#include "picture/bmp_reader.h"
#include "support/compose_fixture.h"
#include "support/picture_fixtures.h"
#include "support/placement_cases.h"

namespace vek {
namespace {

using test::CoordinateColour;
using test::ExpectPictureAt;
using test::kTestDesktopColour;

// The part of the virtual screen's bitmap that one monitor shows.
Bitmap MonitorPart(const ComposedDesktop& desktop, const MonitorArea& monitor) {
    Bitmap part(monitor.width, monitor.height, Bitmap::Format::Rgb24);
    for (int y = 0; y < monitor.height; ++y) {
        // Subtracting the area's origin turns a virtual position into a bitmap one: with the area
        // starting at -40, a monitor at left 0 begins at bitmap column 40, which is byte 120. The
        // 3 is the bytes of an Rgb24 pixel, so the composed bitmap must have that format too, and
        // the monitor must lie wholly inside the area.
        std::memcpy(part.Row(y),
                    desktop.bitmap.Row(monitor.top - desktop.area.top + y) + (monitor.left - desktop.area.left) * 3,
                    monitor.width * 3);
    }
    return part;
}

// Indexed by monitor number, so an arrangement can have at most three monitors unless a colour is
// added.
const Rgb kColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

struct Arrangement {
    const char* name;
    std::vector<MonitorArea> monitors;
    // The smallest rectangle round all the monitors, as left, top, width and height. In "above and
    // left" it runs from (-20, -50) to (80, 60), hence 100 x 110.
    MonitorArea virtualScreen;
};

const Arrangement kArrangements[] = {
    {"side by side", {{0, 0, 80, 60}, {80, 0, 80, 60}}, {0, 0, 160, 60}},
    {"stacked", {{0, 0, 80, 60}, {0, 60, 80, 60}}, {0, 0, 80, 120}},
    {"a portrait monitor, lower", {{0, 0, 80, 60}, {80, 10, 60, 80}}, {0, 0, 140, 90}},
    {"left of the primary", {{0, 0, 80, 60}, {-40, 0, 40, 30}}, {-40, 0, 120, 60}},
    {"above and left", {{0, 0, 80, 60}, {-20, -50, 50, 50}}, {-20, -50, 100, 110}},
    {"three with a gap", {{0, 0, 80, 60}, {100, 0, 40, 40}, {-30, 20, 30, 30}}, {-30, 0, 170, 60}},
};

class DesktopCompositionTest : public test::ComposeWallpaperTest {
protected:
    ComposedDesktop ComposeDesktop(MonitorChoice choice,
                                   const std::vector<MonitorPicture>& pictures,
                                   CompositionSettings settings = {}) {
        return ComposeDesktopBitmap(Services(), choice, pictures, false, settings);
    }
    // Which monitor holds the virtual point; -1 in a gap.
    int MonitorAt(int x, int y) const {
        // Right and bottom edges are exclusive, so with the monitors side by side x = 80 belongs
        // to the second one alone and x = 79 to the first.
        const std::vector<MonitorArea>& monitors = screen.facts.monitors;
        for (size_t i = 0; i < monitors.size(); ++i) {
            const MonitorArea& m = monitors[i];
            if (x >= m.left && x < m.left + m.width && y >= m.top && y < m.top + m.height) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(DesktopCompositionTest, EachMonitorShowsItsOwnPictureAndTheGapsTheDesktopColour) {
    // The file's number, the monitor's index and the colour's index are the same i; stretching a
    // flat picture makes its whole monitor one colour, so a pixel from a neighbour's picture
    // stands out.
    for (int i = 0; i < 3; ++i)
        PutLoaderPicture("C:\\P\\" + std::to_string(i) + ".PNG", test::FlatPicture(7, 5, kColours[i]));
    for (const Arrangement& a : kArrangements) {
        SCOPED_TRACE(a.name);
        // Must come before composing, and MonitorAt reads the same list when the expected colours
        // are worked out below.
        screen.facts.monitors = a.monitors;
        std::vector<MonitorPicture> pictures;
        for (size_t i = 0; i < a.monitors.size(); ++i)
            pictures.push_back({"C:\\P\\" + std::to_string(i) + ".PNG", TDisplayMode::Stretched});
        ComposedDesktop desktop = ComposeDesktop(MonitorChoice::EachOwn, pictures);
        EXPECT_EQ(desktop.area, a.virtualScreen);
        ASSERT_EQ(desktop.bitmap.Width(), a.virtualScreen.width);
        ASSERT_EQ(desktop.bitmap.Height(), a.virtualScreen.height);
        ASSERT_EQ(desktop.results.size(), a.monitors.size());
        for (int y = 0; y < desktop.bitmap.Height(); ++y) {
            for (int x = 0; x < desktop.bitmap.Width(); ++x) {
                // Bitmap column 0 is virtual column area.left: left of the primary, x = 0 becomes
                // -40, which the second monitor holds.
                int monitor = MonitorAt(x + desktop.area.left, y + desktop.area.top);
                // A failed ASSERT leaves the whole test, so one wrong pixel gives one message
                // instead of thousands, and the arrangements after it are not tried.
                ASSERT_EQ(desktop.bitmap.PixelAt(x, y), monitor < 0 ? kTestDesktopColour : kColours[monitor])
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(DesktopCompositionTest, EveryModeLaysOutOnAMonitorAsOnOneScreenOfItsSize) {
    // The second monitor is the tests' 800 x 600 screen, left of the primary; the desktop centres
    // what composition leaves smaller than the screen and tiles the tiled mode from its corner.
    screen.facts.monitors = {{0, 0, 300, 200}, {-800, -100, 800, 600}};
    PutLoaderPicture("C:\\P\\FLAT.PNG", test::FlatPicture(10, 10, kColours[0]));
    for (const test::PlacementCase& c : test::kPlacementCases) {
        SCOPED_TRACE(c.name);
        // Replaces the picture of the case before under the same path, now in this case's size.
        PutLoaderPicture("C:\\P\\A.PNG", test::CoordinatePicture(c.w, c.h));
        for (MonitorChoice choice : {MonitorChoice::EachOwn, MonitorChoice::Same}) {
            std::vector<MonitorPicture> pictures = {{"C:\\P\\A.PNG", c.mode}};
            // With EachOwn the first entry belongs to the primary, so the picture under test moves
            // to second place. The new list copies pictures[0] before the assignment replaces the
            // vector, so reading it on the right-hand side is well defined.
            if (choice == MonitorChoice::EachOwn)
                pictures = {{"C:\\P\\FLAT.PNG", TDisplayMode::Stretched}, pictures[0]};
            ComposedDesktop desktop = ComposeDesktop(choice, pictures, {false, c.center});
            const bool tiled = c.mode == TDisplayMode::Tiled;
            // The case's coordinates count from the corner of the composed result, so what the
            // desktop would add by centring is added here: a result 400 wide would be shifted by
            // (800 - 400) / 2 = 200, one 800 wide by nothing.
            const int dx = tiled ? 0 : (800 - c.resultW) / 2, dy = tiled ? 0 : (600 - c.resultH) / 2;
            ExpectPictureAt(MonitorPart(desktop, screen.facts.monitors[1]), c.left + dx, c.top + dy, c.shownW, c.shownH,
                            c.sx, c.sy);
        }
    }
}

TEST_F(DesktopCompositionTest, TiledPicturesRepeatFromEachMonitorsCorner) {
    // Neither monitor's size is a multiple of the 20 x 15 tile, so tiles are cut at the edges. A
    // pattern carried on from the primary's corner would start the second monitor at tile pixel
    // (10, 10) instead of (0, 0).
    screen.facts.monitors = {{0, 0, 50, 40}, {-30, 40, 30, 25}};
    PutLoaderPicture("C:\\P\\T.PNG", test::CoordinatePicture(20, 15));
    ComposedDesktop desktop = ComposeDesktop(MonitorChoice::Same, {{"C:\\P\\T.PNG", TDisplayMode::Tiled}});
    for (const MonitorArea& m : screen.facts.monitors) {
        Bitmap part = MonitorPart(desktop, m);
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) ASSERT_EQ(part.PixelAt(x, y), CoordinateColour(x % 20, y % 15));
    }
}

TEST_F(DesktopCompositionTest, SameShowsTheOnePictureCentredOnMonitorsOfEverySize) {
    screen.facts.monitors = {{0, 0, 80, 60}, {80, 0, 40, 100}, {-50, 0, 50, 50}};
    PutLoaderPicture("C:\\P\\A.PNG", test::CoordinatePicture(20, 10));
    ComposedDesktop desktop =
        ComposeDesktop(MonitorChoice::Same, {{"C:\\P\\A.PNG", TDisplayMode::Centred}}, {false, true});
    // One picture gives one result, though three monitors show it.
    ASSERT_EQ(desktop.results.size(), 1u);
    for (const MonitorArea& m : screen.facts.monitors) {
        SCOPED_TRACE(m.left);
        // The expected corners are (30, 25) on the 80 x 60 monitor, (10, 45) on the 40 x 100 one
        // and (15, 20) on the 50 x 50 one.
        ExpectPictureAt(MonitorPart(desktop, m), (m.width - 20) / 2, (m.height - 10) / 2, 20, 10);
    }
}

TEST_F(DesktopCompositionTest, SpanLaysOneOutOverTheWholeDesktopAndLeavesTheGapsPlain) {
    // 120 x 50 bounding box; the secondary is only 20 high, so below it is a gap.
    screen.facts.monitors = {{0, 0, 60, 50}, {-60, 0, 60, 20}};
    // Exactly the size of the bounding box, so each bitmap pixel outside the gap must equal the
    // picture's pixel at the same place.
    PutLoaderPicture("C:\\P\\WIDE.PNG", test::CoordinatePicture(120, 50));
    ComposedDesktop desktop = ComposeDesktop(MonitorChoice::Span, {{"C:\\P\\WIDE.PNG", TDisplayMode::TopLeft}});
    ASSERT_EQ(desktop.results.size(), 1u);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The box starts at virtual column -60, so the secondary takes bitmap columns 0 to 59
            // and the primary 60 to 119.
            bool gap = x < 60 && y >= 20;
            ASSERT_EQ(desktop.bitmap.PixelAt(x, y), gap ? kTestDesktopColour : CoordinateColour(x, y)) << x << "," << y;
        }
    }
    // A fit spans the bounding box's proportions, centred on it.
    PutLoaderPicture("C:\\P\\SQ.PNG", test::FlatPicture(10, 10, kColours[1]));
    desktop = ComposeDesktop(MonitorChoice::Span, {{"C:\\P\\SQ.PNG", TDisplayMode::Scaled}});
    // The square grows to 50 x 50, the box's height, and starts at (120 - 50) / 2 = 35, so it
    // covers columns 35 to 84. Row 10 is within both monitors, so the plain pixels beside it are
    // the fit's margins and not the gap.
    EXPECT_EQ(desktop.bitmap.PixelAt(34, 10), kTestDesktopColour);
    EXPECT_EQ(desktop.bitmap.PixelAt(35, 10), kColours[1]);
    EXPECT_EQ(desktop.bitmap.PixelAt(84, 10), kColours[1]);
    EXPECT_EQ(desktop.bitmap.PixelAt(85, 10), kTestDesktopColour);
}

TEST_F(DesktopCompositionTest, AMissingPictureLeavesItsMonitorPlainAndIsReported) {
    screen.facts.monitors = {{0, 0, 20, 10}, {20, 0, 20, 10}};
    PutLoaderPicture("C:\\P\\A.PNG", test::FlatPicture(4, 4, kColours[0]));
    ComposedDesktop desktop = ComposeDesktop(MonitorChoice::EachOwn, {{"C:\\P\\A.PNG", TDisplayMode::Stretched},
                                                                      {"C:\\P\\GONE.PNG", TDisplayMode::Stretched}});
    // The missing picture keeps its place in the results, so the index still tells which monitor
    // it was for.
    ASSERT_EQ(desktop.results.size(), 2u);
    EXPECT_EQ(desktop.results[1].picture, PictureOutcome::Missing);
    EXPECT_EQ(desktop.bitmap.PixelAt(5, 5), kColours[0]);
    EXPECT_EQ(desktop.bitmap.PixelAt(25, 5), kTestDesktopColour);
}

TEST_F(DesktopCompositionTest, TheFileIsTurnedSoThatTilingFromThePrimarysCornerShowsEachPart) {
    // Monitors left of and above the primary: the file's (0, 0) is the primary's top-left pixel.
    screen.facts.monitors = {{0, 0, 40, 30}, {-24, -10, 24, 20}};
    PutLoaderPicture("C:\\P\\A.PNG", test::CoordinatePicture(40, 30));
    PutLoaderPicture("C:\\P\\B.PNG", test::CoordinatePicture(24, 20));
    std::vector<MonitorPicture> pictures = {{"C:\\P\\A.PNG", TDisplayMode::TopLeft},
                                            {"C:\\P\\B.PNG", TDisplayMode::TopLeft}};
    ComposedDesktop desktop = ComposeDesktop(MonitorChoice::EachOwn, pictures);
    // Built from the same pictures as the bitmap above, which serves as the reference for the
    // pixel comparison.
    ComposedDesktopFile file = ComposeDesktopFile(Services(), MonitorChoice::EachOwn, pictures, false, {});
    ASSERT_TRUE(file.file);
    // The file is committed before it is read back from the fake file system.
    ASSERT_TRUE(file.file->Commit());
    std::optional<Bitmap> written = DecodeBmp(files.Get("C:\\VEK\\VEKTEMP.BMP"), nullptr);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->Width(), 64);
    ASSERT_EQ(written->Height(), 40);
    for (int vy = -10; vy < 30; ++vy) {
        for (int vx = -24; vx < 40; ++vx) {
            // Adding the size first keeps the operand of % from being negative, as C++ would then
            // give a negative remainder. Virtual column -24 becomes 40, -1 becomes 63 and 0 stays
            // 0.
            Rgb tiled = written->PixelAt((vx + 64) % 64, (vy + 40) % 40);
            // The composed bitmap starts at virtual (-24, -10), hence the + 24 and + 10. The loops
            // cover the whole bounding box, gaps included.
            ASSERT_EQ(tiled, desktop.bitmap.PixelAt(vx + 24, vy + 10)) << vx << "," << vy;
        }
    }
    EXPECT_EQ(written->PixelAt(0, 0), CoordinateColour(0, 0));
    EXPECT_EQ(written->PixelAt(40, 30), CoordinateColour(0, 0)) << "the secondary's corner";
}

}  // namespace
}  // namespace vek
