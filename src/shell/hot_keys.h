#pragma once
// Keys for "次" and "前" from anywhere, registered on the main window while the user wants them. A key
// that another program holds is said once, by its name; the choice stays on, so that the next start,
// or the next OK of the options window, tries again.
#include <set>
#include <string>

#include "platform/message_box.h"
#include "settings/settings.h"

namespace vek {

// A key as the options window's hot-key controls hold it: the virtual key in the low byte, the
// modifiers in the next one.
inline constexpr int kHotKeyShift = 1, kHotKeyControl = 2, kHotKeyAlt = 4;
inline constexpr int kHotKeyExtended =
    8;  // the arrows' own keys, not the keypad's: the system does not tell them apart
constexpr int HotKeyValue(int modifiers, int virtualKey) {
    return modifiers << 8 | virtualKey;
}

// The key as the user reads it, "Ctrl+Alt+→"; empty for no key.
std::string HotKeyName(int value);

// The ids the two keys are registered with, which their messages carry.
enum class HotKeyAction { Next = 1, Previous = 2 };

// The main window, on which the keys are registered.
class HotKeyRegistrar {
public:
    virtual ~HotKeyRegistrar() = default;
    // False when the system refuses the key: another program holds it.
    virtual bool Register(HotKeyAction action, int value) = 0;
    virtual void Unregister(HotKeyAction action) = 0;
};

class HotKeys {
public:
    HotKeys(const TSettings& settings, MessageBoxes& messages) : settings_(settings), messages_(messages) {}

    // The window the keys go to, once it exists (nullptr as it goes: the keys are released). The
    // keys the settings ask for are registered at once.
    void Attach(HotKeyRegistrar* registrar);
    // Registers the keys the settings ask for, and releases those they no longer ask for.
    void Apply();

private:
    void Release();

    const TSettings& settings_;
    MessageBoxes& messages_;
    HotKeyRegistrar* registrar_ = nullptr;
    std::set<int> told_;  // the keys said to be held by another program in this run
};

}  // namespace vek
