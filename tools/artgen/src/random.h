// A small seeded generator (splitmix64) with its own conversions, so scattered decorations
// come out the same on every run and every standard library.
#pragma once

#include <cstdint>
#include <string_view>

namespace artgen {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // Seeded from a name, so each picture has its own fixed sequence.
    explicit Rng(std::string_view name) : state_(1469598103934665603ull) {
        for (char ch : name) state_ = (state_ ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t state_;
};

}  // namespace artgen
