#pragma once
// Background music (one track) and sound effects (several at once), with separate volumes.
// A sound whose file is missing or cannot be decoded is skipped with one log line.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    [[nodiscard]] virtual float musicVolume() const = 0;
    // Returns an id for stopEffect; the mixer returns -1 when nothing could be played.
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                           float gain = 1) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float v) = 0;
    [[nodiscard]] virtual float effectsVolume() const = 0;
    [[nodiscard]] virtual std::optional<std::string> currentMusic() const = 0;

    // Every play, for traces and tests: (file as named by the game, music?).
    void setObserver(std::function<void(const std::string&, bool)> fn) { observer_ = std::move(fn); }
    // Effects played since the last call, oldest first, as named by the game (automation dump).
    std::vector<std::string> takePlayedEffects() {
        std::vector<std::string> out(std::make_move_iterator(played_.begin()),
                                     std::make_move_iterator(played_.end()));
        played_.clear();
        return out;
    }

protected:
    void notify(const std::string& file, bool music) const {
        if (!music) {
            // Bounded, so a window run that never dumps does not grow without end.
            if (played_.size() >= kPlayedLimit) played_.pop_front();
            played_.push_back(file);
        }
        if (observer_) observer_(file, music);
    }

private:
    static constexpr size_t kPlayedLimit = 4096;
    std::function<void(const std::string&, bool)> observer_;
    mutable std::deque<std::string> played_;
};

// On SDL_mixer; carries on silently when no audio device opens. Names whose format the mixer
// cannot decode (".m4a") resolve to the playable file the content generator wrote beside them.
std::unique_ptr<Audio> makeMixerAudio(const std::string& assetDir);
// The files tried in order for a sound name: the name in assetDir, or for a format the mixer
// cannot decode (".m4a", ".aac") the same stem as ".ogg", ".wav", ".mp3".
std::vector<std::string> soundCandidates(const std::string& assetDir, const std::string& name);
// Plays nothing; remembers what would have played and at which volume.
std::unique_ptr<Audio> makeRecordingAudio();

}  // namespace engine
