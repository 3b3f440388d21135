#pragma once
// The shared generator the game draws its dice from, and a C-style process-wide one (seeded by
// the game from the clock) for the menu's shuffle. Both can be seeded for exact replays.
#include <cstdint>

namespace engine {

class Random {
public:
    void seed(uint64_t s);
    // Uniform integer in [lo, hi].
    int uniform(int lo, int hi);
    float uniform01();

private:
    uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
    uint64_t next();
};

Random& sharedRandom();

// C-style: crandSeed as srand, crand as rand (0 .. kCRandMax). A salt set from the command line
// (setCRandSalt) is mixed into every seed, so "seed from the time" still replays exactly.
inline constexpr int kCRandMax = 0x7fffffff;
void crandSeed(uint32_t seed);
int crand();
void setCRandSalt(uint64_t salt);

}  // namespace engine
