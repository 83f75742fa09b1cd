#pragma once
// The platform services of the screen saver, one of each.
#include "picture/plugin_inventory.h"
#include "picture/vekall_picture_source.h"
#include "platform/random.h"
#include "platform/win32/gdi_picture_renderer_win32.h"
#include "platform/win32/mci_music_device.h"
#include "platform/win32/plugin_libraries.h"
#include "platform/win32/wic_codecs.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_port_probe.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_system_parameters.h"
#include "saver/once_per_run_messages.h"

namespace vek::win32 {

// The title of message boxes outside the settings dialog: the program's name.
inline constexpr char kSaverProgramTitle[] = "VekSS32";

struct SaverPlatform {
    Win32Profile profile;
    Win32DesktopRegistry registry;
    Win32SystemParameters systemParameters;
    Win32FileSystem files;
    Win32MessageBoxes messages{kSaverProgramTitle};
    // What the slide show and the picture loader tell the user while the show runs.
    OncePerRunMessages showMessages{messages};
    StdRandom random;
    Win32Clock clock;
    Win32CodePage codePage;
    Win32Screen screen;
    Win32PortProbe ports;
    MciMusicDevice music;
    Win32PluginLibraries pluginLibraries;
    Win32GdiPictureRenderer pictureRenderer;
    WicCodecs systemCodecs;
    PictureFormats formats{pluginLibraries, &systemCodecs, codePage};
    VekAllPictureSource loader{
        VekAllPlatform{pluginLibraries, pictureRenderer, showMessages, files, screen, codePage, &formats}};

    // The saver keeps no inventory of its own: it asks the plug-ins installed now.
    SaverPlatform() { formats.SetPluginList(ListInstalledPlugins(files, codePage)); }
};

}  // namespace vek::win32
