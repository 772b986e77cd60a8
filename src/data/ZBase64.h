// Base64 with the standard alphabet and "=" padding. Encoded text breaks its lines with CR LF
// after every 76 characters; decoding skips CR and LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZBase64 {
public:
    static std::string Encode(const uint8_t* data, int size);
    static std::string Encode(const std::vector<uint8_t>& data) {
        return Encode(data.data(), static_cast<int>(data.size()));
    }
    // Decodes the first `length` characters of text (which must hold that many) and adds the
    // number of bytes produced to count. Characters outside the alphabet decode as 0; a group cut
    // short by the end of the text yields the bytes its characters hold.
    static std::vector<uint8_t> Decode(const char* text, int length, int& count);
    static std::vector<uint8_t> Decode(const std::string& text) {
        int count = 0;
        return Decode(text.data(), static_cast<int>(text.size()), count);
    }
};
