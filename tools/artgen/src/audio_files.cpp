/*
 * Turns float samples into 16-bit PCM and stores them either as a RIFF file built by hand or as an
 * MP3 encoded in memory. Both writers go through toPcm16 first, so clipping and rounding are the
 * same in both formats. The WAV is streamed field by field through put16 and put32, while the MP3
 * is completed in a buffer, its first frame replaced, and then handed to writeAll in one piece.
 */
#include "audio_files.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

// Clamping comes before scaling because a product beyond 16 bits would not survive the cast. The
// scale is symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives 16384, since lround takes
// 16383.5 away from zero.
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        return static_cast<std::int16_t>(std::lround(c * 32767.0f));
    });
    return pcm;
}

// Low byte first on every host, as RIFF requires: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void writeAll(const std::filesystem::path& path, const unsigned char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    const std::vector<std::int16_t> pcm = toPcm16(samples);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Three samples give 6 data bytes and 42 here.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : pcm) put16(out, static_cast<std::uint16_t>(s));
    // One test at the end is enough, because a failed open or write leaves the stream in a failed
    // state.
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

void writeMp3(const std::filesystem::path& path, const std::vector<float>& samples, int kbps) {
    std::vector<std::int16_t> pcm = toPcm16(samples);
    lame_t lame = lame_init();
    if (!lame) throw std::runtime_error("LAME cannot start");
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    // The Info frame tells decoders the encoder's delay and padding, so a loop has no gap.
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME rejects the encoding parameters");
    }
    // LAME's worst case is 1.25 bytes a sample plus 7200; the second 7200 leaves room for the
    // flush.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 * 2);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                               mp3.data(), static_cast<int>(mp3.size()));
    if (n < 0) {
        lame_close(lame);
        throw std::runtime_error(path.string() + ": LAME failed to encode");
    }
    // The flush writes behind the n bytes already encoded, so the stream stays contiguous.
    const int tail = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    if (tail < 0) {
        lame_close(lame);
        throw std::runtime_error(path.string() + ": LAME failed to finish");
    }
    // The first frame was kept free for the Info frame, which is known only now.
    unsigned char info[2880];
    const std::size_t infoSize = lame_get_lametag_frame(lame, info, sizeof info);
    lame_close(lame);
    // The frame is copied over the start of the stream, so it has to exist and be no longer than
    // what was encoded.
    if (infoSize == 0 || infoSize > static_cast<std::size_t>(n + tail))
        throw std::runtime_error(path.string() + ": LAME made no Info frame");
    std::copy(info, info + infoSize, mp3.begin());
    writeAll(path, mp3.data(), static_cast<std::size_t>(n + tail));
}

}  // namespace artgen
