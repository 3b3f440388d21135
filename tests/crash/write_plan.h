#pragma once
// The writes of the store's crash test, numbered from 1 and made from a seed, so that the writer
// process and the test that kills it agree on what write n was without passing any value: the
// stored settings through CommanBridge's setters, and the saved-match list through the bridge's
// write of the whole list.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/store.h"

namespace crash {

enum class Kind { Int, Bool, Float, Text, Matches };

struct Write {
    uint64_t n = 0;
    Kind kind = Kind::Int;
    std::string key;
    int number = 0;    // Int; Matches: how many records
    bool flag = false;
    float real = 0;
    std::string text;  // Text; Matches: the name that marks the last record
};

[[nodiscard]] Write planned(uint64_t seed, uint64_t n);
// Carries the write out as the game does; it is durable when this returns.
void perform(const Write& w);
// Whether the store holds what the write wrote.
[[nodiscard]] bool holds(const engine::Store& store, const Write& w);
[[nodiscard]] std::string describe(const Write& w);

}  // namespace crash
