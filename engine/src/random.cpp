/*
 * Turns a seed into a repeatable stream of 64-bit numbers and cuts integers and floats from it.
 * Seeding fills the state that next() steps, and the other draws go through next(). The crand
 * functions use a separate generator, so they never disturb sharedRandom().
 */
#include "engine/random.h"

#include <utility>

namespace engine {

namespace {

// Spreads a small seed over the whole state, as xoshiro's authors advise.
uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t rotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct CStyleRandom {
    Random generator;
    uint64_t salt = 0;
    CStyleRandom() { reseed(1); }  // rand() before any srand() behaves as srand(1)
    void reseed(uint32_t seed) {
        // The seed fills both halves, so 1 gives 0x0000000100000001 before the salt is mixed in.
        uint64_t mix = salt ^ (static_cast<uint64_t>(seed) << 32 | seed);
        generator.seed(splitMix64(mix));
    }
};

CStyleRandom& cStyle() {
    static CStyleRandom c;
    return c;
}

}  // namespace

void Random::seed(uint64_t s) {
    uint64_t x = s;
    // x advances with each call, so the words cannot all be zero, a state next() would never
    // leave.
    for (uint64_t& word : state_) word = splitMix64(x);
}

uint64_t Random::next() {
    const uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

int Random::uniform(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // Widened first, so the full int range gives 2^32 without overflow. For 1 to 6, span is 6 and
    // reject 4: draws 0 to 3 are retried.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Draws below 2^64 mod span would make the smallest results slightly more likely.
    const uint64_t reject = (0 - span) % span;
    uint64_t x = next();
    while (x < reject) x = next();
    return static_cast<int>(lo + static_cast<int64_t>(x % span));
}

float Random::uniform01() {
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(next() >> 40) * 0x1.0p-24f;
}

Random& sharedRandom() {
    static Random r;
    return r;
}

void crandSeed(uint32_t seed) {
    cStyle().reseed(seed);
}

int crand() {
    return cStyle().generator.uniform(0, kCRandMax);
}

// Takes effect at the next reseed; the running sequence goes on unchanged.
void setCRandSalt(uint64_t salt) {
    cStyle().salt = salt;
}

}  // namespace engine
