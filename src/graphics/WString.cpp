// Decoding of UTF-8 and GBK byte strings into packed character codes.
#include "graphics/WString.h"

WString::WString(const std::string& text) : source(text) {
    decode();
}

int WString::charAt(int i) const {
    if (i < 0 || i >= size())
        return 0;
    return codes[static_cast<size_t>(i)];
}

unsigned int WString::peek4() const {
    unsigned int h = 0;
    for (size_t k = 0; k < 4; ++k) {
        const size_t p = position + k;
        const unsigned int b = p < source.size() ? static_cast<unsigned char>(source[p]) : 0u;
        h = (h << 8) | b;
    }
    return h;
}

int WString::take(int n) {
    unsigned int code = 0;
    for (int k = 0; k < n; ++k) {
        unsigned int b = kMissingByte;
        if (position < source.size())
            b = static_cast<unsigned char>(source[position]);
        ++position;
        code = (code << 8) | b;
    }
    // Four-byte sequences start at 0xF0, so their codes use the sign bit, as stored fonts do.
    return static_cast<int>(code);
}

void WString::decode() {
    while (position < source.size()) {
        const unsigned int h = peek4();
        const unsigned int first = h >> 24;
        if ((h & 0xF8C0C0C0u) == 0xF0808080u) {
            codes.push_back(take(4));
        } else if ((h & 0xF0C0C000u) == 0xE0808000u) {
            codes.push_back(take(3));
        } else if ((h & 0xE0C00000u) == 0xC0800000u || first >= 0x80u) {
            // A two-byte UTF-8 sequence, or a GBK pair (lead byte 0x80 or above).
            codes.push_back(take(2));
        } else {
            codes.push_back(take(1));
        }
    }
}
