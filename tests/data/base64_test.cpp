// Base64 text of records and server bodies: the standard alphabet, CR LF after 76 characters.
#include <gtest/gtest.h>

#include "data/ZBase64.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> counting(int n) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
    return v;
}

TEST(ZBase64, EncodesKnownVectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(ZBase64::Encode(bytesOf(plain)), text);
        EXPECT_EQ(ZBase64::Decode(text), bytesOf(plain));
    }
    EXPECT_EQ(ZBase64::Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(ZBase64, BreaksLinesAfterEveryNineteenGroups) {
    // 57 bytes = 19 complete groups: 76 characters and a line break, even at the very end.
    std::string t57 = ZBase64::Encode(counting(57));
    ASSERT_EQ(t57.size(), 78u);
    EXPECT_EQ(t57.substr(76), "\r\n");

    // 58 bytes: the break, then the tail group with its padding and no break after it.
    std::string t58 = ZBase64::Encode(counting(58));
    ASSERT_EQ(t58.size(), 82u);
    EXPECT_EQ(t58.substr(76, 2), "\r\n");
    EXPECT_EQ(t58.substr(80), "==");

    // 114 bytes: two full lines, each broken.
    std::string t114 = ZBase64::Encode(counting(114));
    EXPECT_EQ(t114.size(), 156u);
    EXPECT_EQ(t114.substr(154), "\r\n");
}

TEST(ZBase64, DecodingIgnoresLineBreaksAndRoundTrips) {
    for (int n : {0, 1, 2, 3, 56, 57, 58, 200, 1000}) {
        SCOPED_TRACE(n);
        const auto data = counting(n);
        const std::string text = ZBase64::Encode(data);
        EXPECT_EQ(ZBase64::Decode(text), data);
        std::string flat;
        for (char c : text) {
            if (c != '\r' && c != '\n') flat += c;
        }
        int count = 0;
        EXPECT_EQ(ZBase64::Decode(flat.data(), static_cast<int>(flat.size()), count), data);
        EXPECT_EQ(count, n);
    }
}

TEST(ZBase64, DecodeAddsToTheCounterAndStaysInsideTheText) {
    int count = 5;  // the counter is added to, not reset
    auto out = ZBase64::Decode("Zm9v", 4, count);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(out, bytesOf("foo"));

    // A length beyond the real text or a group cut short never reads outside what was given:
    // the string below is the only memory the decoder may touch.
    const std::string cut = "Zm9vY";
    count = 0;
    auto partial = ZBase64::Decode(cut.data(), static_cast<int>(cut.size()), count);
    EXPECT_EQ(partial.size(), static_cast<size_t>(count));
    EXPECT_EQ(std::vector<uint8_t>(partial.begin(), partial.begin() + 3), bytesOf("foo"));

    // Characters outside the alphabet decode as 0 instead of failing.
    count = 0;
    auto junk = ZBase64::Decode("!!!!", 4, count);
    EXPECT_EQ(junk, (std::vector<uint8_t>{0, 0, 0}));
}

}  // namespace
