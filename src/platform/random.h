#pragma once
// The program's one random generator.
#include <cstdint>

namespace vek {

class Random {
public:
    virtual ~Random() = default;
    virtual void Seed(uint32_t seed) = 0;
    // A uniform value in 0 .. range - 1; range must be at least 1.
    virtual uint32_t Next(uint32_t range) = 0;
};

}  // namespace vek

#include <random>

namespace vek {

// The generator both programs use: uniform for any range, no modulo bias.
class StdRandom : public Random {
public:
    void Seed(uint32_t seed) override { engine_.seed(seed); }
    uint32_t Next(uint32_t range) override { return std::uniform_int_distribution<uint32_t>(0, range - 1)(engine_); }

private:
    std::mt19937 engine_{5489u};
};

}  // namespace vek
