// Audio on SDL_mixer: one music stream and effects on mixer channels.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Containers the mixer has no decoder for, and what the content generator writes instead.
constexpr std::array kUndecodable = {".m4a", ".aac", ".mp4", ".caf"};
// The order is the order of preference: the first of these that exists and decodes is used.
constexpr std::array kStandIns = {".ogg", ".wav", ".mp3"};
// The channel count starts at the first number and doubles on demand, 16 to 32 to 64.
constexpr int kFirstChannels = 16, kMaxChannels = 64;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// NaN counts as silence, so a bad volume cannot reach the rounding in mixLevel().
float clampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, v));
}

int mixLevel(float v) {
    return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME));
}

// libasound prints a dozen lines of its own when it finds no card; the one line we log says it.
// SDL loads the same shared library, so the handler set here is the one it meets.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Lists the paths to try, best first, without checking that they exist. With the asset directory
// "assets", "click.m4a" gives assets/click.ogg, .wav and .mp3, while "click.wav" gives only its
// own path. An absolute name ignores the directory.
std::vector<std::string> soundCandidates(const std::string& assetDir, const std::string& name) {
    const fs::path named = fs::path(name).is_absolute() || assetDir.empty()
                               ? fs::path(name)
                               : fs::path(assetDir) / name;
    const std::string ext = lower(named.extension().string());
    if (std::find(kUndecodable.begin(), kUndecodable.end(), ext) == kUndecodable.end())
        return {named.string()};
    std::vector<std::string> out;
    for (const char* standIn : kStandIns) {
        fs::path p = named;
        out.push_back(p.replace_extension(standIn).string());
    }
    return out;
}

namespace {

class MixerAudio final : public Audio {
  public:
    // The error handler goes in before SDL first touches the sound system. A failure here leaves
    // open_ false and the object usable: calls still keep their settings and send notifications,
    // but play nothing.
    explicit MixerAudio(std::string assetDir) : assetDir_(std::move(assetDir)) {
        snd_lib_error_set_handler(&quietAlsa);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: no audio (%s); playing silently", SDL_GetError());
            return;
        }
        // Tracked apart from open_, because the device can fail to open after the subsystem has
        // started, and the destructor must then undo only the subsystem.
        subsystem_ = true;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_OPUS);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("Audio: no audio device (%s); playing silently", Mix_GetError());
            return;
        }
        open_ = true;
        resizeChannels(kFirstChannels);
    }

    // Playback halts before the sounds are freed, and they are freed before the device closes.
    // Null chunks are remembered failures and have nothing to free.
    ~MixerAudio() override {
        if (open_) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            if (music_) Mix_FreeMusic(music_);
            for (auto& [name, chunk] : chunks_)
                if (chunk) Mix_FreeChunk(chunk);
            Mix_CloseAudio();
        }
        if (subsystem_) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void playMusic(const std::string& file, bool loop) override {
        // The notification and the name come before the device check, so observers and
        // currentMusic() also work when there is no sound.
        notify(file, true);
        musicName_ = file;
        if (!open_) return;
        // The old stream is released before the new one loads, so asking for the same file again
        // restarts it.
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        std::string error;
        for (const auto& path : soundCandidates(assetDir_, file)) {
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            if ((music_ = Mix_LoadMUS(path.c_str()))) break;
            // Keeps the reason when a file exists but does not decode; an empty error later means
            // no candidate was found.
            error = Mix_GetError();
        }
        if (!music_) {
            reportOnce(file, error);
            return;
        }
        Mix_VolumeMusic(mixLevel(musicVolume_));
        if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
            log("Audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
    }

    // Only forgets the name and halts; the loaded stream is kept until the next playMusic() or
    // destruction.
    void stopMusic() override {
        musicName_.reset();
        if (open_) Mix_HaltMusic();
    }

    void setMusicVolume(float v) override {
        musicVolume_ = clampVolume(v);
        if (open_) Mix_VolumeMusic(mixLevel(musicVolume_));
    }
    [[nodiscard]] float musicVolume() const override { return musicVolume_; }

    // Pitch is ignored: SDL_mixer has no per-channel playback rate, and resampling a copy of
    // every effect per pitch is not worth it for a game that plays all effects at pitch 1.
    int playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                   float gain) override {
        notify(file, false);
        // -1 means nothing was started: no device, no playable file, no free channel or a failed
        // start.
        if (!open_) return -1;
        Mix_Chunk* chunk = load(file);
        if (!chunk) return -1;
        const int channel = freeChannel();
        if (channel < 0) return -1;
        // Level and panning are set before the channel starts, so no sample plays unadjusted.
        gain_[channel] = std::isnan(gain) ? 0.0f : std::fmax(0.0f, gain);
        // Gain may exceed 1 and is clamped only after multiplying: a volume of 0.5 with a gain of
        // 2 plays at full level.
        Mix_Volume(channel, mixLevel(effectsVolume_ * gain_[channel]));
        const float p = std::isnan(pan) ? 0.0f : std::fmin(1.0f, std::fmax(-1.0f, pan));
        // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255.
        const auto left = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f - p)));
        const auto right = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f + p)));
        Mix_SetPanning(channel, left, right);  // 255, 255 removes the panning effect
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            log("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
            return -1;
        }
        const int id = nextId_++;
        owner_[channel] = id;
        return id;
    }

    // An id whose channel has since been given to a newer effect matches nothing, so a late stop
    // cannot cut off the wrong sound.
    void stopEffect(int id) override {
        if (!open_ || id <= 0) return;
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (owner_[ch] == id) {
                Mix_HaltChannel(static_cast<int>(ch));
                owner_[ch] = 0;
            }
    }

    void stopAllEffects() override {
        if (open_) Mix_HaltChannel(-1);
        std::fill(owner_.begin(), owner_.end(), 0);
    }

    // Decoding happens now and the result is cached, so the first play does not wait for it.
    void preloadEffect(const std::string& file) override {
        if (open_) load(file);
    }

    void setEffectsVolume(float v) override {
        effectsVolume_ = clampVolume(v);
        if (!open_) return;
        // Each channel keeps its own gain, so effects already playing follow the new volume
        // without losing their balance.
        for (size_t ch = 0; ch < gain_.size(); ++ch)
            Mix_Volume(static_cast<int>(ch), mixLevel(effectsVolume_ * gain_[ch]));
    }
    [[nodiscard]] float effectsVolume() const override { return effectsVolume_; }

    [[nodiscard]] std::optional<std::string> currentMusic() const override {
        // Music played once and ended is no longer current.
        if (open_ && musicName_ && music_ && !Mix_PlayingMusic()) return std::nullopt;
        return musicName_;
    }

  private:
    // The decoded effect for a name, cached; null (also cached) when no file can be played.
    Mix_Chunk* load(const std::string& file) {
        // A cached null also returns here, so a missing file is searched for on disk only once.
        if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        std::string error;
        for (const auto& path : soundCandidates(assetDir_, file)) {
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            if ((chunk = Mix_LoadWAV(path.c_str()))) break;
            error = Mix_GetError();
        }
        if (!chunk) reportOnce(file, error);
        chunks_[file] = chunk;
        return chunk;
    }

    void reportOnce(const std::string& file, const std::string& decodeError) {
        // The set is shared by music and effects, so a name is logged once however often it is
        // asked for.
        if (!reported_.insert(file).second) return;
        if (decodeError.empty())
            log("Audio: %s not found in %s; skipped", file.c_str(), assetDir_.c_str());
        else
            log("Audio: cannot decode %s (%s); skipped", file.c_str(), decodeError.c_str());
    }

    int freeChannel() {
        // Asks the mixer instead of owner_, which still holds the ids of effects that ended by
        // themselves.
        for (size_t ch = 0; ch < owner_.size(); ++ch)
            if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        const int count = static_cast<int>(owner_.size());
        if (count >= kMaxChannels) return -1;  // that many at once: drop the newest
        resizeChannels(count * 2);
        // The old count is the index of the first new channel: with 16 busy, growing to 32 returns
        // 16.
        return count;
    }

    // Both tables follow the number the mixer reports, so they stay in step with its channels.
    void resizeChannels(int count) {
        const int got = Mix_AllocateChannels(count);
        owner_.resize(static_cast<size_t>(got), 0);
        gain_.resize(static_cast<size_t>(got), 1.0f);
    }

    std::string assetDir_;
    bool subsystem_ = false, open_ = false;
    Mix_Music* music_ = nullptr;
    std::optional<std::string> musicName_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> owner_;  // effect id playing on each channel
    std::vector<float> gain_;
    // Ids start at 1 because 0 marks a channel without an owner.
    int nextId_ = 1;
    std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio(const std::string& assetDir) {
    return std::make_unique<MixerAudio>(assetDir);
}

}  // namespace engine
