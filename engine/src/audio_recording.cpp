// Audio for headless runs: plays nothing and remembers what would be heard.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio.h"

namespace engine {

namespace {

float clampVolume(float v) {
    // NaN becomes silence; other values are held to 0..1, so 1.5 gives 1 and -0.2 gives 0.
    return std::isnan(v) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, v));
}

// Playback requests go out through notify, flagged true for music and false for effects; only the
// music name, the two volumes and the next effect id are kept here.
class RecordingAudio final : public Audio {
  public:
    void playMusic(const std::string& file, bool /*loop*/) override {
        // Stored before notify, so a currentMusic() call made during it already sees the new file.
        music_ = file;
        notify(file, true);
    }
    void stopMusic() override { music_.reset(); }
    void setMusicVolume(float v) override { musicVolume_ = clampVolume(v); }
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    int playEffect(const std::string& file, bool /*loop*/, float /*pitch*/, float /*pan*/,
                   float /*gain*/) override {
        notify(file, false);
        // The first effect gets 1, the next 2, even when the same file is played again.
        return nextId_++;
    }
    // No playing effect is tracked, so there is nothing to stop.
    void stopEffect(int /*id*/) override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string& /*file*/) override {}
    void setEffectsVolume(float v) override { effectsVolume_ = clampVolume(v); }
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }
    [[nodiscard]] std::optional<std::string> currentMusic() const override { return music_; }

  private:
    // Empty before the first playMusic and after stopMusic; a track that does not loop stays
    // current too, since the loop flag is ignored.
    std::optional<std::string> music_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<Audio> makeRecordingAudio() {
    return std::make_unique<RecordingAudio>();
}

}  // namespace engine
