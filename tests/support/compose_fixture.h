#pragma once
// Composition over fakes: the services, a loader that serves pictures exactly, and the last result.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "compose/compose_wallpaper.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek::test {

class ComposeWallpaperTest : public testing::Test {
protected:
    CompositionServices Services() { return {files, screen, loader, codePage, "C:\\VEK\\"}; }

    // A picture the loader serves exactly (the file must exist for composition to run).
    void PutLoaderPicture(const std::string& path, Bitmap picture) {
        files.Put(path, "picture");
        loader.pictures[path] = std::move(picture);
    }

    Bitmap Compose(const std::string& path,
                   TDisplayMode mode,
                   CompositionSettings settings = {},
                   bool paletted = false) {
        ComposedBitmap composed = ComposeBitmap(Services(), path, mode, paletted, settings);
        if (composed.result.picture == PictureOutcome::Missing) throw std::runtime_error("the picture was not found");
        last = composed.result;
        return std::move(composed.bitmap);
    }

    // The mode by its number, as a list line holds it.
    Bitmap Compose(const std::string& path, int mode, CompositionSettings settings = {}, bool paletted = false) {
        return Compose(path, ModeFromNumber(mode), settings, paletted);
    }

    CompositionResult last;  // what the latest Compose did

    FakeFileSystem files;
    FixedScreen screen;
    MapPictureSource loader;
    FakeMessageBoxes messages;
    FakeCodePage codePage;
};

}  // namespace vek::test
