/*
 * Registers the two hot keys on the attached window and builds the readable name of a key for the
 * message shown when registration is refused. Attach and Apply both start with Release, so each
 * call begins with neither key held and then registers what the settings ask for at that moment.
 */
#include "shell/hot_keys.h"

#include <cstdio>

#include "base/errors.h"

namespace vek {
namespace {

const char kHeldElsewhere[] = "ホットキー %s は他のプログラムが使っているため、使えません。";

// Digits and letters have virtual key codes equal to their characters. The ranges are counted from
// their first code: 0x70 is F1 and 0x87 is F24, 0x60 is "Num 0". A key without a name here shows
// its code, such as "0xBA".
std::string KeyName(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return "F" + std::to_string(virtualKey - 0x70 + 1);
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return "Num " + std::to_string(virtualKey - 0x60);
    switch (virtualKey) {
        case 0x25:
            return "←";
        case 0x26:
            return "↑";
        case 0x27:
            return "→";
        case 0x28:
            return "↓";
        case 0x20:
            return "Space";
        case 0x21:
            return "PageUp";
        case 0x22:
            return "PageDown";
        case 0x23:
            return "End";
        case 0x24:
            return "Home";
        case 0x2D:
            return "Insert";
        case 0x2E:
            return "Delete";
        case 0x13:
            return "Pause";
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", virtualKey);
            return code;
        }
    }
}

int VirtualKey(int value) {
    return value & 0xFF;
}

}  // namespace

// 0x0627 splits into modifiers 6 (Control 2 and Alt 4) and key 0x27, giving "Ctrl+Alt+→". The
// extended flag adds nothing to the name.
std::string HotKeyName(int value) {
    if (VirtualKey(value) == 0) return {};
    const int modifiers = value >> 8;
    std::string name;
    if (modifiers & kHotKeyControl) name += "Ctrl+";
    if (modifiers & kHotKeyAlt) name += "Alt+";
    if (modifiers & kHotKeyShift) name += "Shift+";
    return name + KeyName(VirtualKey(value));
}

void HotKeys::Attach(HotKeyRegistrar* registrar) {
    // Must come before the pointer changes, or the keys would stay registered on the old window.
    Release();
    registrar_ = registrar;
    Apply();
}

// Unregisters both keys whether or not they were registered, so a registrar has to accept that.
void HotKeys::Release() {
    if (!registrar_) return;
    registrar_->Unregister(HotKeyAction::Next);
    registrar_->Unregister(HotKeyAction::Previous);
}

void HotKeys::Apply() {
    Release();
    if (!registrar_ || !settings_.HotKeys) return;
    const std::pair<HotKeyAction, int> keys[] = {{HotKeyAction::Next, settings_.HotKeyNext},
                                                 {HotKeyAction::Previous, settings_.HotKeyPrevious}};
    for (const auto& [action, value] : keys) {
        if (VirtualKey(value) == 0 || registrar_->Register(action, value)) continue;
        // The key's value is remembered, not its action, so choosing a different key that is also
        // refused brings a new message.
        if (!told_.insert(value).second) continue;
        messages_.Show(MessageKind::Warning, FillTemplate(kHeldElsewhere, {HotKeyName(value)}), MessageButtons::Ok);
    }
}

}  // namespace vek
