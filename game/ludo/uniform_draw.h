#pragma once
// Borrows any generator with `int uniform(int lo, int hi)` (engine::Random, a scripted one in
// tests) for the length of one call, so the rules need no engine code.
#include <concepts>

namespace ludo {

template <class G>
concept UniformSource = requires(G& g, int lo, int hi) {
    { g.uniform(lo, hi) } -> std::convertible_to<int>;
};

class UniformDraw {
  public:
    template <UniformSource G>
    UniformDraw(G& generator)  // NOLINT(google-explicit-constructor): passed as the generator
        : generator_(&generator), call_([](void* g, int lo, int hi) -> int {
              return static_cast<G*>(g)->uniform(lo, hi);
          }) {}

    // A uniform integer in [lo, hi].
    int operator()(int lo, int hi) const { return call_(generator_, lo, hi); }

  private:
    void* generator_;
    int (*call_)(void*, int, int);
};

}  // namespace ludo
