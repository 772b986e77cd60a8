// Big-endian writes.
#include "data/OutputStream.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

void OutputStream::writeChar(int c) { buffer_.push_back(static_cast<uint8_t>(c & 0xFF)); }

void OutputStream::writeBool(int v) { writeChar(v); }

void OutputStream::writeShort(int v) {
    buffer_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    buffer_.push_back(static_cast<uint8_t>(v & 0xFF));
}

void OutputStream::writeInt(int v) {
    auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) buffer_.push_back(static_cast<uint8_t>(u >> shift));
}

void OutputStream::writeUTF(const std::string& s) {
    // Readers take the length as a signed short: a longer string would desynchronise every
    // field after it, so it is cut to the longest length a reader accepts.
    size_t n = s.size();
    if (n > kMaxUTFBytes) {
        engine::logFormat("stream", "writeUTF: string of %zu bytes cut to %zu", n, kMaxUTFBytes);
        n = kMaxUTFBytes;
    }
    writeShort(static_cast<int>(n));
    buffer_.insert(buffer_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void OutputStream::writeBuf(const uint8_t* data, int n) {
    if (!data || n <= 0) return;
    buffer_.insert(buffer_.end(), data, data + n);
}

void OutputStream::getBuf(uint8_t* dst, int n) const {
    n = std::clamp(n, 0, getSize());
    if (n > 0) std::memcpy(dst, buffer_.data(), static_cast<size_t>(n));
}
