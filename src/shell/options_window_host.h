#pragma once
// What the changer's options window asks of the application object: the scheduler on the window's
// timers, the settings its pages show and its OK applies, the plug-ins of its last page, and the slide
// show of its saver page.
#include <functional>
#include <string>

#include "compose/display_mode.h"
#include "picture/plugin_inventory.h"
#include "platform/port_probe.h"
#include "platform/power_source.h"
#include "platform/window_finder.h"
#include "scheduling/change_scheduler.h"
#include "shell/changer_slide_show.h"
#include "shell/options_controls.h"
#include "shell/preview.h"

namespace vek {

class OptionsWindowHost {
public:
    virtual ~OptionsWindowHost() = default;

    // The scheduler runs on the window's timers from its creation to the end; before it, and after,
    // there is none.
    virtual ChangeScheduler& AttachScheduler(SchedulerTimers timers,
                                             WindowFinder& windows,
                                             PortProbe& ports,
                                             PowerSource& power) = 0;
    virtual void DetachScheduler() = 0;
    virtual void PauseIntervalTimer() = 0;
    virtual void ResumeIntervalTimer() = 0;

    // The showing takes the saver's edits of the file first; OK applies the controls; every close
    // writes the window's keys.
    virtual void TakeSaverEdits() = 0;
    virtual OptionsControls OptionsShown() const = 0;
    virtual void ApplyOptions(const OptionsControls& controls) = 0;
    virtual void CloseOptions() = 0;
    // The order group's click.
    virtual void ChooseRandomOrder(bool chosen) = 0;

    virtual PluginInventory& Plugins() = 0;

    // "スクリーンセーバー機能テスト": the slides of the active list, each composed as the viewer shows it,
    // every tick run as a guarded change.
    virtual ChangerSlideShow SlideShow() = 0;
    virtual PreviewPicture ComposePreview(const std::string& path, TDisplayMode mode) = 0;
    virtual bool RunGuardedChange(const std::function<void()>& change) = 0;
};

}  // namespace vek
