// Bounds-checked big-endian reads.
#include "data/InputStream.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/Services.h"

// Opening appends bytes to one buffer, and a single position walks through it. Each read depends
// on take(), directly or through another read, to confirm its bytes are there before it decodes
// them and advances. Failure is sticky: no method resets failed_, so a loader can read several
// fields and check once at the end.
bool InputStream::open(const std::string& path) {
    const std::string full = engine::files().fullPath(path);
    auto data = engine::files().readFile(full);
    if (!data || data->empty()) {
        engine::logFormat("stream", "open file error !\xEF\xBC\x9A\xEF\xBC\x9A%s", full.c_str());
        return false;
    }
    open(std::move(*data));
    return true;
}

void InputStream::open(std::vector<uint8_t>&& data) {
    // Adopting the vector would discard bytes already held, so a stream with content appends
    // instead.
    if (buffer_.empty() && data.size() <= static_cast<size_t>(INT32_MAX))
        buffer_ = std::move(data);
    else
        open(data.data(), static_cast<int>(data.size()));
}

void InputStream::open(const uint8_t* data, int size) {
    if (!data || size <= 0) return;
    buffer_.insert(buffer_.end(), data, data + size);
}

bool InputStream::take(int n) {
    // Comparing with remaining() avoids the overflow that position_ + n could reach. A refusal
    // uses up the rest: with 3 bytes left, readInt gives 0 and so does a readChar after it.
    if (n >= 0 && n <= remaining()) return true;
    position_ = getSize();
    failed_ = true;
    return false;
}

int InputStream::readChar() {
    if (!take(1)) return 0;
    return buffer_[position_++];
}

bool InputStream::readBool() { return readChar() != 0; }

int InputStream::readShort() {
    if (!take(2)) return 0;
    auto v = static_cast<uint16_t>((buffer_[position_] << 8) | buffer_[position_ + 1]);
    position_ += 2;
    // The narrowing cast restores the sign: bytes FF FE form 0xFFFE, which becomes -2.
    return static_cast<int16_t>(v);
}

int InputStream::readInt() {
    if (!take(4)) return 0;
    uint32_t v = (uint32_t(buffer_[position_]) << 24) | (uint32_t(buffer_[position_ + 1]) << 16) |
                 (uint32_t(buffer_[position_ + 2]) << 8) | uint32_t(buffer_[position_ + 3]);
    position_ += 4;
    return static_cast<int32_t>(v);
}

float InputStream::readFloat() {
    auto bits = static_cast<uint32_t>(readInt());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string InputStream::readUTF() {
    int n = readShort();
    // A stored length of FF FF reads as -1, which take() refuses.
    if (failed_ || !take(n)) return {};
    std::string s(reinterpret_cast<const char*>(buffer_.data()) + position_, static_cast<size_t>(n));
    position_ += n;
    return s;
}

const uint8_t* InputStream::readSpan(int n) {
    if (!take(n)) return nullptr;
    const uint8_t* at = buffer_.data() + position_;
    position_ += n;
    return at;
}

std::vector<uint8_t> InputStream::readBuf(int n) {
    if (!take(n)) return {};
    std::vector<uint8_t> out(buffer_.begin() + position_, buffer_.begin() + position_ + n);
    position_ += n;
    return out;
}
