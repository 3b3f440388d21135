/*
 * Checks the audio interface through its two factories. The recording version is tested for its
 * bookkeeping alone, while the mixer version runs against SDL audio drivers picked through
 * environment variables: one that discards sound, one that does not exist and one that writes to a
 * file. SDL reads these variables when its audio starts, so each test sets them before it makes
 * the mixer. The tests then compare what the observer was told, what was logged and, for the file
 * driver, the mixed samples themselves.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/audio.h"
#include "services_support.h"

namespace {

using engine::Audio;
using services_test::LogCapture;
using services_test::TempDir;
using services_test::writeFile;

// A short 16-bit mono PCM tone as a WAV file.
std::string toneWav(float seconds = 0.05f) {
    const uint32_t rate = 22050;
    // The cast drops the fraction: 22050 * 0.05 is 1102.5, so the default tone has 1102 samples,
    // or 2204 data bytes.
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::string out;
    // Writes the lowest `bytes` bytes of v, least significant first, as WAV requires whatever the
    // host's byte order: put(22050, 4) gives 22 56 00 00 in hex.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header and then the samples. The default tone gives 36 + 2204 = 2240.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(samples * 2, 4);
    // The step of 0.2 radians per sample makes a tone of about 702 Hz. Going through int16_t first
    // keeps the bit pattern of negative samples; converting a negative double straight to an
    // unsigned type would be undefined.
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.2))), 2);
    return out;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below. An empty old_ means the variable was not set, which differs from being set to an
        // empty string.
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after another test had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name has to outlive this object; the callers here pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ServicesAudio, RecordingAudioReportsPlaysAndVolumes) {
    auto audio = engine::makeRecordingAudio();
    std::vector<std::string> observed;
    audio->setObserver([&](const std::string& file, bool music) {
        observed.push_back((music ? "music:" : "effect:") + file);
    });
    EXPECT_EQ(audio->currentMusic(), std::nullopt);
    audio->playMusic("bg_music.mp3", true);
    audio->setMusicVolume(0.1f);
    audio->setEffectsVolume(0.001f);
    const int a = audio->playEffect("Dice.mp3");
    const int b = audio->playEffect("tap button.mp3", false, 1, 0, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->currentMusic(), "bg_music.mp3");
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.001f);
    EXPECT_EQ(audio->takePlayedEffects(), (std::vector<std::string>{"Dice.mp3", "tap button.mp3"}));
    EXPECT_TRUE(audio->takePlayedEffects().empty());  // only since the last call
    audio->playEffect("Dice.mp3");
    EXPECT_EQ(audio->takePlayedEffects(), std::vector<std::string>{"Dice.mp3"});
    // The observer sees all four plays in order, although takePlayedEffects has emptied its own
    // list twice by now. Volume changes leave no entry.
    EXPECT_EQ(observed, (std::vector<std::string>{"music:bg_music.mp3", "effect:Dice.mp3",
                                                  "effect:tap button.mp3", "effect:Dice.mp3"}));
    // Volumes are clamped to the range 0 to 1, so 3 reads back as 1 and -1 as 0.
    audio->setMusicVolume(3);
    audio->setEffectsVolume(-1);
    EXPECT_EQ(audio->musicVolume(), 1.0f);
    EXPECT_EQ(audio->effectsVolume(), 0.0f);
    audio->stopMusic();
    EXPECT_EQ(audio->currentMusic(), std::nullopt);
}

TEST(ServicesAudio, UndecodableNamesResolveToStandInsInOrder) {
    using V = std::vector<std::string>;
    // An .m4a or .aac name, in either letter case, becomes three candidates tried in the order
    // ogg, wav, mp3. Other names give one candidate; an absolute name ignores the directory, and
    // an empty directory adds no leading slash.
    EXPECT_EQ(engine::soundCandidates("/a", "x.m4a"), (V{"/a/x.ogg", "/a/x.wav", "/a/x.mp3"}));
    EXPECT_EQ(engine::soundCandidates("/a", "sub/Y.AAC"),
              (V{"/a/sub/Y.ogg", "/a/sub/Y.wav", "/a/sub/Y.mp3"}));
    EXPECT_EQ(engine::soundCandidates("/a", "Dice.mp3"), V{"/a/Dice.mp3"});
    EXPECT_EQ(engine::soundCandidates("/a", "/abs/z.wav"), V{"/abs/z.wav"});
    EXPECT_EQ(engine::soundCandidates("", "z.ogg"), V{"z.ogg"});
}

class MixerAudioTest : public ::testing::Test {
  protected:
    // Set before the test body runs and restored after the body's locals are gone, so a mixer made
    // in a test lives wholly under the dummy driver. The assets outlive it in the same way.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    TempDir assets_;
};

TEST_F(MixerAudioTest, PlaysWavAndResolvesUndecodableNames) {
    writeFile(assets_.file("tone.wav"), toneWav());
    writeFile(assets_.file("x.wav"), toneWav());
    writeFile(assets_.file("y.ogg"), "not really ogg");  // first stand-in fails, the next plays
    writeFile(assets_.file("y.wav"), toneWav());
    LogCapture logs;
    auto audio = engine::makeMixerAudio(assets_.path());
    std::vector<std::string> observed;
    audio->setObserver([&](const std::string& file, bool) { observed.push_back(file); });
    audio->preloadEffect("tone.wav");
    EXPECT_GT(audio->playEffect("tone.wav"), 0);
    EXPECT_GT(audio->playEffect("tone.wav", false, 1.5f, -1.0f, 0.5f), 0);
    EXPECT_GT(audio->playEffect("x.m4a"), 0);
    EXPECT_GT(audio->playEffect("y.m4a", false, 1, 0.7f, 2), 0);
    const int looping = audio->playEffect("tone.wav", true);
    EXPECT_GT(looping, 0);
    audio->stopEffect(looping);
    audio->setEffectsVolume(0.5f);
    audio->playMusic("x.m4a", true);
    EXPECT_EQ(audio->currentMusic(), "x.m4a");
    audio->setMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.1f);
    audio->stopAllEffects();
    audio->stopMusic();
    EXPECT_EQ(audio->currentMusic(), std::nullopt);
    // The observer gets the names as the caller gave them, such as x.m4a, not the files they
    // resolved to. Preloading, stopping and volume changes are not reported.
    EXPECT_EQ(observed, (std::vector<std::string>{"tone.wav", "tone.wav", "x.m4a", "y.m4a",
                                                  "tone.wav", "x.m4a"}));
    // The y.ogg that failed must not be logged, since a later candidate played. The call to
    // front() is evaluated only when the check fails, so it never touches an empty list.
    EXPECT_TRUE(logs.all().empty()) << logs.all().front();
}

TEST_F(MixerAudioTest, MissingOrUndecodableFileIsSkippedWithOneLogLine) {
    writeFile(assets_.file("broken.wav"), "RIFF garbage that no decoder accepts");
    LogCapture logs;
    auto audio = engine::makeMixerAudio(assets_.path());
    int played = 0;
    audio->setObserver([&](const std::string&, bool) { ++played; });
    // Repeating the round shows that a bad file is logged once and not once per attempt. Each
    // round reports three effects and one music play but not the preload, which gives 3 * 4 = 12
    // observer calls.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("missing.mp3"), -1);
        EXPECT_EQ(audio->playEffect("broken.wav"), -1);
        EXPECT_EQ(audio->playEffect("nothing.m4a"), -1);
        audio->preloadEffect("missing.mp3");
        audio->playMusic("no_music.mp3", true);
    }
    EXPECT_EQ(played, 12);  // the game's plays are reported even when nothing sounds
    EXPECT_EQ(logs.containing("missing.mp3").size(), 1u);
    EXPECT_EQ(logs.containing("broken.wav").size(), 1u);
    EXPECT_EQ(logs.containing("nothing.m4a").size(), 1u);
    EXPECT_EQ(logs.containing("no_music.mp3").size(), 1u);
    EXPECT_EQ(logs.all().size(), 4u);
}

TEST(ServicesAudio, MixerWithoutADeviceCarriesOnSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TempDir assets;
    LogCapture logs;
    auto audio = engine::makeMixerAudio(assets.path());
    audio->playMusic("bg_music.mp3", true);
    EXPECT_EQ(audio->playEffect("Dice.mp3"), -1);
    audio->setEffectsVolume(0.5f);
    audio->stopAllEffects();
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.5f);
    EXPECT_EQ(audio->currentMusic(), "bg_music.mp3");
    EXPECT_EQ(audio->takePlayedEffects(), std::vector<std::string>{"Dice.mp3"});
    // The single line covers the whole session: neither of the two files asked for, both absent
    // from the empty directory, adds its own. Volume, current music and played effects are still
    // tracked.
    EXPECT_EQ(logs.all().size(), 1u);
}

// SDL's disk driver is a real audio device that writes what it is sent to a file, so the mixed
// samples of the generated music can be looked at.
class DiskDevice {
  public:
    DiskDevice() = default;
    [[nodiscard]] const std::string& file() const { return file_; }

    // The loudest 16-bit sample of the next `bytes` the device writes, skipping `skip` first.
    [[nodiscard]] std::optional<int> peakOfNext(size_t skip, size_t bytes) const {
        // Counting starts from the file's size at the time of the call, so sound written earlier
        // never affects the result.
        const size_t from = size() + skip;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (size() < from + bytes) {
            if (std::chrono::steady_clock::now() > giveUp) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string all = services_test::readFile(file_);
        int peak = 0;
        // Rounding down to an even offset keeps the reads on sample boundaries, so 7 becomes 6; an
        // odd start would mix the bytes of two neighbouring samples.
        for (size_t i = from & ~size_t{1}; i + 1 < from + bytes; i += 2) {
            int16_t v = 0;
            std::memcpy(&v, all.data() + i, 2);
            // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        return peak;
    }

  private:
    [[nodiscard]] size_t size() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(file_, ec);
        // The file may not exist until the device opens it, so an error counts as no bytes yet and
        // the caller keeps polling.
        return ec ? 0 : static_cast<size_t>(n);
    }

    // The order of these members matters: file_ is built from dir_, and out_ from file_.
    // Destruction runs backwards, so the environment is restored before the directory goes.
    TempDir dir_;
    std::string file_ = dir_.file("device.raw");
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv out_{"SDL_DISKAUDIOFILE", file_.c_str()};
};

TEST(ServicesAudio, GeneratedMusicReachesTheDeviceAtTheVolumeSet) {
    DiskDevice device;
    LogCapture logs;
    auto audio = engine::makeMixerAudio(LL_ASSET_DIR);
    constexpr size_t kSecond = 44100 * 4;  // 16-bit stereo
    audio->setMusicVolume(0.1f);
    audio->playMusic("bg_music.mp3", true);
    const auto on = device.peakOfNext(0, kSecond);
    ASSERT_TRUE(on.has_value());
    EXPECT_GT(*on, 50);

    // What the device has been sent already keeps its level; what is mixed after is silent.
    audio->setMusicVolume(0.0f);
    // Skips 44100 bytes, a quarter of a second, to let sound mixed at the old volume drain, then
    // needs 88200 bytes of pure zeros. A timeout gives nullopt, which does not equal 0 and so
    // fails as well.
    EXPECT_EQ(device.peakOfNext(kSecond / 4, kSecond / 2), 0);

    // Effects at the volume of a switch turned off round to silence too.
    audio->setEffectsVolume(0.001f);
    audio->playEffect("Dice.mp3");
    EXPECT_EQ(device.peakOfNext(0, kSecond / 4), 0);

    audio->setEffectsVolume(1.0f);
    audio->playEffect("Dice.mp3");
    // The music is still at volume 0, so a peak here can come only from the effect.
    const auto effect = device.peakOfNext(0, kSecond / 2);
    ASSERT_TRUE(effect.has_value());
    EXPECT_GT(*effect, 50);
    EXPECT_TRUE(logs.all().empty()) << logs.all().front();
}

}  // namespace
