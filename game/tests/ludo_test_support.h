#pragma once
// Helpers shared by the Ludo rule tests: generators and small board states.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ludo/match_state.h"
#include "ludo/place.h"

namespace ludo_test {

// Hands out the listed draws in order and checks each is asked for with the expected range.
class ScriptedDraws {
  public:
    struct Draw {
        int lo, hi, value;
    };
    explicit ScriptedDraws(std::vector<Draw> draws) : draws_(std::move(draws)) {}

    int uniform(int lo, int hi) {
        if (next_ >= draws_.size()) {
            ADD_FAILURE() << "unexpected draw " << lo << ".." << hi;
            return lo;
        }
        const Draw d = draws_[next_++];
        EXPECT_EQ(d.lo, lo) << "draw " << next_;
        EXPECT_EQ(d.hi, hi) << "draw " << next_;
        return d.value;
    }
    [[nodiscard]] bool allUsed() const { return next_ == draws_.size(); }

  private:
    std::vector<Draw> draws_;
    size_t next_ = 0;
};

inline std::array<bool, ludo::kSlots> seatsInPlay(std::initializer_list<int> seats) {
    std::array<bool, ludo::kSlots> enabled{};
    for (int p : seats) enabled[p] = true;
    return enabled;
}

inline void putToken(ludo::MatchState& s, int seat, int token, int cell, int tag = 0) {
    s.cookery_current[seat][token] = cell;
    s.cookeryTag[seat][token] = tag;
}

template <class Places>
std::vector<std::string> describeAll(const Places& places) {
    std::vector<std::string> out;
    for (const ludo::Place& p : places) out.push_back(ludo::describe(p));
    return out;
}

}  // namespace ludo_test
