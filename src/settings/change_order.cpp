/*
 * Works on the order's bits plus a round flag that matters only while the random bit is set.
 */
#include "settings/change_order.h"

namespace vek {

ChangeOrder::Step ChangeOrder::NextStep() const {
    if (bits_ & kRandom) return round_ ? Step::Round : Step::Random;
    if (bits_ & kForward) return Step::Forward;
    if (bits_ & kBackward) return Step::Backward;
    return Step::Stay;
}

ChangeOrder::Choice ChangeOrder::Chosen() const {
    if (!IsRandom()) return Choice::List;
    return round_ ? Choice::Round : Choice::Random;
}

void ChangeOrder::Choose(Choice choice) {
    // From 5 (random, forward), List leaves 4.
    bits_ = static_cast<uint8_t>(choice == Choice::List ? bits_ & ~kRandom : bits_ | kRandom);
    round_ = choice == Choice::Round;
}

void ChangeOrder::SettleForSaving() {
    // Only exactly 2 becomes 4; 3, random with backward, stays.
    if (bits_ == kBackward) bits_ = kForward;
}

}  // namespace vek
