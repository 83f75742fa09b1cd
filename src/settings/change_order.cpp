#include "settings/change_order.h"

namespace vek {

ChangeOrder::Step ChangeOrder::NextStep() const {
    if (bits_ & kRandom) return Step::Random;
    if (bits_ & kForward) return Step::Forward;
    if (bits_ & kBackward) return Step::Backward;
    return Step::Stay;
}

void ChangeOrder::ChooseRandom(bool random) {
    bits_ = static_cast<uint8_t>(random ? bits_ | kRandom : bits_ & ~kRandom);
}

void ChangeOrder::SettleForSaving() {
    if (bits_ == kBackward) bits_ = kForward;
}

}  // namespace vek
