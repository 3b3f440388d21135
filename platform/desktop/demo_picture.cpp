/*
 * Draws two small RGBA pictures by formula and encodes them as PNG. The encoder puts a filter byte
 * before each row, wraps the rows in an uncompressed zlib stream, and frames that in chunks with
 * lengths and checksums. PNG numbers are big-endian, while the block lengths inside the zlib
 * stream are little-endian.
 */
#include "demo_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace demo {

namespace {

// Table-driven CRC-32, built on first use. The inversions at start and end cancel between calls,
// so passing an earlier result as crc continues the sum over further data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// type must have at least four characters, as exactly four are copied.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    // Taken after the length field, because the checksum covers type and body but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// zlib stream of stored deflate blocks: no compression, so no library is needed.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z{0x78, 0x01};
    // A stored block holds its length in 16 bits, so this is the most one can carry.
    constexpr size_t kBlock = 65535;
    size_t pos = 0;
    // Runs at least once, so empty input still gives the final block the format needs. 70000 bytes
    // give blocks of 65535 and 4465, and only the second is marked last.
    do {
        const size_t n = std::min(kBlock, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its complement: 4465 is 0x1171 and is
        // written 71 11 8E EE.
        z.push_back(static_cast<uint8_t>(n & 0xff));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n & 0xff));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes. Reducing at every step keeps both sums far from
    // overflowing.
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

}  // namespace

Pixels tokenPicture(int size) {
    Pixels p{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    // For size 96, r is 48 and the rim starts at 37.44 from the centre.
    const float r = size / 2.0f, rim = r * 0.78f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's middle, hence the 0.5. At size 96, pixel (95, 48) has d of
            // about 47.5, so edge is about 0.5 and alpha 127.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float edge = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of soft edge
            // Inside: full white; the rim a step darker, so the tinted token reads as a ring.
            const uint8_t shade = d < rim ? 255 : 190;
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = px[1] = px[2] = shade;
            px[3] = static_cast<uint8_t>(std::lround(edge * 255));
        }
    }
    return p;
}

Pixels boxPicture(int width, int height) {
    Pixels p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = px[1] = px[2] = frame ? 120 : 240;
            px[3] = 255;
        }
    }
    return p;
}

bool writePng(const std::string& path, const Pixels& pixels) {
    std::vector<uint8_t> raw;
    // Each row takes one byte more than its pixels: a picture 96 wide has rows of 385 bytes.
    raw.reserve(static_cast<size_t>(pixels.height) * (pixels.width * 4 + 1));
    for (int y = 0; y < pixels.height; ++y) {
        raw.push_back(0);  // filter: none
        const auto row = pixels.rgba.begin() + static_cast<long>(y) * pixels.width * 4;
        raw.insert(raw.end(), row, row + pixels.width * 4);
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(pixels.width));
    put32(header, static_cast<uint32_t>(pixels.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open makes the write fail too, so this one test covers both.
    return static_cast<bool>(out);
}

}  // namespace demo
