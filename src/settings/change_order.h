#pragma once
// The order in which both programs step through the candidates. The settings file keeps it in S_F_Flag
// as bits: 1 random, 4 forward, 2 backward. Random wins over forward, forward over backward; with none
// of them a step stays where it is. With random, the key RandomRound makes it the shuffled round (every
// entry once before any repeats). Nothing else reads or writes the bits.
#include <cstdint>

namespace vek {

class ChangeOrder {
public:
    enum class Step { Random, Round, Forward, Backward, Stay };
    // What the order groups of the options window and the saver's dialog show and set.
    enum class Choice { Random, Round, List };

    constexpr ChangeOrder() = default;  // forward, the order of a new settings file
    // The order a stored number gives (its low 8 bits) with RandomRound, and the numbers stored for it.
    static constexpr ChangeOrder FromBits(int bits, bool round = false) {
        return ChangeOrder(static_cast<uint8_t>(bits & 0xFF), round);
    }
    constexpr int Bits() const { return bits_; }
    constexpr bool Round() const { return round_; }

    Step NextStep() const;
    // Random order, either kind, is in force: what the main window's buttons and the saver's music follow.
    bool IsRandom() const { return (bits_ & kRandom) != 0; }
    Choice Chosen() const;
    // Exactly forward: a delete then selects the entry before, so the next step lands on the one after.
    bool ForwardOnly() const { return bits_ == kForward; }

    // The order groups set or clear random order and its kind; the directions stay.
    void Choose(Choice choice);
    // "次" adds forward (random, when set, stays and wins); "前" makes the order backward only.
    void AddForward() { bits_ |= kForward; }
    void MakeBackwardOnly() {
        bits_ = kBackward;
        round_ = false;
    }
    // The backward order is never stored: saving makes a backward-only order forward.
    void SettleForSaving();

private:
    static constexpr uint8_t kRandom = 1, kBackward = 2, kForward = 4;
    constexpr ChangeOrder(uint8_t bits, bool round) : bits_(bits), round_(round) {}
    uint8_t bits_ = kForward;
    bool round_ = false;
};

}  // namespace vek
