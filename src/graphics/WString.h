// Splits a byte string (UTF-8, or GBK for Chinese text) into character codes. A code is the
// character's raw byte sequence packed big-endian into one int: ASCII keeps its value, a
// three-byte UTF-8 character such as E4 B8 AD becomes 0xE4B8AD, a GBK pair C4 E3 becomes
// 0xC4E3. Bitmap fonts are keyed by exactly these codes.
#pragma once

#include <string>
#include <vector>

class WString {
public:
    WString() = default;
    explicit WString(const std::string& text);

    int size() const { return static_cast<int>(codes.size()); }
    // The i-th code; 0 outside 0..size()-1.
    int charAt(int i) const;
    const std::vector<int>& getCodes() const { return codes; }

    // A byte taking the place of each byte that a sequence cut off by the end of the string
    // is missing.
    static constexpr int kMissingByte = 0x30;

private:
    void decode();
    // The next four bytes from the read position, packed big-endian (0 past the end).
    unsigned int peek4() const;
    // Takes n bytes from the read position into one code.
    int take(int n);

    std::string source;
    size_t position = 0;
    std::vector<int> codes;
};
