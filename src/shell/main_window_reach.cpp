/*
 * Keeps the changer reachable through its icon or its window, with waitingForShell_ carrying a
 * refused icon over to the next shell restart.
 */
#include "shell/main_window_reach.h"

namespace vek {

void MainWindowReach::Minimize() {
    steps_.CloseListWindow();
    waitingForShell_ = !steps_.OfferIcon();
    if (!waitingForShell_) steps_.HideWindow();
}

void MainWindowReach::EnsureReachable() {
    if (steps_.IconInTray() || steps_.WindowVisible()) return;
    steps_.ShowWindowInCorner();
    waitingForShell_ = true;
}

void MainWindowReach::ShellRestarted() {
    if (inModal_) return;
    if (waitingForShell_) {
        // Minimize offers the icon again and clears the flag only once it is accepted.
        Minimize();
    } else {
        EnsureReachable();
    }
}

ComeForwardStep MainWindowReach::ComeForward() const {
    if (inModal_) return ComeForwardStep::ActivateWindowInFront;
    return steps_.WindowVisible() ? ComeForwardStep::ActivateMainWindow : ComeForwardStep::ShowFromTray;
}

}  // namespace vek
