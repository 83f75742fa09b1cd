/*
 * Checks how a picture is composed for the preview and for a thumbnail on a fixed 800 x 600
 * screen. A file is put in the fake file system and its pixels in the fake loader; the composition
 * then returns a bitmap with a placement, or nothing. Source pixels encode their own coordinates,
 * so a shifted or wrongly cropped result shows up as a wrong colour. Failures are told through
 * message boxes by the preview and kept silent by the thumbnail.
 */
#include "shell/preview.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

using test::CoordinateColour;

class PreviewTest : public testing::Test {
protected:
    PreviewPicture Preview(int w, int h, TDisplayMode mode) {
        // The file must exist as well as the loader's entry. Its bytes are a placeholder, since
        // the pixels come from the loader.
        files.Put("C:\\P\\A.PNG", "picture");
        loader.pictures["C:\\P\\A.PNG"] = test::CoordinatePicture(w, h);
        return ComposePreview({files, screen, loader, codePage, "C:\\VEK\\"}, messages, "C:\\P\\A.PNG", mode, false,
                              false);
    }

    test::FakeFileSystem files;
    test::FixedScreen screen;
    test::MapPictureSource loader;
    test::FakeMessageBoxes messages;
    test::FakeCodePage codePage;
};

// The picture's pixel (x - left + sx, y - top + sy) inside the w x h block at (left, top), black
// everywhere else.
void ExpectOnBlack(const Bitmap& result, int left, int top, int w, int h, int sx, int sy) {
    // Walks the whole result and not just the block, so stray pixels in the margin are caught too.
    for (int y = 0; y < result.Height(); ++y) {
        for (int x = 0; x < result.Width(); ++x) {
            bool inside = x >= left && x < left + w && y >= top && y < top + h;
            Rgb expected = inside ? CoordinateColour(x - left + sx, y - top + sy) : Rgb{0, 0, 0};
            // ASSERT leaves only this helper, which limits the output to one failed pixel, and the
            // calling test goes on.
            ASSERT_EQ(result.PixelAt(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST_F(PreviewTest, CentredShowsThePictureAtItsOwnSizeOrItsCentralPartOnBlack) {
    // 1024 x 768 is cut evenly: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84 are the first
    // source pixels shown. 100 x 60 starts at (350, 270) instead. 1000 x 100 does both: cut by 100
    // at the left and set 250 down.
    struct Case {
        int w, h;
        int left, top, shownW, shownH, sx, sy;
    } cases[] = {
        {1024, 768, 0, 0, 800, 600, 112, 84},
        {100, 60, 350, 270, 100, 60, 0, 0},
        {1000, 100, 0, 250, 800, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        PreviewPicture preview = Preview(c.w, c.h, TDisplayMode::Centred);
        ASSERT_TRUE(preview.picture);
        EXPECT_EQ(preview.placement, PreviewPlacement::Centered);
        ASSERT_EQ(preview.picture->Width(), 800);
        ASSERT_EQ(preview.picture->Height(), 600);
        ExpectOnBlack(*preview.picture, c.left, c.top, c.shownW, c.shownH, c.sx, c.sy);
    }
}

TEST_F(PreviewTest, TiledIsThePictureAtItsOwnSize) {
    PreviewPicture preview = Preview(100, 60, TDisplayMode::Tiled);
    EXPECT_EQ(preview.placement, PreviewPlacement::Tiled);
    ASSERT_TRUE(preview.picture);
    // One tile is all the bitmap holds; the repeating is left to whoever acts on the Tiled
    // placement.
    ExpectOnBlack(*preview.picture, 0, 0, 100, 60, 0, 0);
}

TEST_F(PreviewTest, ComposedModesAreMadeInMemoryAndLeaveTheWallpaperFileAlone) {
    files.Put("C:\\VEK\\VEKTEMP.BMP", "the desktop's own wallpaper");
    // Taken before composing, so any write made on the way would change it. The text check at the
    // end would also catch an overwrite of the wallpaper file.
    const int writes = files.writes;
    PreviewPicture preview = Preview(400, 200, TDisplayMode::Scaled);
    ASSERT_TRUE(preview.picture);
    EXPECT_EQ(preview.placement, PreviewPlacement::Centered);
    // The smaller of 800 / 400 and 600 / 200 is 2, giving 800 x 400. The bitmap is not padded to
    // the screen's height, as the Centered placement deals with the rest.
    EXPECT_EQ(preview.picture->Width(), 800);  // fitted keeping proportions
    EXPECT_EQ(preview.picture->Height(), 400);
    EXPECT_EQ(files.writes, writes);
    EXPECT_EQ(files.Get("C:\\VEK\\VEKTEMP.BMP"), "the desktop's own wallpaper");
}

TEST_F(PreviewTest, APictureThatCannotBeReadIsToldAndShowsNothing) {
    files.Put("C:\\P\\BAD.BMP", "not a picture");
    // The loader has no picture for this path and the bytes are no bitmap, so each mode must fail,
    // with exactly one box per attempt.
    for (TDisplayMode mode : {TDisplayMode::Centred, TDisplayMode::Tiled, TDisplayMode::Scaled}) {
        SCOPED_TRACE(ModeNumber(mode));
        messages.shown.clear();
        PreviewPicture preview = ComposePreview({files, screen, loader, codePage, "C:\\VEK\\"}, messages,
                                                "C:\\P\\BAD.BMP", mode, false, false);
        EXPECT_FALSE(preview.picture);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    EXPECT_FALSE(ComposePreview({files, screen, loader, codePage, "C:\\VEK\\"}, messages, "C:\\P\\GONE.PNG",
                                TDisplayMode::Tiled, false, false)
                     .picture);
}

// The longer side decides: 400 x 200 shrinks by 120 / 400 to 120 x 60, and 50 x 200 by 120 / 200
// to 30 x 120.
TEST_F(PreviewTest, AThumbnailFitsThePictureToItsBoxAndSaysNothingOfABadFile) {
    files.Put("C:\\P\\WIDE.PNG", "picture");
    loader.pictures["C:\\P\\WIDE.PNG"] = test::CoordinatePicture(400, 200);
    files.Put("C:\\P\\TALL.PNG", "picture");
    loader.pictures["C:\\P\\TALL.PNG"] = test::CoordinatePicture(50, 200);
    files.Put("C:\\P\\BAD.BMP", "not a picture");
    // No message box is among the services, so a thumbnail reports failure only by its empty
    // result.
    const CompositionServices services{files, screen, loader, codePage, "C:\\VEK\\"};
    struct Case {
        const char* path;
        int width, height;
    } cases[] = {{"C:\\P\\WIDE.PNG", 120, 60}, {"C:\\P\\TALL.PNG", 30, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<Bitmap> thumbnail = ComposeThumbnail(services, c.path, 120, 120);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->Width(), c.width);
        EXPECT_EQ(thumbnail->Height(), c.height);
    }
    EXPECT_FALSE(ComposeThumbnail(services, "C:\\P\\BAD.BMP", 120, 120));
    EXPECT_FALSE(ComposeThumbnail(services, "C:\\P\\GONE.PNG", 120, 120));
    // The picture is good here, but a box without width can't hold it, so the answer is empty
    // rather than a bitmap of no size.
    EXPECT_FALSE(ComposeThumbnail(services, "C:\\P\\WIDE.PNG", 0, 120));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace vek
