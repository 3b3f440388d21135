#pragma once
// Saved matches for the benchmarks: running four-seat matches, no two alike.
#include <vector>

#include "saves/playarea_info.h"

namespace bench {

[[nodiscard]] playareaInfo sampleRecord(int n);
[[nodiscard]] std::vector<playareaInfo> sampleRecords(int count);

}  // namespace bench
