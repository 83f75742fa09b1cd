#pragma once
// What a picture loader under Wine is made of in the tests: the real plug-in binding, GDI renderer,
// file system and code page, with recorded message boxes and a screen of fixed facts.
#include "picture/vekall.h"
#include "platform/win32/gdi_picture_renderer_win32.h"
#include "platform/win32/plugin_libraries.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_file_system.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek::win32 {

struct LoaderParts {
    VekAllPlatform Platform(PictureFormats& formats) {
        return {plugins, renderer, messages, files, screen, codePage, &formats};
    }

    Win32PluginLibraries plugins;
    Win32GdiPictureRenderer renderer;
    test::FakeMessageBoxes messages;
    Win32FileSystem files;
    test::FixedScreen screen;
    Win32CodePage codePage;
};

}  // namespace vek::win32
