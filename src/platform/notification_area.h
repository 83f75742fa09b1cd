#pragma once
// The task bar's notification area as the tray icon component uses it: icons added, changed and
// removed by identifier, and a one-shot wait per icon that tells a single click from a double click.
// The shell's mouse notifications come back to the component through TrayIconRegistry::Notify.
#include <cstdint>
#include <string>

namespace vek {

// An icon picture owned by the caller (a window-system handle); 0 is no picture.
using IconHandle = std::uintptr_t;

struct NotifyIconData {
    int id = 0;
    IconHandle icon = 0;
    std::string tip;  // UTF-8; empty: the icon has no tooltip
};

class NotificationArea {
public:
    virtual ~NotificationArea() = default;
    // False when the shell refused (no notification area yet, or the icon is already there).
    virtual bool Add(const NotifyIconData& data) = 0;
    // False when the shell has no such icon.
    virtual bool Modify(const NotifyIconData& data) = 0;
    virtual void Delete(int id) = 0;

    // The system's double-click time in milliseconds.
    virtual uint32_t DoubleClickTime() = 0;
    // After `milliseconds`, TrayIconRegistry::ClickWaitElapsed(id) runs on the main thread, once;
    // starting again replaces the wait. A cancelled wait never reports.
    virtual void StartClickWait(int id, uint32_t milliseconds) = 0;
    virtual void CancelClickWait(int id) = 0;
};

}  // namespace vek
