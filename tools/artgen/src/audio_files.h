// Writing synthesised sound: 16-bit PCM WAV, and MP3 through LAME (constant bit rate with an
// Info frame for gapless decoding, no ID3 tags: the bytes depend on the samples alone).
#pragma once

#include <filesystem>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples);
void writeMp3(const std::filesystem::path& path, const std::vector<float>& samples, int kbps);

}  // namespace artgen
