#pragma once
// A resident changer stays within the user's reach: by its notification-area icon, or, while the
// notification area refuses the icon (there is no shell yet), by its main window until the shell
// comes. A modal dialog that takes the main window's place holds both back until it has closed.
#include <utility>

namespace vek {

// What a changer asked by a second start to come forward does.
enum class ComeForwardStep {
    ActivateWindowInFront,  // a dialog has the window's place: it is the window the user goes back to
    ShowFromTray,           // the window is not there: it comes as at the icon's right click, activated
    ActivateMainWindow,
};

// What the rule asks of the main window.
class ReachSteps {
public:
    virtual ~ReachSteps() = default;
    virtual void CloseListWindow() = 0;
    // Puts the icon into the notification area; false when it is refused.
    virtual bool OfferIcon() = 0;
    virtual bool IconInTray() const = 0;
    virtual bool WindowVisible() const = 0;
    // The task-bar entry and the window go.
    virtual void HideWindow() = 0;
    // The task-bar entry comes, and the window in its corner.
    virtual void ShowWindowInCorner() = 0;
};

class MainWindowReach {
public:
    explicit MainWindowReach(ReachSteps& steps) : steps_(steps) {}

    // SC_MINIMIZE: the list window closes, the icon comes and the window goes; with the icon refused
    // the window stays until the shell comes.
    void Minimize();
    // Neither the icon nor the window there (a hidden start without a shell, a one-shot change that
    // failed): the window shows until the shell comes.
    void EnsureReachable();
    // The shell has started again, and the icon, when it was wanted, has been offered anew.
    void ShellRestarted();
    ComeForwardStep ComeForward() const;

    // Runs `dialog`, modal in the window's place; until it returns, however it ends, a restart of the
    // shell shows neither the window nor the icon (its end shows the window).
    template <typename Dialog>
    void RunModal(Dialog&& dialog) {
        struct InModal {
            bool& flag;
            explicit InModal(bool& f) : flag(f) { flag = true; }
            ~InModal() { flag = false; }
        } inModal(inModal_);
        std::forward<Dialog>(dialog)();
    }

private:
    ReachSteps& steps_;
    // The icon was wanted but refused: the window shows meanwhile.
    bool waitingForShell_ = false;
    bool inModal_ = false;
};

}  // namespace vek
