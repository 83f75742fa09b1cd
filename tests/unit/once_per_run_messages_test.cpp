/*
 * Checks that a warning text is shown once per OncePerRunMessages object, and that a box refused
 * by the modal runner can still be shown later.
 */
#include "saver/once_per_run_messages.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace vek {
namespace {

TEST(OncePerRunMessages, EachTextOnceAndNeverOverAnotherModalCall) {
    test::FakeMessageBoxes boxes;
    OncePerRunMessages messages(boxes);
    bool modalFree = true;
    int runs = 0;
    // Returning false means that the box did not run. Show then answers Ok by itself and does not
    // count the text as shown, so a later call can show it.
    messages.SetModalRunner([&](const std::function<void()>& box) {
        if (!modalFree) return false;
        ++runs;
        box();
        return true;
    });
    messages.Show(MessageKind::Warning, "device failed", MessageButtons::Ok);
    messages.Show(MessageKind::Warning, "device failed", MessageButtons::Ok);
    modalFree = false;
    EXPECT_EQ(messages.Show(MessageKind::Warning, "picture unreadable", MessageButtons::Ok), MessageAnswer::Ok);
    modalFree = true;
    messages.Show(MessageKind::Warning, "picture unreadable", MessageButtons::Ok);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "device failed");
    EXPECT_EQ(boxes.shown[1].text, "picture unreadable") << "a box refused while another ran is shown later";
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace vek
