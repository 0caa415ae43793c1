// The programs' random numbers: reseeded from the time of day where the game
// says so, then uniform whole numbers below a bound. Tests substitute a
// scripted source to make every draw deterministic.
#pragma once

#include <cstdint>
#include <random>

namespace kvizomat {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed(std::uint32_t seed) = 0;
    // Uniform in 0 .. bound - 1, without modulo bias; 0 when bound < 1.
    virtual int Below(int bound) = 0;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed = 0) : engine_(seed) {}
    void Reseed(std::uint32_t seed) override { engine_.seed(seed); }
    int Below(int bound) override;

private:
    std::mt19937 engine_;
};

}  // namespace kvizomat
