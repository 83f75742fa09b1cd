#pragma once
// The order in which both programs step through the candidates. The settings file keeps it in S_F_Flag
// as bits: 1 random, 4 forward, 2 backward. Random wins over forward, forward over backward; with none
// of them a step stays where it is. Nothing else reads or writes the bits.
#include <cstdint>

namespace vek {

class ChangeOrder {
public:
    enum class Step { Random, Forward, Backward, Stay };

    constexpr ChangeOrder() = default;  // forward, the order of a new settings file
    // The order a stored number gives (its low 8 bits), and the number stored for it.
    static constexpr ChangeOrder FromBits(int bits) { return ChangeOrder(static_cast<uint8_t>(bits & 0xFF)); }
    constexpr int Bits() const { return bits_; }

    Step NextStep() const;
    // Random order is in force: what the order groups show and the saver's slide show and music follow.
    bool IsRandom() const { return NextStep() == Step::Random; }
    // Exactly forward: a delete then selects the entry before, so the next step lands on the one after.
    bool ForwardOnly() const { return bits_ == kForward; }

    // The order groups of the options window and the saver's dialog set or clear random order; the
    // directions stay.
    void ChooseRandom(bool random);
    // "次" adds forward (random, when set, stays and wins); "前" makes the order backward only.
    void AddForward() { bits_ |= kForward; }
    void MakeBackwardOnly() { bits_ = kBackward; }
    // The backward order is never stored: saving makes a backward-only order forward.
    void SettleForSaving();

private:
    static constexpr uint8_t kRandom = 1, kBackward = 2, kForward = 4;
    constexpr explicit ChangeOrder(uint8_t bits) : bits_(bits) {}
    uint8_t bits_ = kForward;
};

}  // namespace vek
