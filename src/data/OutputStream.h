// Big-endian writer into a growable byte buffer: the counterpart of InputStream, used for
// saved records, server requests and every asset writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputStream {
public:
    void writeChar(int c);
    void writeBool(int v);  // the low 8 bits of the value
    void writeShort(int v);
    void writeInt(int v);
    // The byte length as a short, then the bytes. Strings longer than kMaxUTFBytes are cut
    // (and logged), since readers take the length as a signed 16-bit number.
    static constexpr size_t kMaxUTFBytes = 32767;
    void writeUTF(const std::string& s);
    void writeBuf(const uint8_t* data, int n);
    void writeBuf(const std::vector<uint8_t>& data) {
        writeBuf(data.data(), static_cast<int>(data.size()));
    }

    int getSize() const { return static_cast<int>(buffer_.size()); }
    // Copies the first n bytes into dst (n is clamped to the size).
    void getBuf(uint8_t* dst, int n) const;
    const std::vector<uint8_t>& bytes() const { return buffer_; }

private:
    std::vector<uint8_t> buffer_;
};
