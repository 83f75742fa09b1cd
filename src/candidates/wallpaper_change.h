#pragma once
// Choosing the next candidate of the active list and making it the desktop wallpaper. The state is a
// plain record owned by the changer's application object; the operations take what they act on.
#include <string>

#include "candidates/candidate_list.h"
#include "candidates/shuffled_round.h"
#include "compose/compose_wallpaper.h"
#include "compose/desktop_composition.h"
#include "platform/desktop_registry.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/system_parameters.h"
#include "settings/settings.h"

namespace vek {

struct WallpaperChangeState {
    std::string CurrentPicturePath;  // after a change: the file handed to the desktop
    std::string ComposedSourcePath;  // the picture behind the latest VEKTEMP.BMP (saved as JPEGGIF)
    // The mode of the latest change (saved as LastWPS), and the one the desktop's registry values
    // were last written for.
    TDisplayMode CurrentMode = TDisplayMode::Centred;
    TDisplayMode LastAppliedMode = TDisplayMode::Centred;
    bool WallpaperApplied = false;
    bool PictureRefused = false;  // the change stopped at a picture that cannot be read: it is kept
    ShuffledRound Round;          // what the shuffled round has shown
};

struct ChangeServices {
    CompositionServices composition;
    MessageBoxes& messages;
    DesktopRegistry& registry;
    SystemParameters& system;
    Random& random;  // the program's one generator
};

// What one change works on: the state, the active list and its SyncCount, the settings (whose
// change order the main window's buttons set).
struct ChangeContext {
    WallpaperChangeState& state;
    TCandidateList& list;
    int& syncCount;
    TSettings& settings;
    bool usePalettedJpeg;
    const ChangeServices& services;
};

// Moves the current position by the order: random (any position, uniformly), the shuffled round (one
// not shown in this round), forward (wrapping to the first), backward (wrapping to the last), or not at all.
void SelectNextCandidate(ChangeOrder order, TCandidateList& list, Random& random, ShuffledRound& round);

// Applies the candidate at the current position (the first when none is selected). Candidates whose
// file is missing are skipped, or deleted with Auto_LDel; when no candidate file exists the desktop
// stays as it is and the user is told, as for a bitmap the desktop would be handed but could not read.
// The outcome is WallpaperApplied. Throws VekError for an empty list and when VEKTEMP.BMP cannot be
// written.
void ChangeWallpaper(ChangeContext& context);

// The desktop's values for a bitmap of several monitors: tiled from the primary's corner, which puts
// each part on its monitor on every Windows from 7 on.
inline constexpr char kMonitorsTile[] = "1";
inline constexpr char kMonitorsStyle[] = "0";

// Several monitors: composes VEKTEMP.BMP of the whole desktop in the choice in force, `primary` on the
// primary monitor and, with each monitor its own picture, the entries that follow list entry `after`
// (-1: none) on the others. False, with nothing written or shown, when the primary's picture is missing.
bool ComposeForMonitors(const CompositionServices& composition,
                        MessageBoxes& messages,
                        const TSettings& settings,
                        const TCandidateList& list,
                        int after,
                        MonitorPicture primary,
                        bool paletted);

// Removes the current candidate; a following forward step lands on the entry that followed it.
void DeleteCurrentCandidate(ChangeOrder order, TCandidateList& list);

// With Auto_LDel: after a failed change, deletes the failed candidate and tries the next, until a
// change succeeds or the list is used up. A picture that is there but cannot be read is kept.
void RetryAfterFailedChange(ChangeContext& context);

// The main window's buttons: "次" adds forward to the order, "前" makes it backward only.
void ChangeToNextWallpaper(ChangeContext& context);
void ChangeToPreviousWallpaper(ChangeContext& context);

}  // namespace vek
