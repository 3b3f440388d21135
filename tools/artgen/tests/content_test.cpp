// The generated files themselves: pictures of the sizes the manifest gives and no metadata
// that changes between runs, sounds the mixer really decodes, fonts with their licences, and
// the same bytes from every run.
#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <array>
#include <cstdlib>

#include "catalog.h"
#include "engine/renderer.h"
#include "test_support.h"

namespace artgen::test {
namespace {

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(s[at]) << 24 | static_cast<unsigned char>(s[at + 1]) << 16 |
        static_cast<unsigned char>(s[at + 2]) << 8 | static_cast<unsigned char>(s[at + 3]));
}

TEST(Pictures, SizesMatchTheManifestAndCarryNoTimestamps) {
    int pictures = 0;
    for (const auto& [name, e] : manifest().files) {
        if (e.type != "picture") continue;
        ++pictures;
        // The dense copy has the same name and twice the pixels each way.
        for (const int density : {1, engine::kDenseDensity}) {
            const fs::path file =
                density == 1 ? assetDir() / name : assetDir() / engine::kDenseFolder / name;
            const std::string png = readFile(file);
            ASSERT_GE(png.size(), 33u) << file;
            ASSERT_EQ(png.substr(1, 3), "PNG") << file;
            EXPECT_EQ(static_cast<int>(bigEndian(png, 16)), e.width * density) << file;
            EXPECT_EQ(static_cast<int>(bigEndian(png, 20)), e.height * density) << file;
            // Walk the chunks: no time or text, so a rerun writes the same bytes.
            for (std::size_t at = 8; at + 8 <= png.size();) {
                const std::uint32_t len = bigEndian(png, at);
                const std::string type = png.substr(at + 4, 4);
                EXPECT_TRUE(type != "tIME" && type != "tEXt" && type != "zTXt" && type != "iTXt")
                    << file << " has a " << type << " chunk";
                at += 12 + len;
            }
        }
    }
    EXPECT_GT(pictures, 0);
}

// Each dense picture, averaged back down to the plain size, is the plain picture: nothing in it
// is drawn at a size in pixels rather than in units (a blur, a line, an offset). Compared over
// blocks of 2 x 2 plain pixels, so that edges antialiased a little differently do not count.
TEST(Pictures, DenseCopiesShowWhatThePlainOnesShow) {
    // Premultiplied sums over a square, so clear pixels weigh nothing.
    const auto block = [](const Picture& pic, int x0, int y0, int side) {
        std::array<double, 4> sum{};
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x) {
                const Pixel p = pic.at(x, y);
                sum[0] += p.a, sum[1] += p.r * p.a / 255.0, sum[2] += p.g * p.a / 255.0,
                    sum[3] += p.b * p.a / 255.0;
            }
        for (double& v : sum) v /= side * side;
        return sum;
    };
    for (const auto& [name, e] : manifest().files) {
        if (e.type != "picture") continue;
        const Picture plain(assetDir() / name);
        const Picture dense(assetDir() / engine::kDenseFolder / name);
        ASSERT_TRUE(plain.ok() && dense.ok()) << name;
        double diff = 0;
        int blocks = 0;
        for (int y = 0; y + 2 <= plain.height(); y += 2)
            for (int x = 0; x + 2 <= plain.width(); x += 2) {
                const auto p = block(plain, x, y, 2), d = block(dense, 2 * x, 2 * y, 4);
                for (std::size_t k = 0; k < 4; ++k) diff += std::abs(p[k] - d[k]);
                ++blocks;
            }
        EXPECT_LT(diff / blocks, 8) << name << " differs from its dense copy";
    }
}

class Mixer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

TEST_F(Mixer, EverySoundDecodesToItsDuration) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    for (const auto& [name, e] : manifest().files) {
        if (e.type != "sound") continue;
        // The name the game uses must stand for a file the mixer can open.
        const fs::path file = assetDir() / e.file;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << name << " (" << e.file << "): " << Mix_GetError();
        const double seconds = static_cast<double>(chunk->alen) / (frequency * channels * 2);
        int peak = 0;
        const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        Mix_FreeChunk(chunk);
        // An encoder may pad a little at either end, never shorten.
        EXPECT_GE(seconds, e.duration - 0.01) << name;
        EXPECT_LE(seconds, e.duration + 0.1) << name;
        EXPECT_GT(peak, 32767 / 3) << name << " is nearly silent";
        if (name == "bg_music.mp3")
            EXPECT_GE(e.duration, 8.0) << "the tune should not repeat every few seconds";
        else
            EXPECT_LE(e.duration, 2.5) << name << " is long for an effect";
    }
}

TEST(Sounds, UndecodableContainersHavePlayableStandIns) {
    for (const auto& [name, e] : manifest().files) {
        if (e.type != "sound" || fs::path(name).extension() != ".m4a") continue;
        EXPECT_NE(e.file, name) << name << " would be written in a format the mixer cannot play";
        EXPECT_EQ(fs::path(e.file).extension(), ".wav") << name;
        EXPECT_EQ(fs::path(e.file).stem(), fs::path(name).stem()) << name;
        EXPECT_FALSE(fs::exists(assetDir() / name)) << name << " itself should not exist";
    }
}

TEST(Sounds, Mp3FilesAreMpegAudioWithAnInfoFrameAndNoTags) {
    for (const auto& [name, e] : manifest().files) {
        if (e.type != "sound" || fs::path(e.file).extension() != ".mp3") continue;
        const std::string mp3 = readFile(assetDir() / e.file);
        ASSERT_GE(mp3.size(), 4u) << name;
        const auto b0 = static_cast<unsigned char>(mp3[0]), b1 = static_cast<unsigned char>(mp3[1]);
        EXPECT_EQ(b0, 0xFF) << name << " does not start with a frame";
        EXPECT_EQ(b1 & 0xFE, 0xFA) << name << " is not MPEG-1 layer III";
        EXPECT_EQ(mp3.find("ID3"), std::string::npos) << name;
        // The first frame carries the encoder's delay and padding for gapless decoding.
        EXPECT_NE(mp3.substr(0, 1024).find("Info"), std::string::npos)
            << name << " has no Info frame";
    }
}

TEST(Fonts, InstalledUnderTheGameNamesWithLicences) {
    for (const Job& job : expand(catalog())) {
        if (job.item->kind != Kind::Font) continue;
        const std::string font = readFile(assetDir() / job.name);
        ASSERT_GT(font.size(), 10000u) << job.name;
        const std::uint32_t tag = bigEndian(font, 0);
        EXPECT_TRUE(tag == 0x00010000u || tag == 0x4F54544Fu)
            << job.name << " is not a TrueType or OpenType font";
        EXPECT_EQ(font, readFile(job.item->font.path)) << job.name << " differs from its source";
        const std::string licence =
            readFile(assetDir() / "licenses" / (std::string(job.item->font.package) + ".txt"));
        EXPECT_NE(licence.find("icense"), std::string::npos)
            << job.name << " has no licence beside it";
    }
}

// The same subset made twice into fresh folders, and by the build: byte for byte the same.
TEST(Generation, IsDeterministic) {
    const char* subset =
        "^(PA_GameBoard_6_PL|PA_GameBoard_Snack_1|cookery_3|Dice_Run_2_5|Title_1_2|MN_Object_2)\\."
        "png$|"
        "^(Dice|bg_music)\\.mp3$|^cookeryback\\.m4a$";
    const fs::path base =
        fs::temp_directory_path() / ("artgen-determinism-" + std::to_string(::getpid()));
    for (const char* run : {"a", "b"}) {
        const std::string cmd = std::string("'") + LL_ARTGEN + "' --boards '" +
                                (sourceDir() / "data" / "boards").string() + "' --out '" +
                                (base / run).string() + "' --jobs 2 --only '" + subset +
                                "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file() || entry.path().filename() == "manifest.json") continue;
        const fs::path name = fs::relative(entry.path(), base / "a");
        const std::string a = readFile(entry.path());
        EXPECT_EQ(a, readFile(base / "b" / name)) << name << " differs between two runs";
        EXPECT_EQ(a, readFile(assetDir() / name)) << name << " differs from the build's";
        ++compared;
    }
    EXPECT_EQ(compared, 9 + 6);  // six pictures made twice, the licence of no font
    fs::remove_all(base);
}

}  // namespace
}  // namespace artgen::test
