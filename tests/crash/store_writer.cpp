// ll_store_writer: the process the crash test kills. It opens the store of DATA_DIR as the game
// does and carries out the planned writes from FIRST on, for ever, reporting each number on
// standard output once the write has returned.
//   ll_store_writer DATA_DIR SEED FIRST
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/CommanBridge.h"
#include "engine/director.h"
#include "write_plan.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ll_store_writer DATA_DIR SEED FIRST\n");
        return 2;
    }
    const std::string dir = argv[1];
    const uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    engine::Director& d = engine::director();
    d.setDataDir(dir);
    d.openStore(dir + "/store.sqlite");
    CommanBridge::getInstance().getSavedGameData();
    for (uint64_t n = std::strtoull(argv[3], nullptr, 10);; ++n) {
        crash::perform(crash::planned(seed, n));
        const std::string line = std::to_string(n) + "\n";
        // A report that cannot be written means the test has gone: stop.
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
    }
}
