#pragma once
// TTrayIcon, the notification-area icon component: an icon with a tooltip in the task bar's
// notification area whose shell notifications become mouse, click and double-click events and
// optional popup menus. TrayIconRegistry is the process's list of live components, which hands each
// shell notification to the component it names.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/notification_area.h"

namespace vek {

inline constexpr char kTrayIconError[] = "タスクトレイにアイコンを登録できません。";
// The tooltip keeps at most this many characters.
inline constexpr size_t kTipCharacters = 62;
inline constexpr int kMaxTrayIcons = 100;
inline constexpr int kMinAnimateRate = 100;

enum class TrayButton { Left, Right, Middle };
// The shift state of a mouse event: exactly the flag of its button (none for moves).
enum TrayShift : unsigned { kShiftNone = 0, kShiftLeft = 1, kShiftRight = 2, kShiftMiddle = 4 };
// The shell's mouse notifications for an icon.
enum class TrayMessage {
    MouseMove,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    MiddleDown,
    MiddleUp,
    Other
};

struct TrayPoint {
    int x = 0, y = 0;
};

// A popup menu opened at the cursor when its button is pressed over the icon.
class TrayPopupMenu {
public:
    virtual ~TrayPopupMenu() = default;
    virtual void Popup(TrayPoint at) = 0;
};

// The first kTipCharacters characters of a UTF-8 text, never cut inside a character.
std::string CutTip(const std::string& utf8);

class TrayIcon;

class TrayIconRegistry {
public:
    explicit TrayIconRegistry(NotificationArea& area) : area_(area) {}
    TrayIconRegistry(const TrayIconRegistry&) = delete;
    TrayIconRegistry& operator=(const TrayIconRegistry&) = delete;

    // A shell notification for the icon `id`; an unknown identifier is ignored.
    void Notify(int id, TrayMessage message, TrayPoint cursor);
    // The single-click wait of the icon `id` has ended; ignored when that icon has gone.
    void ClickWaitElapsed(int id);
    // The shell (and its notification area) has started again: every visible icon is added anew.
    void ShellRestarted();

    // The component for which the last notification arrived.
    TrayIcon* CurrentIcon() const { return current_; }
    NotificationArea& area() { return area_; }

private:
    friend class TrayIcon;
    int Register(TrayIcon* icon);  // the new identifier; throws VekError for one too many
    void Unregister(TrayIcon* icon);
    TrayIcon* Find(int id) const;

    NotificationArea& area_;
    std::vector<std::pair<int, TrayIcon*>> entries_;  // in creation order
    TrayIcon* current_ = nullptr;
};

class TrayIcon {
public:
    explicit TrayIcon(TrayIconRegistry& registry);
    // Takes the icon out of the notification area and forgets a pending click.
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    int Id() const { return id_; }
    bool InTray() const { return inTray_; }
    bool PendingClick() const { return pendingClick_; }

    int AnimateRate() const { return animateRate_; }
    void SetAnimateRate(int milliseconds);
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool value) { autoPopup_ = value; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    IconHandle Icon() const { return icon_; }
    // Another picture changes the shown icon; no picture takes the icon out of the area.
    void SetIcon(IconHandle icon);
    TrayPopupMenu* LBPopupMenu() const { return lbPopupMenu_; }
    void SetLBPopupMenu(TrayPopupMenu* menu) { lbPopupMenu_ = menu; }
    TrayPopupMenu* RBPopupMenu() const { return rbPopupMenu_; }
    void SetRBPopupMenu(TrayPopupMenu* menu) { rbPopupMenu_ = menu; }
    const std::string& TipHelp() const { return tipHelp_; }
    void SetTipHelp(const std::string& utf8);
    bool Visible() const { return visible_; }
    // True adds the icon when it has a picture (it stays false without one); false removes it.
    // Throws VekError (kTrayIconError) when the shell refuses the icon; Visible then stays set, so
    // the icon comes when the shell does.
    void SetVisible(bool value);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(unsigned shift, TrayPoint at)> OnMouseMove;
    std::function<void(TrayButton button, unsigned shift, TrayPoint at)> OnMouseDown;
    std::function<void(TrayButton button, unsigned shift, TrayPoint at)> OnMouseUp;
    // After the shell has started again and the icon, when visible, has been offered to it anew.
    std::function<void()> OnShellRestarted;

private:
    friend class TrayIconRegistry;
    enum class Action { Add, Modify, Delete };
    void UpdateTray(Action action);
    void HandleNotification(TrayMessage message, TrayPoint at);
    void ButtonDown(TrayButton button, unsigned shift, TrayPopupMenu* menu, TrayPoint at);
    void LeftButtonUp(TrayPoint at);
    void ClickWaitElapsed();
    void ShellRestarted();
    void ForgetPendingClick();

    TrayIconRegistry& registry_;
    int id_;
    int animateRate_ = 500;
    bool autoPopup_ = true;
    bool enabled_ = true;
    IconHandle icon_ = 0;
    TrayPopupMenu* lbPopupMenu_ = nullptr;
    TrayPopupMenu* rbPopupMenu_ = nullptr;
    std::string tipHelp_ = "TipHelp";
    bool visible_ = false;
    bool inTray_ = false;
    bool pendingClick_ = false;
};

}  // namespace vek
