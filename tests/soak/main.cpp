// ll_soak: one seeded soak run of the whole game, its report as one JSON line on standard output.
//   ll_soak SEED FRAMES [PARENT]   (PARENT: where the run's data folder goes, default /tmp)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: ll_soak SEED FRAMES [PARENT]\n");
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const uint64_t frames = std::strtoull(argv[2], nullptr, 10);
    const soak::Report report = soak::run(seed, frames, argc == 4 ? argv[3] : "/tmp");
    std::printf("%s\n", report.json().c_str());
    if (report.status != 0)
        std::fprintf(stderr, "soak seed %llu failed at %s (kept: %s)\n",
                     static_cast<unsigned long long>(seed), report.fault.c_str(),
                     report.dataDir.c_str());
    return report.status == 0 ? 0 : 1;
}
