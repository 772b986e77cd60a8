// Byte layouts of the big-endian streams, and the reader's behaviour on short buffers.
#include <gtest/gtest.h>

#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

// Fixes the byte layout that OutputStream writes and InputStream must read back. The data carries
// no type marks, so reads have to follow the order and widths of the writes. A read that does not
// fit gives zero or an empty value, moves to the end and marks the stream as failed, so a caller
// can read several fields and check failed() once afterwards.
InputStream streamOf(const std::vector<uint8_t>& bytes) {
    InputStream in;
    in.open(bytes);
    return in;
}

TEST(OutputStream, WritesBigEndianLayouts) {
    OutputStream out;
    // 3000 is 0x0BB8, stored high byte first as 00 00 0B B8; -2 is stored in two's complement as
    // FF FF FF FE.
    out.writeInt(3000);
    out.writeInt(-2);
    out.writeShort(0x1234);
    out.writeChar(0x1FF);  // only the low 8 bits
    out.writeBool(1);
    // A text is a two-byte length and then its bytes, with no terminator: 00 03 and the three
    // letters. The empty text after it still takes two bytes for its length.
    out.writeUTF("hey");
    out.writeUTF("");
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x0B, 0xB8, 0xFF, 0xFF, 0xFF, 0xFE,
                                           0x12, 0x34, 0xFF, 0x01, 0x00, 0x03, 'h',  'e',
                                           'y',  0x00, 0x00};
    EXPECT_EQ(out.bytes(), expected);
    EXPECT_EQ(out.getSize(), static_cast<int>(expected.size()));
    std::vector<uint8_t> copy(4);
    // Copies the first four bytes into memory the caller owns, which must have room for them.
    out.getBuf(copy.data(), 4);
    EXPECT_EQ(copy, (std::vector<uint8_t>{0x00, 0x00, 0x0B, 0xB8}));
}

TEST(InputStream, ReadsEveryKindBack) {
    OutputStream out;
    out.writeInt(-123456789);
    out.writeShort(-300);
    out.writeChar(200);
    out.writeBool(0);
    out.writeUTF("five!");
    // readFloat takes the same four big-endian bytes as an int and reinterprets their bits, so
    // writing the pattern as an int is enough.
    out.writeInt(0x3F800000);  // the bit pattern of 1.0f
    const uint8_t raw[] = {9, 8, 7};
    // Raw bytes are written without a length, so the reader has to know that there are 3.
    out.writeBuf(raw, 3);

    InputStream in = streamOf(out.bytes());
    EXPECT_EQ(in.readInt(), -123456789);
    EXPECT_EQ(in.readShort(), -300);
    EXPECT_EQ(in.readChar(), 200);
    EXPECT_FALSE(in.readBool());
    const int before = in.getPosition();
    EXPECT_EQ(in.readUTF(), "five!");
    // Two length bytes and five letters.
    EXPECT_EQ(in.getPosition() - before, 7);
    EXPECT_FLOAT_EQ(in.readFloat(), 1.0f);
    EXPECT_EQ(in.readBuf(3), (std::vector<uint8_t>{9, 8, 7}));
    // Reading exactly up to the end is not a failure; only a read beyond it is.
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.failed());
}

TEST(InputStream, SignednessOfSmallReads) {
    // The three reads take two, one and one bytes, so the same 0xFF gives a negative short but a
    // positive char.
    InputStream in = streamOf({0xFF, 0xFF, 0xFF, 0x42});
    EXPECT_EQ(in.readShort(), -1);   // 0xFFFF is -1
    EXPECT_EQ(in.readChar(), 255);   // a char is unsigned
    EXPECT_TRUE(in.readBool());      // any non-zero byte is true
}

// Every read that does not fit yields its empty value, moves to the end and fails the stream.
TEST(InputStream, ReadPastTheEndFailsAndYieldsEmpty) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::function<bool(InputStream&)> readIsEmpty;
    };
    // Lengths are checked before any bytes are taken. The text length 0, 9 asks for 9 bytes with 2
    // left, and FF FE is -2 as a signed short; both give an empty text. A buffer size of -1 is
    // refused in the same way.
    const std::vector<Case> cases = {
        {"int from 3 bytes", {1, 2, 3}, [](InputStream& s) { return s.readInt() == 0; }},
        {"short from 1 byte", {1}, [](InputStream& s) { return s.readShort() == 0; }},
        {"char from nothing", {}, [](InputStream& s) { return s.readChar() == 0; }},
        {"bool from nothing", {}, [](InputStream& s) { return !s.readBool(); }},
        {"float from 2 bytes", {0x3F, 0x80}, [](InputStream& s) { return s.readFloat() == 0; }},
        {"string longer than the data", {0, 9, 'a', 'b'},
         [](InputStream& s) { return s.readUTF().empty(); }},
        {"string with a negative length", {0xFF, 0xFE, 'a'},
         [](InputStream& s) { return s.readUTF().empty(); }},
        {"buffer longer than the data", {1, 2}, [](InputStream& s) { return s.readBuf(3).empty(); }},
        {"negative buffer", {1, 2}, [](InputStream& s) { return s.readBuf(-1).empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputStream in = streamOf(c.bytes);
        EXPECT_TRUE(c.readIsEmpty(in));
        EXPECT_TRUE(in.failed());
        // The leftover bytes are skipped, not kept for a smaller read: after an int from 3 bytes
        // the position is 3, not 0.
        EXPECT_EQ(in.getPosition(), in.getSize());
        // Once at the end, every further read stays empty.
        EXPECT_EQ(in.readInt(), 0);
        EXPECT_TRUE(in.failed());
    }
}

TEST(InputStream, OpenResolvesThroughTheFileLayerAndLogsMissingFiles) {
    engine::MemoryFiles files;
    files.put("base/data/x.bin", {0, 0, 0, 7});
    files.put("base/data/empty.bin", {});
    engine::Services s;
    s.files = &files;
    engine::ScopedServices use(s);
    engine::ScopedLogCapture capture;

    InputStream ok;
    EXPECT_TRUE(ok.open("base/data/x.bin"));
    EXPECT_EQ(ok.readInt(), 7);

    // A file with no bytes is treated like a missing one: open returns false and logs. Both passes
    // share one capture, so the path in the message tells them apart.
    for (const char* path : {"base/data/missing.bin", "base/data/empty.bin"}) {
        SCOPED_TRACE(path);
        InputStream in;
        EXPECT_FALSE(in.open(path));
        EXPECT_EQ(in.getSize(), 0);
        EXPECT_TRUE(
            capture.log().contains("open file error !\xEF\xBC\x9A\xEF\xBC\x9A"
                                   "mem:/" +
                                   std::string(path)));
    }
}

TEST(OutputStream, OverlongStringIsCutToWhatReadersAccept) {
    engine::ScopedLogCapture capture;
    OutputStream out;
    // The length is a signed short, so 40000 would read back as -25536 and be refused. The writer
    // cuts both the length and the bytes to 32767; cutting only one would shift the int that
    // follows.
    out.writeUTF(std::string(40000, 'x'));
    out.writeInt(77);
    InputStream in = streamOf(out.bytes());
    EXPECT_EQ(in.readUTF().size(), OutputStream::kMaxUTFBytes);
    EXPECT_EQ(in.readInt(), 77);  // the fields after the string still line up
    EXPECT_TRUE(capture.log().contains("cut to 32767"));
}

}  // namespace
