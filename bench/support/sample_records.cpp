/*
 * Builds match records whose varying fields are computed from an index, so the same count gives
 * the same list on every run. Seats and their inner slots are filled from 1 to 4, and index 0 is
 * left as constructed.
 */
#include "sample_records.h"

#include <string>

namespace bench {

playareaInfo sampleRecord(int n) {
    playareaInfo r;
    r.TotalNoPlayer_Original = r.TotalNoPlayer = 4;
    r.currentPlayer = 1 + n % 4;
    r.currentDiceCount = 1 + n % 6;
    r.saveGameTime = "Sun, 5 Jan 2025 9:7:" + std::to_string(n % 60);
    for (int p = 1; p <= 4; ++p) {
        r.name[p] = "Player " + std::to_string(p) + " of " + std::to_string(n);
        r.isPlayerEnable[p] = true;
        r.CountGoOutSide[p] = 5 + (n + p) % 4;
        r.isOneTimeGoOut[p] = (n + p) % 2 == 0;
        for (int k = 1; k <= 4; ++k) {
            // Stays within 0 to 52: n = 0, p = 4, k = 4 gives 56 % 53 = 3.
            r.cookery_current[p][k] = (n + 13 * p + k) % 53;
            r.cookery_scale[p][k] = k == 1 ? 0.8f : 1.0f;
            r.cookery_zorder[p][k] = 1 + k;
            r.cookery_position[p][k] = {100.25f + static_cast<float>(n % 500), 200.5f + 10.0f * k};
        }
    }
    return r;
}

std::vector<playareaInfo> sampleRecords(int count) {
    std::vector<playareaInfo> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(sampleRecord(i));
    return out;
}

}  // namespace bench
