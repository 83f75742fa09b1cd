/*
 * Routes shell notifications to the icon they name and turns them into events, popup menus and
 * delayed single clicks. Each icon registers itself on construction, and the registry finds it by
 * its identifier for every notification, elapsed click wait or shell restart. An icon keeps what
 * the owner wants (visible_) apart from what the shell has accepted (inTray_), so a refused icon
 * can be offered again later. The registry holds plain pointers and must outlive its icons.
 */
#include "shell/tray_icon.h"

#include <algorithm>

#include "base/errors.h"

namespace vek {
namespace {

// A single click is reported this long after the double-click time has passed without a second press.
constexpr uint32_t kClickWaitExtra = 50;

// Bytes after the first of a UTF-8 character have the top bits 10: 0x82 & 0xC0 is 0x80.
bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string CutTip(const std::string& utf8) {
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(utf8[i]))) continue;
        // The count is compared before it grows, so this is true at the first byte of character
        // 63, and i is then the length of the first 62. A text of exactly 62 characters is
        // returned whole.
        if (characters++ == kTipCharacters) return utf8.substr(0, i);
    }
    return utf8;
}

// New entries go to the end with the last identifier plus one, so identifiers stay unique and
// ascending: after 1, 2, 3 lose 2, the next is 4.
int TrayIconRegistry::Register(TrayIcon* icon) {
    if (entries_.size() >= static_cast<size_t>(kMaxTrayIcons)) throw VekError(kTrayIconError);
    int id = entries_.empty() ? 1 : entries_.back().first + 1;
    entries_.emplace_back(id, icon);
    return id;
}

void TrayIconRegistry::Unregister(TrayIcon* icon) {
    std::erase_if(entries_, [icon](const auto& entry) { return entry.second == icon; });
    // Keeps CurrentIcon from returning a destroyed component.
    if (current_ == icon) current_ = nullptr;
}

TrayIcon* TrayIconRegistry::Find(int id) const {
    auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& entry) { return entry.first == id; });
    return found == entries_.end() ? nullptr : found->second;
}

void TrayIconRegistry::Notify(int id, TrayMessage message, TrayPoint cursor) {
    TrayIcon* icon = Find(id);
    if (!icon) return;
    // Set before the handler runs, so the handler can ask which icon it serves; a disabled icon
    // becomes current too, but gets no event.
    current_ = icon;
    if (icon->Enabled()) icon->HandleNotification(message, cursor);
}

void TrayIconRegistry::ClickWaitElapsed(int id) {
    if (TrayIcon* icon = Find(id)) icon->ClickWaitElapsed();
}

void TrayIconRegistry::ShellRestarted() {
    // A handler may create or destroy components; each one still alive gets the news once.
    std::vector<int> ids;
    // Identifiers are copied, not iterators or pointers, because a handler that changes entries_
    // would invalidate them.
    for (const auto& entry : entries_) ids.push_back(entry.first);
    for (int id : ids) {
        if (TrayIcon* icon = Find(id)) icon->ShellRestarted();
    }
}

TrayIcon::TrayIcon(TrayIconRegistry& registry) : registry_(registry), id_(registry.Register(this)) {}

// The click wait and the shell's icon are both addressed by id_, so they are given up before the
// registry drops the entry.
TrayIcon::~TrayIcon() {
    ForgetPendingClick();
    if (inTray_) UpdateTray(Action::Delete);
    registry_.Unregister(this);
}

void TrayIcon::SetAnimateRate(int milliseconds) {
    animateRate_ = std::max(milliseconds, kMinAnimateRate);
}

void TrayIcon::SetEnabled(bool value) {
    enabled_ = value;
    if (!value) ForgetPendingClick();
}

void TrayIcon::SetIcon(IconHandle icon) {
    if (icon == icon_) return;
    icon_ = icon;
    if (!icon) {
        // Hiding runs after icon_ is cleared; the delete needs only the identifier.
        SetVisible(false);
    } else if (inTray_) {
        UpdateTray(Action::Modify);
    }
}

void TrayIcon::SetTipHelp(const std::string& utf8) {
    std::string cut = CutTip(utf8);
    // Compared after the cut, so texts that differ only beyond the limit cause no call to the
    // shell.
    if (cut == tipHelp_) return;
    tipHelp_ = std::move(cut);
    if (inTray_) UpdateTray(Action::Modify);
}

void TrayIcon::SetVisible(bool value) {
    if (value == visible_) return;
    // Set before UpdateTray, whose add does nothing while visible_ is false.
    visible_ = value && icon_;
    if (visible_) {
        UpdateTray(Action::Add);
    } else if (inTray_) {
        UpdateTray(Action::Delete);
    }
}

void TrayIcon::UpdateTray(Action action) {
    NotificationArea& area = registry_.area();
    NotifyIconData data{id_, icon_, tipHelp_};
    switch (action) {
        case Action::Add:
            if (!visible_) return;
            // A refused add of an icon the shell already shows (after a restart of the shell, say)
            // is no failure: the change then goes through.
            if (!area.Add(data) && !area.Modify(data)) throw VekError(kTrayIconError);
            // Reached only once the shell has accepted the icon; a refusal throws first and leaves
            // inTray_ as it was.
            inTray_ = true;
            return;
        case Action::Modify:
            if (!area.Modify(data)) throw VekError(kTrayIconError);
            return;
        case Action::Delete:
            area.Delete(id_);
            inTray_ = false;
            return;
    }
}

void TrayIcon::HandleNotification(TrayMessage message, TrayPoint at) {
    switch (message) {
        case TrayMessage::MouseMove:
            if (OnMouseMove) OnMouseMove(kShiftNone, at);
            return;
        case TrayMessage::LeftDown:
            return ButtonDown(TrayButton::Left, kShiftLeft, lbPopupMenu_, at);
        case TrayMessage::LeftUp:
            return LeftButtonUp(at);
        case TrayMessage::LeftDoubleClick:
            pendingClick_ = true;  // the release that follows ends the double click, not a click
            if (OnDblClick) OnDblClick();
            return;
        case TrayMessage::RightDown:
            return ButtonDown(TrayButton::Right, kShiftRight, rbPopupMenu_, at);
        case TrayMessage::RightUp:
            if (OnMouseUp) OnMouseUp(TrayButton::Right, kShiftRight, at);
            return;
        case TrayMessage::MiddleDown:
            if (OnMouseDown) OnMouseDown(TrayButton::Middle, kShiftMiddle, at);
            return;
        case TrayMessage::MiddleUp:
            if (OnMouseUp) OnMouseUp(TrayButton::Middle, kShiftMiddle, at);
            return;
        case TrayMessage::Other:
            return;
    }
}

// A menu with automatic popup on takes the place of the press event; OnMouseDown does not run as
// well.
void TrayIcon::ButtonDown(TrayButton button, unsigned shift, TrayPopupMenu* menu, TrayPoint at) {
    if (menu && autoPopup_) {
        menu->Popup(at);
    } else if (OnMouseDown) {
        OnMouseDown(button, shift, at);
    }
}

// An OnMouseUp handler takes the release and no single click is then produced. Otherwise the first
// release starts a wait, 550 ms for a double-click time of 500, and OnClick runs when it ends. In
// a double click the second release finds pendingClick_ set and cancels that wait.
void TrayIcon::LeftButtonUp(TrayPoint at) {
    if (OnMouseUp) {
        OnMouseUp(TrayButton::Left, kShiftLeft, at);
    } else if (!OnClick || pendingClick_) {
        ForgetPendingClick();
    } else {
        pendingClick_ = true;
        registry_.area().StartClickWait(id_, registry_.area().DoubleClickTime() + kClickWaitExtra);
    }
}

// The click is reported for the icon that was clicked, whichever icon was notified last.
void TrayIcon::ClickWaitElapsed() {
    bool report = pendingClick_;
    // Cleared before OnClick, so the handler sees no click pending.
    pendingClick_ = false;
    if (report && OnClick) OnClick();
}

void TrayIcon::ShellRestarted() {
    inTray_ = false;  // the old shell's icons went with it
    if (visible_) {
        try {
            UpdateTray(Action::Add);
        } catch (const VekError&) {
            // Still no notification area: the owner hears of it below and shows itself instead.
        }
    }
    // Runs whether or not the add succeeded; the owner can tell which from InTray().
    if (OnShellRestarted) OnShellRestarted();
}

void TrayIcon::ForgetPendingClick() {
    if (pendingClick_) registry_.area().CancelClickWait(id_);
    pendingClick_ = false;
}

}  // namespace vek
