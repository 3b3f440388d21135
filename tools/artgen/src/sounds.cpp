// The game's sounds, synthesised: short effects shaped to their moment in play, and a cheerful
// background tune that loops without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio_files.h"
#include "painters.h"
#include "random.h"

namespace artgen {

namespace {

// Builds each sound in memory as a mono run of samples, from sines and filtered noise. A sound
// function starts from a silent Buffer of fixed length and mixes its voices in through add, which
// calls a small function of time once for each sample. Some sounds then pass through reverb;
// normalise sets the level after that, since mixing and echoes change the peak, and the one-shot
// sounds end with edges. Filters and running phases live in the calling function and carry over
// from sample to sample, so a voice that uses them depends on being called in time order.
constexpr double kPi = std::numbers::pi;
constexpr double kRate = kSampleRate;

using Buffer = std::vector<float>;

// Rounds to the nearest sample; the cast only truncates, hence the added half. Seconds must not be
// negative, as the result is unsigned.
std::size_t samplesOf(double seconds) {
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}

// Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so 81 gives 880 Hz
// and 72 about 523 Hz.
double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds a sound made by f(t) (t in seconds from its start) into buf at a start time; with wrap
// the part past the end comes round to the beginning (for loops).
template <typename F>
void add(Buffer& buf, double start, double length, F f, bool wrap = false) {
    const auto n = samplesOf(length);
    const auto s0 = static_cast<std::ptrdiff_t>(samplesOf(start));
    const auto size = static_cast<std::ptrdiff_t>(buf.size());
    // Samples are visited in rising order and f is called at most once for each; voices with a
    // filter, a noise source or a running phase rely on this. Without wrap, whatever falls past
    // the end is dropped and f is not called for it.
    for (std::size_t i = 0; i < n; ++i) {
        std::ptrdiff_t at = s0 + static_cast<std::ptrdiff_t>(i);
        // Needs a buffer that is not empty, or this would divide by zero.
        if (wrap) at %= size;
        if (at < 0 || at >= size) continue;
        buf[static_cast<std::size_t>(at)] += static_cast<float>(f(static_cast<double>(i) / kRate));
    }
}

// RBJ biquad filters.
class Biquad {
  public:
    static Biquad lowpass(double f, double q) { return make(f, q, 0); }
    static Biquad highpass(double f, double q) { return make(f, q, 1); }
    static Biquad bandpass(double f, double q) { return make(f, q, 2); }

    // Filters one sample and remembers the last two inputs and outputs. One object therefore
    // serves one continuous signal; a new hit takes a new object, or the ringing of the last one
    // would leak into it.
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value has to be moved before the newer one overwrites it.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    // Works out the coefficients for a corner or centre frequency f, which must lie between zero
    // and half the sample rate, and a q above zero; a higher q gives a narrower, more ringing
    // band. The low-pass keeps a gain of 1 at 0 Hz, the high-pass at half the sample rate and the
    // band-pass at f itself.
    static Biquad make(double f, double q, int kind) {
        const double w = 2 * kPi * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        Biquad b;
        double b0 = 0, b1 = 0, b2 = 0;
        if (kind == 0) b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        if (kind == 1) b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        if (kind == 2) b0 = alpha, b1 = 0, b2 = -alpha;
        const double a0 = 1 + alpha;
        // Dividing by a0 here lets the per-sample formula do without a division.
        b.b0_ = b0 / a0, b.b1_ = b1 / a0, b.b2_ = b2 / a0;
        b.a1_ = -2 * cw / a0, b.a2_ = (1 - alpha) / a0;
        return b;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small room: four combs into two all-passes (Schroeder), mixed with the dry sound.
void reverb(Buffer& buf, double wet, double feedback = 0.78) {
    // Delay lengths in samples. They differ so that the echoes of the four combs do not fall
    // together and sound like one repeated beat.
    constexpr std::array<int, 4> kCombs = {1557, 1617, 1491, 1422};
    constexpr std::array<int, 2> kPasses = {225, 556};
    Buffer out(buf.size(), 0.0f);
    for (int len : kCombs) {
        std::vector<double> line(static_cast<std::size_t>(len), 0.0);
        double lp = 0;
        for (std::size_t i = 0; i < buf.size(); ++i) {
            double& d = line[i % line.size()];
            // This slot was written one full delay ago, so it is read as the echo before it is
            // overwritten below.
            const double y = d;
            // Smoothing inside the loop takes some treble off at each pass, so later echoes are
            // duller. It does not amplify, so the echoes die away as long as feedback stays below
            // 1: at 0.78 about 8% is left after ten passes.
            lp = y * 0.8 + lp * 0.2;
            d = buf[i] + lp * feedback;
            out[i] += static_cast<float>(y * 0.25);
        }
    }
    // The all-passes run one after the other on the summed combs, each rewriting out in place.
    // They smear the echoes in time and leave the balance of frequencies alone.
    for (int len : kPasses) {
        std::vector<double> line(static_cast<std::size_t>(len), 0.0);
        for (float& s : out) {
            double& d = line[static_cast<std::size_t>(&s - out.data()) % line.size()];
            const double y = d - 0.5 * s;
            d = s + 0.5 * y;
            s = static_cast<float>(y);
        }
    }
    // The dry sound is changed only now, because all four combs read it as their input. The buffer
    // does not grow, so a tail longer than the space left after the last voice is cut.
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<float>(buf[i] + wet * out[i]);
}

// Scales the whole buffer by one factor so that its loudest sample, of either sign, lands on peak.
void normalise(Buffer& buf, double peak) {
    float top = 0;
    for (float s : buf) top = std::max(top, std::abs(s));
    // A silent or empty buffer stays as it is, which also avoids dividing by zero.
    if (top <= 0) return;
    const auto k = static_cast<float>(peak / top);
    for (float& s : buf) s *= k;
}

// Short fades at both ends, so no sound starts or stops with a click.
void edges(Buffer& buf, double fadeIn = 0.002, double fadeOut = 0.01) {
    // Capping at the buffer's size keeps both loops inside a sound shorter than its fade.
    const std::size_t in = std::min(buf.size(), samplesOf(fadeIn)),
                      out = std::min(buf.size(), samplesOf(fadeOut));
    // The first sample becomes exactly zero, and so does the last in the loop below. Fades only
    // lower samples, so the peak set by normalise is not exceeded.
    for (std::size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Rises in a straight line to 1 over attack, then falls to about 37% for every further decay
// seconds. It never quite reaches zero, so a voice's length should span several decays or its
// cut-off can be heard.
double env(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A bell voice: frequency modulation with a decaying index.
double bell(double t, double f, double decay) {
    // The index falls faster than the loudness, so the strike is bright and the ring settles
    // towards a plain sine. The modulator at 3.5 times f adds overtones that are not whole
    // multiples of it, which gives the metallic colour.
    const double index = 3.2 * std::exp(-t / (decay * 0.35));
    return std::sin(2 * kPi * f * t + index * std::sin(2 * kPi * f * 3.5 * t)) *
           env(t, 0.002, decay);
}

// A mellow pluck: a few harmonics that fade faster the higher they are.
double pluck(double t, double f, double decay) {
    double s = 0;
    // Both decays multiply: past the attack, harmonic h fades at (1 + 0.8h) / decay. With a decay
    // of 0.18 s the first harmonic has a time constant of 0.1 s and the sixth about 0.03 s.
    for (int h = 1; h <= 6; ++h)
        s += std::sin(2 * kPi * f * h * t) / (h * h) * std::exp(-t * h * 0.8 / decay);
    return s * env(t, 0.004, decay);
}

}  // namespace

// Fifteen short clicks at random distances, then two fixed knocks, all in one room.
std::vector<float> soundDice() {
    Buffer buf(samplesOf(0.72), 0.0f);
    Rng rng("Dice.mp3");
    // The die rattles in the hand, tumbles, then lands with two knocks.
    double t = 0.01;
    for (int i = 0; i < 15; ++i) {
        const double f = rng.between(2300, 4800), amp = 0.55 + 0.45 * rng.uniform();
        // Each click gets its own filter and noise seed, so the clicks differ and none carries
        // ringing over from the one before.
        Biquad band = Biquad::bandpass(f, 5);
        Rng grain(static_cast<std::uint64_t>(i) * 7919 + 17);
        add(buf, t, 0.05, [&](double s) {
            const double n = grain.between(-1, 1);
            return amp * (band(n) * 3.2 * std::exp(-s / 0.006) +
                          0.35 * std::sin(2 * kPi * f * 0.5 * s) * std::exp(-s / 0.012));
        });
        // The gaps widen by half from the tenth click on, so the die seems to slow down. Clicks
        // that reach past the end of the buffer are cut by add.
        t += rng.between(0.018, 0.045) * (i < 9 ? 1.0 : 1.5);
    }
    // Start in seconds, pitch in hertz and strength; the second knock is lower and softer, like a
    // small bounce.
    for (auto [at, f, amp] : {std::array{0.56, 1250.0, 1.3}, {0.63, 1050.0, 0.8}}) {
        Biquad band = Biquad::bandpass(f * 2, 3);
        Rng grain(static_cast<std::uint64_t>(f));
        add(buf, at, 0.08, [&](double s) {
            return amp * (std::sin(2 * kPi * f * s) * std::exp(-s / 0.018) +
                          band(grain.between(-1, 1)) * 2.5 * std::exp(-s / 0.008));
        });
    }
    reverb(buf, 0.18);
    normalise(buf, 0.89);
    edges(buf);
    return buf;
}

std::vector<float> soundButtonClick() {
    Buffer buf(samplesOf(0.14), 0.0f);
    double phase = 0;
    add(buf, 0, 0.12, [&](double t) {
        const double f = 600 + 900 * std::exp(-t / 0.018);
        // While the pitch slides from 1500 towards 600 Hz, the phase is summed sample by sample.
        // Putting the changing f straight into sin(2 * kPi * f * t) would bend the pitch by more
        // than f says.
        phase += 2 * kPi * f / kRate;
        return std::sin(phase) * env(t, 0.001, 0.03);
    });
    Rng rng("Button_Click.mp3");
    Biquad hp = Biquad::highpass(3000, 0.7);
    add(buf, 0, 0.006,
        [&](double t) { return 0.6 * hp(rng.between(-1, 1)) * std::exp(-t / 0.0015); });
    normalise(buf, 0.89);
    // A fade-in shorter than the default, so the sharp attack is not softened.
    edges(buf, 0.0005);
    return buf;
}

std::vector<float> soundTap() {
    Buffer buf(samplesOf(0.1), 0.0f);
    add(buf, 0, 0.09, [](double t) {
        return (std::sin(2 * kPi * 950 * t) + 0.35 * std::sin(2 * kPi * 1900 * t)) *
               env(t, 0.0008, 0.018);
    });
    Rng rng("tap button.mp3");
    Biquad band = Biquad::bandpass(3200, 2);
    add(buf, 0, 0.01,
        [&](double t) { return 0.8 * band(rng.between(-1, 1)) * std::exp(-t / 0.002); });
    normalise(buf, 0.8);
    edges(buf, 0.0005);
    return buf;
}

std::vector<float> soundTokenStep() {
    Buffer buf(samplesOf(0.17), 0.0f);
    double phase = 0;
    // A little hop: the pitch springs up, with a soft knock as the token lands.
    add(buf, 0, 0.16, [&](double t) {
        const double f = 520 + 420 * (1 - std::exp(-t / 0.03));
        // The third harmonic below uses the same summed phase, so it stays in tune as the pitch
        // climbs from 520 towards 940 Hz.
        phase += 2 * kPi * f / kRate;
        return (std::sin(phase) + 0.18 * std::sin(3 * phase)) * env(t, 0.003, 0.05);
    });
    Rng rng("tools_picked.mp3");
    Biquad lp = Biquad::lowpass(900, 0.8);
    add(buf, 0, 0.03,
        [&](double t) { return 0.9 * lp(rng.between(-1, 1)) * std::exp(-t / 0.006); });
    normalise(buf, 0.85);
    edges(buf, 0.001);
    return buf;
}

std::vector<float> soundCaptureWalkBack() {
    Buffer buf(samplesOf(1.05), 0.0f);
    double phase = 0;
    Biquad lp = Biquad::lowpass(2400, 0.9);
    // A cartoon slide downwards with a wobble, ending in a soft plop.
    add(buf, 0, 0.85, [&](double t) {
        const double f = 220 + 800 * std::exp(-t / 0.32) + 18 * std::sin(2 * kPi * 7 * t);
        phase += 2 * kPi * f / kRate;
        // The first three odd harmonics of a square wave: hollow and reedy, with the low-pass
        // taking off the edge.
        const double sq = std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
        return lp(sq) * env(t, 0.01, 0.5) * (0.8 + 0.2 * std::sin(2 * kPi * 11 * t));
    });
    // The plop has its own phase, so its sine starts from zero whatever point the slide ended on.
    double plop = 0;
    add(buf, 0.86, 0.18, [&](double t) {
        const double f = 160 + 260 * std::exp(-t / 0.02);
        plop += 2 * kPi * f / kRate;
        return 0.9 * std::sin(plop) * env(t, 0.002, 0.04);
    });
    reverb(buf, 0.2);
    normalise(buf, 0.89);
    edges(buf);
    return buf;
}

std::vector<float> soundAchievement() {
    Buffer buf(samplesOf(1.7), 0.0f);
    // Up the major chord, then the chord held with a sparkle on top.
    const std::array<int, 4> notes = {72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double f = noteHz(notes[i]), at = 0.09 * static_cast<double>(i);
        // The top note is held: it starts at 0.27 s and ends at 1.67 s, just inside the 1.7 s
        // buffer.
        const double len = i + 1 == notes.size() ? 1.4 : 0.5;
        Biquad lp = Biquad::lowpass(2500, 0.8);
        add(buf, at, len, [&, f](double t) {
            double saw = 0;
            // An offset that grows with h shifts all harmonics by the same time, so the saw keeps
            // its shape.
            for (int h = 1; h <= 8; ++h) saw += std::sin(2 * kPi * f * h * t + 0.3 * h) / h;
            return 0.5 * lp(saw) * env(t, 0.01, len * 0.45);
        });
    }
    for (int n : {72, 76, 79})
        add(buf, 0.36, 1.2, [f = noteHz(n)](double t) { return 0.3 * pluck(t, f, 0.6); });
    // Notes 96, 100 and 104, played twice over, 0.07 s apart.
    for (int i = 0; i < 6; ++i)
        add(buf, 0.4 + i * 0.07, 0.6,
            [f = noteHz(96 + (i % 3) * 4)](double t) { return 0.12 * bell(t, f, 0.25); });
    reverb(buf, 0.3);
    normalise(buf, 0.89);
    edges(buf, 0.002, 0.05);
    return buf;
}

std::vector<float> soundTitle() {
    Buffer buf(samplesOf(1.35), 0.0f);
    const std::array<int, 5> notes = {79, 84, 88, 91, 96};
    // The last bell starts at 0.4 s and would ring until 1.4 s; add cuts it at 1.35 s and the
    // longer fade-out below hides the cut.
    for (std::size_t i = 0; i < notes.size(); ++i)
        add(buf, 0.1 * static_cast<double>(i), 1.0,
            [f = noteHz(notes[i])](double t) { return 0.5 * bell(t, f, 0.45); });
    reverb(buf, 0.32);
    normalise(buf, 0.89);
    edges(buf, 0.002, 0.05);
    return buf;
}

std::vector<float> soundTitle1() {
    Buffer buf(samplesOf(1.35), 0.0f);
    // A marimba run: a bright attack over a woody body.
    const std::array<std::pair<int, double>, 5> notes = {
        std::pair{76, 0.0}, {79, 0.11}, {81, 0.22}, {86, 0.33}, {84, 0.5}};
    for (auto [n, at] : notes) {
        const double f = noteHz(n);
        add(buf, at, 0.8, [f](double t) {
            // The partial two octaves up dies within a few hundredths of a second and leaves the
            // fundamental to ring.
            return 0.6 * std::sin(2 * kPi * f * t) * env(t, 0.002, 0.22) +
                   0.25 * std::sin(2 * kPi * f * 4 * t) * env(t, 0.001, 0.03);
        });
    }
    reverb(buf, 0.25);
    normalise(buf, 0.89);
    edges(buf, 0.002, 0.05);
    return buf;
}

std::vector<float> soundTurnChange() {
    Buffer buf(samplesOf(0.5), 0.0f);
    // Two bells, the second five semitones lower and overlapping the first; it ends exactly with
    // the buffer.
    add(buf, 0, 0.4, [f = noteHz(88)](double t) { return 0.5 * bell(t, f, 0.18); });
    add(buf, 0.12, 0.38, [f = noteHz(83)](double t) { return 0.5 * bell(t, f, 0.2); });
    reverb(buf, 0.2);
    normalise(buf, 0.8);
    edges(buf, 0.002, 0.04);
    return buf;
}

// Eight bars at 120 beats a minute: bass and a kick on the beats, chords between them, a
// light hi-hat and a bouncy tune. Everything that rings past the end comes round to the
// start, so the loop has no seam.
std::vector<float> soundBackgroundMusic() {
    constexpr double kBeat = 0.5;
    constexpr int kBars = 8;
    // 8 bars of 4 beats at half a second make 16 s. A voice that wraps, such as the last chord
    // from 15.75 to 16.15 s, sounds its final 0.15 s at the start of the loop.
    const double length = kBars * 4 * kBeat;
    Buffer buf(samplesOf(length), 0.0f);
    // Roots (MIDI) of the bars and their chords (semitones above the root).
    constexpr std::array<int, kBars> kRoot = {48, 43, 45, 41, 48, 43, 41, 43};
    constexpr std::array<std::array<int, 3>, kBars> kChord = {
        std::array{12, 16, 19}, {11, 14, 19}, {12, 15, 19}, {12, 16, 21},
        {12, 16, 19},           {11, 14, 19}, {12, 16, 21}, {11, 14, 17}};
    // The tune: bar, eighth within the bar, MIDI note, eighths held.
    struct Note {
        int bar, eighth, midi, hold;
    };
    // Within a bar the holds add up to eight eighths, except in the last, which leaves two silent
    // before the loop restarts.
    constexpr Note kTune[] = {
        {0, 0, 72, 1}, {0, 1, 74, 1}, {0, 2, 76, 2}, {0, 4, 79, 2}, {0, 6, 76, 2}, {1, 0, 74, 2},
        {1, 2, 71, 2}, {1, 4, 74, 3}, {1, 7, 71, 1}, {2, 0, 72, 2}, {2, 2, 76, 1}, {2, 3, 79, 1},
        {2, 4, 81, 2}, {2, 6, 79, 2}, {3, 0, 77, 2}, {3, 2, 76, 2}, {3, 4, 74, 4}, {4, 0, 72, 1},
        {4, 1, 74, 1}, {4, 2, 76, 2}, {4, 4, 79, 2}, {4, 6, 84, 2}, {5, 0, 83, 2}, {5, 2, 79, 2},
        {5, 4, 74, 2}, {5, 6, 76, 1}, {5, 7, 77, 1}, {6, 0, 81, 2}, {6, 2, 79, 1}, {6, 3, 77, 1},
        {6, 4, 76, 2}, {6, 6, 74, 2}, {7, 0, 71, 2}, {7, 2, 74, 2}, {7, 4, 79, 2},
    };
    const bool wrap = true;
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        const auto b = static_cast<std::size_t>(bar);
        for (int beat = 0; beat < 4; ++beat) {
            const double at = t0 + beat * kBeat;
            // Bass on the beats (root, fifth on beat three), chords on the off-beats.
            const int bassNote = kRoot[b] - 12 + (beat == 2 ? 7 : 0);
            add(
                buf, at, 0.45,
                [f = noteHz(bassNote)](double t) {
                    return 0.55 * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)) *
                           env(t, 0.005, 0.22);
                },
                wrap);
            for (int k : kChord[b])
                add(
                    buf, at + kBeat / 2, 0.4,
                    [f = noteHz(kRoot[b] + k)](double t) { return 0.16 * pluck(t, f, 0.18); },
                    wrap);
            // The kick falls on beats one and three, its pitch dropping from 138 towards 48 Hz.
            if (beat % 2 == 0) {
                double phase = 0;
                add(
                    buf, at, 0.16,
                    [&phase](double t) {
                        phase += 2 * kPi * (48 + 90 * std::exp(-t / 0.03)) / kRate;
                        return 0.6 * std::sin(phase) * env(t, 0.001, 0.06);
                    },
                    wrap);
            }
            for (int half = 0; half < 2; ++half) {
                // The seeds run from 1 to 64, a different one for each hi-hat stroke of the loop;
                // the strokes between the beats are the louder ones.
                Rng grain(static_cast<std::uint64_t>(bar * 8 + beat * 2 + half + 1));
                Biquad hp = Biquad::highpass(7000, 0.7);
                const double amp = half == 1 ? 0.16 : 0.09;
                add(
                    buf, at + half * kBeat / 2, 0.05,
                    [&](double t) { return amp * hp(grain.between(-1, 1)) * env(t, 0.001, 0.012); },
                    wrap);
            }
        }
    }
    for (const Note& n : kTune) {
        // The note {3, 4, 74, 4} starts at 6 + 1 = 7 s and is held for 1 s; the extra 0.25 s
        // passed to add is room for its release.
        const double at = n.bar * 4 * kBeat + n.eighth * kBeat / 2, len = n.hold * kBeat / 2;
        const double f = noteHz(n.midi);
        Biquad lp = Biquad::lowpass(3000, 0.7);
        add(
            buf, at, len + 0.25,
            [f, len, &lp](double t) {
                const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t);
                const double sq = std::sin(2 * kPi * f * vib * t) +
                                  std::sin(6 * kPi * f * vib * t) / 4 +
                                  std::sin(10 * kPi * f * vib * t) / 9;
                // The release starts from the level the envelope has at len, so there is no jump,
                // and is down to under 2% when the voice ends.
                const double shape =
                    t < len ? env(t, 0.01, 0.6) : env(len, 0.01, 0.6) * std::exp(-(t - len) / 0.06);
                return 0.28 * lp(sq) * shape;
            },
            wrap);
    }
    // The room is run over two rounds of the loop and the second kept, so its tail wraps too.
    Buffer twice(buf);
    twice.insert(twice.end(), buf.begin(), buf.end());
    reverb(twice, 0.22);
    // The first round starts in a silent room; the second already has the first one's echoes over
    // its opening, just as it will when the loop repeats.
    std::copy(twice.begin() + static_cast<std::ptrdiff_t>(buf.size()), twice.end(), buf.begin());
    // No edges here: fades would leave a dip at the seam. One gain for the whole buffer keeps the
    // two ends matched.
    normalise(buf, 0.8);
    return buf;
}

}  // namespace artgen
