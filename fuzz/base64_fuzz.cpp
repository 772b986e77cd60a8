// Fuzz target: the Base64 codec. The input is decoded as text (any characters, any length,
// cut groups, line breaks), and encoded and decoded back, which must give the input again.
// Seeds are encoded records and text with line breaks, padding and stray characters.
#include <string>

#include "FuzzTarget.h"
#include "data/ZBase64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int count = 0;
    const std::vector<uint8_t> decoded =
        ZBase64::Decode(text.data(), static_cast<int>(text.size()), count);
    if (count != static_cast<int>(decoded.size()))
        __builtin_trap();
    // The string form decodes the same.
    if (ZBase64::Decode(text) != decoded)
        __builtin_trap();

    const std::vector<uint8_t> bytes(data, data + size);
    if (ZBase64::Decode(ZBase64::Encode(bytes)) != bytes)
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    auto of = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    const std::vector<uint8_t> record = {0, 0, 0, 5, 0, 0x12, 0x34, 0x56};
    std::vector<uint8_t> long_(200);
    for (size_t i = 0; i < long_.size(); ++i) long_[i] = static_cast<uint8_t>(i * 7);
    return {of(ZBase64::Encode(record)),
            of(ZBase64::Encode(long_)),
            of("QQ=="),
            of("QUI="),
            of("QUJD\r\nREVG"),
            of("Q"),
            of("%%%%"),
            of("====")};
}
