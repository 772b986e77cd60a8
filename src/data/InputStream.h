// Big-endian reader over a byte buffer. Every binary format of the game is read through it.
// Reads never leave the buffer: a read past the end yields 0 (an empty string or buffer),
// moves the position to the end and marks the stream failed, so a loader can stop with a
// clear error instead of inventing data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class InputStream {
public:
    InputStream() = default;

    // Loads a whole resource file (the path goes through the engine's file layer). A file that
    // is missing or empty logs "open file error !：：<full path>" and leaves the stream empty.
    // Returns whether bytes were loaded.
    bool open(const std::string& path);
    // Appends bytes already in memory (decoded records, server replies).
    void open(const uint8_t* data, int size);
    void open(const std::vector<uint8_t>& data) { open(data.data(), static_cast<int>(data.size())); }
    // The same, taking the bytes over without a copy when the stream is still empty.
    void open(std::vector<uint8_t>&& data);

    int readChar();     // 0..255
    bool readBool();    // true for any non-zero byte
    int readShort();    // signed 16-bit
    int readInt();      // signed 32-bit
    float readFloat();  // IEEE-754 single from its big-endian bit pattern
    std::string readUTF();  // 16-bit byte length, then the bytes as they are
    std::vector<uint8_t> readBuf(int n);
    // The next n bytes where they lie in the stream, without a copy: valid while the stream
    // lives and is not opened again. When fewer are left the stream fails (as readBuf does)
    // and the answer is null; failed() tells, since zero bytes may also answer null.
    const uint8_t* readSpan(int n);

    int getSize() const { return static_cast<int>(buffer_.size()); }
    int getPosition() const { return position_; }
    int remaining() const { return getSize() - position_; }
    // True once any read ran past the end (or asked for a negative length).
    bool failed() const { return failed_; }
    bool atEnd() const { return position_ >= getSize(); }
    const std::vector<uint8_t>& bytes() const { return buffer_; }

private:
    // Whether n more bytes are there; when not, moves to the end and fails.
    bool take(int n);

    std::vector<uint8_t> buffer_;
    int position_ = 0;
    bool failed_ = false;
};
