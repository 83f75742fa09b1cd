#pragma once
// The changer's application object on the fakes, with each fake at hand for the test. Header-only so
// that the Windows tests can host the changer's windows on it too.
#include "shell/changer_app.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek::test {

// `Boxes` is a FakeMessageBoxes, or one of its kind that does more while a box is open.
template <typename Boxes = FakeMessageBoxes>
struct FakeChanger {
    explicit FakeChanger(StartSwitch startSwitch)
        : app(startSwitch,
              ChangerPlatform{profile, system, registry, files, held, random, clock, codePage, screen, loader}) {}

    FakeProfile profile;
    FakeSystemParameters system;
    FakeDesktopRegistry registry;
    FakeFileSystem files;
    Boxes messages;
    HeldShowings held{messages};
    FakeRandom random;
    FakeClock clock;
    FakeCodePage codePage;
    FixedScreen screen;
    MapPictureSource loader;
    ChangerApp app;
};

}  // namespace vek::test
