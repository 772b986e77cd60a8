// Base64 encoding and decoding.
#include "data/ZBase64.h"

#include <array>

namespace {
// Encoding packs three bytes into a 24-bit number and cuts it into four 6-bit indexes into the
// alphabet; decoding goes back through a table built from the same string at compile time. Both
// treat the last, incomplete group separately, with '=' marking the bytes that are absent.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> t{};
    // Entries not set here stay 0, the same value as 'A'. The table therefore cannot tell '=' from
    // 'A', and Decode compares the characters themselves to find padding.
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();
}  // namespace

std::string ZBase64::Encode(const uint8_t* data, int size) {
    std::string out;
    if (!data || size <= 0) return out;
    // 57 input bytes fill one line of 76 characters, which takes 2 more for CR LF; the final 4
    // leave room for a padded group.
    out.reserve(static_cast<size_t>(size) * 4 / 3 + static_cast<size_t>(size) / 57 * 2 + 4);
    int line = 0;
    int i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
        line += 4;
        // The break follows a full line at once, so exactly 57 bytes give 78 characters, ending in
        // CR LF.
        if (line == 76) {
            out += "\r\n";
            line = 0;
        }
    }
    const int rest = size - i;
    if (rest == 1) {
        // The 8 bits are spread over two characters, the second filled up with zero bits: the byte
        // 0x4D gives indexes 19 and 16, so "TQ==".
        const uint32_t v = uint32_t(data[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<uint8_t> ZBase64::Decode(const char* text, int length, int& count) {
    std::vector<uint8_t> out;
    if (!text || length <= 0) return out;
    out.reserve(static_cast<size_t>(length) / 4 * 3 + 3);
    int i = 0;
    while (i < length) {
        const char c = text[i];
        // Breaks are looked for only at the start of a group, which is where Encode puts them, as
        // 76 is a multiple of 4.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // A group of four; characters past the end of the text count as padding.
        char g[4];
        for (int k = 0; k < 4; ++k) g[k] = (i + k < length) ? text[i + k] : '=';
        i += 4;
        const uint32_t v = (uint32_t(kDecode[static_cast<uint8_t>(g[0])]) << 18) |
                           (uint32_t(kDecode[static_cast<uint8_t>(g[1])]) << 12) |
                           (uint32_t(kDecode[static_cast<uint8_t>(g[2])]) << 6) |
                           uint32_t(kDecode[static_cast<uint8_t>(g[3])]);
        out.push_back(static_cast<uint8_t>(v >> 16));
        ++count;
        // '=' in third place ends the group after one byte, and in fourth place after two: "TWE="
        // yields 0x4D and 0x61.
        if (g[2] != '=') {
            out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
            ++count;
            if (g[3] != '=') {
                out.push_back(static_cast<uint8_t>(v & 0xFF));
                ++count;
            }
        }
    }
    return out;
}
