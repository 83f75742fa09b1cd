/*
 * Checks how hot keys are named, registered and released. HotKeys reads the settings whenever it
 * is attached to a window or told to apply, and registers keys through the HotKeyRegistrar it was
 * given; attaching nullptr releases them. FakeRegistrar stands in for the window, and its map
 * shows which keys are held at any moment.
 */
#include "shell/hot_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/fakes.h"

namespace vek {
namespace {

class FakeRegistrar : public HotKeyRegistrar {
public:
    // A key in held is refused and leaves the map untouched; otherwise the action's earlier value
    // is simply overwritten.
    bool Register(HotKeyAction action, int value) override {
        if (held.count(value)) return false;
        registered[action] = value;
        return true;
    }
    void Unregister(HotKeyAction action) override { registered.erase(action); }
    std::set<int> held;  // keys another program holds
    std::map<HotKeyAction, int> registered;
};

TEST(HotKeys, NamesReadAsTheUserPressesThem) {
    // A key without a name of its own, such as 0xBA, is shown by its code in hexadecimal, and the
    // value 0 means no key.
    struct Case {
        int value;
        const char* name;
    } cases[] = {
        {TSettings().HotKeyNext, "Ctrl+Alt+→"},
        {TSettings().HotKeyPrevious, "Ctrl+Alt+←"},
        {HotKeyValue(kHotKeyShift, 'N'), "Shift+N"},
        {HotKeyValue(kHotKeyControl | kHotKeyShift, 0x71), "Ctrl+Shift+F2"},
        {HotKeyValue(kHotKeyAlt, 0xBA), "Alt+0xBA"},
        {0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HotKeyName(c.value), c.name) << c.value;
}

TEST(HotKeys, TheKeysFollowTheChoiceFromTheWindowsCreationToItsEnd) {
    TSettings settings;
    test::FakeMessageBoxes messages;
    FakeRegistrar window;
    HotKeys keys(settings, messages);
    keys.Attach(&window);
    EXPECT_TRUE(window.registered.empty()) << "off by default";

    settings.HotKeys = true;
    keys.Apply();
    EXPECT_EQ(window.registered,
              (std::map<HotKeyAction, int>{{HotKeyAction::Next, 0x0E27}, {HotKeyAction::Previous, 0x0E25}}));
    settings.HotKeyPrevious = 0;  // the control emptied: no key
    keys.Apply();
    // Apply has to release the key registered before, not merely skip it, or Previous would still
    // be in the map.
    EXPECT_EQ(window.registered, (std::map<HotKeyAction, int>{{HotKeyAction::Next, 0x0E27}}));
    keys.Attach(nullptr);
    EXPECT_TRUE(window.registered.empty()) << "released as the window goes";
    EXPECT_TRUE(messages.shown.empty());
}

TEST(HotKeys, AKeyAnotherProgramHoldsIsSaidOnceByNameAndTheChoiceStays) {
    TSettings settings;
    settings.HotKeys = true;
    test::FakeMessageBoxes messages;
    FakeRegistrar window;
    // Must be held before Attach, since attaching already makes the first attempt.
    window.held.insert(settings.HotKeyNext);
    HotKeys keys(settings, messages);
    keys.Attach(&window);
    keys.Apply();  // the options window's OK tries again, without a second word
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Ctrl+Alt+→"), std::string::npos) << messages.shown[0].text;
    // One refused key does not keep the other from being registered.
    EXPECT_EQ(window.registered, (std::map<HotKeyAction, int>{{HotKeyAction::Previous, 0x0E25}}));
    EXPECT_TRUE(settings.HotKeys);

    window.held.clear();
    keys.Apply();
    EXPECT_EQ(window.registered.size(), 2u) << "free again: taken at the next try";
}

}  // namespace
}  // namespace vek
