#pragma once
// What the changer's candidate list window asks of the application object: the lists and what their
// operations use, the interval timer held while it shows, the change of "壁紙登録", the preview of
// "表示" and the open dialog's small picture, and the following of changes made elsewhere.
#include <functional>
#include <optional>
#include <string>

#include "candidates/list_operations.h"
#include "compose/display_mode.h"
#include "picture/picture_formats.h"
#include "shell/preview.h"

namespace vek {

class ListWindowHost {
public:
    virtual ~ListWindowHost() = default;

    // The lists, the settings they follow and the services their files use.
    virtual ListContext& ListOperations() = 0;
    // Called after every change made elsewhere, with the entry now current shown in the mode group of
    // the page "壁紙候補"; nullptr stops it.
    virtual void SetChangeFollower(std::function<void()> follow) = 0;
    virtual void PauseIntervalTimer() = 0;
    virtual void ResumeIntervalTimer() = 0;
    virtual void SyncSelectionToDesktop() = 0;
    virtual void ChangeWallpaper() = 0;
    virtual PreviewPicture ComposePreview(const std::string& path, TDisplayMode mode) = 0;
    // The open dialog's small picture of a file, fitted to `width` x `height` (nothing, untold, for a
    // file that cannot be read).
    virtual std::optional<Bitmap> ComposeThumbnail(const std::string& path, int width, int height) = 0;
    // The open dialog's filter, and the folder it opens in next (Initial).
    virtual const std::string& PictureFilter() const = 0;
    virtual void SetInitialFolder(const std::string& folder) = 0;
    // The formats that installed plug-ins and the system read beyond the loader's table, for the
    // check of added and dropped files; null (the default) when none are known.
    virtual PictureFormats* Formats() { return nullptr; }
};

}  // namespace vek
