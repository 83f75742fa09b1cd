#pragma once
// The rules of the slide-show window (TDesktopForm): its start sequence, its one-second tick and the
// ways it ends. The window makes itself, paints the slide it is handed and passes its messages on;
// this decides what shows, what plays and when the show ends.
#include <memory>
#include <string>

#include "base/bitmap.h"
#include "compose/compose_wallpaper.h"
#include "music/saver_music.h"
#include "picture/picture_source.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/desktop_registry.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/music_device.h"
#include "platform/port_probe.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/system_parameters.h"
#include "saver/once_per_run_messages.h"
#include "saver/saver_session.h"
#include "saver/slide_show.h"
#include "scheduling/port_monitor.h"
#include "settings/settings.h"

namespace vek {

// What a running show uses of the system.
struct SaverServices {
    Profile& profile;
    DesktopRegistry& registry;
    SystemParameters& systemParameters;
    FileSystem& files;
    MessageBoxes& messages;            // the start's box, before the show runs
    OncePerRunMessages& showMessages;  // what the show and the picture loader tell while it runs
    Random& random;
    Clock& clock;
    const CodePage& codePage;
    Screen& screen;
    PortProbe& ports;
    MusicDevice& music;
    PictureSource& loader;
};

// What the show asks of its window, beyond what the session asks.
class SaverDesktopWindow : public SaverWindowHost {
public:
    // The preview's host window has gone: a host may go without destroying its children first.
    virtual bool HostGone() = 0;
    // Shows `slide` at once, the size of the window (the virtual screen at full screen); an empty one
    // shows the window's background.
    virtual void ShowSlide(Bitmap slide) = 0;
    virtual void ShowBusyCursor(bool busy) = 0;
    // Makes `folder` the process's current directory.
    virtual void EnterFolder(const std::string& folder) = 0;
    // From now on `Tick` is called about once a second.
    virtual void StartTicks() = 0;
};

class SaverDesktop {
public:
    SaverDesktop(const SaverServices& services, SaverDesktopWindow& window, bool fullScreen);

    // The start sequence. The show may end before it returns: the changer has never written its data
    // folder (told in a box), or a watched port is in use (silently).
    void Start();
    // One tick: the end when the host has gone or a watched port is in use (the music stops first),
    // else the next picture when it is due, and the music's step. A tick during a modal call, or
    // while a picture is read, does nothing.
    void Tick();

    // The end triggers, which the window passes on.
    SaverSession& Session() { return session_; }

private:
    bool PortBusy();
    void StartShow();
    void ShowPicture(const TCandidateEntry& entry);
    // Several monitors at full screen: the next `count` pictures of the show, one a monitor with each
    // its own picture, over the whole virtual screen.
    void ShowMonitorPictures(int count);
    CompositionServices Composition();
    // Runs `read` with the ticks held back: the window answers while a picture is read.
    template <typename Read>
    auto WhileReading(Read&& read) {
        reading_ = true;
        struct Done {
            bool& reading;
            ~Done() { reading = false; }
        } done{reading_};
        return read();
    }
    void MusicStep();
    // A box of the running show: the one modal call of the moment, with the cursor shown.
    bool RunBox(const std::function<void()>& box);

    SaverServices services_;
    SaverDesktopWindow& window_;
    bool fullScreen_;
    SaverSession session_;
    TSettings settings_;
    SlideShow show_;
    std::unique_ptr<SaverMusic> music_;
    PortChecks ports_{};
    bool paletted_ = false;
    bool reading_ = false;  // a picture is being read
};

}  // namespace vek
