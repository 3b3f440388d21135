// Writes COUNT saved matches into the store of a data folder, as the game leaves them there:
// the launch figure with many saved matches starts from it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store.h"
#include "sample_records.h"
#include "saves/saved_games.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ll_seed_saves DATA_DIR COUNT\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int count = std::atoi(argv[2]);
    std::filesystem::create_directories(dir);
    engine::Store store(dir + "/store.sqlite");
    store.setString("savedGameData", saves::writeSavedGames(bench::sampleRecords(count)));
    return 0;
}
