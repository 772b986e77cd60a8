// Reading requests and writing replies.
#include "server/WireProtocol.h"

#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "data/ZBase64.h"

namespace server {

namespace {

// The padding sign is not in this set: decodeBase64Strictly cuts the trailing padding off before
// it calls this, so an "=" anywhere else is refused.
bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// The frame of a request body, or the reason it is not one. Leaves `in` holding the payload.
std::optional<std::string> openFrame(const std::string& body, InputStream& in, int& commandId) {
    auto frame = decodeBase64Strictly(body);
    if (!frame)
        return "body is not Base64";
    // Four bytes are the whole command id. A frame of exactly four passes here with an empty
    // payload, and the missing fields are reported later by fieldsProblem.
    if (frame->size() < 4)
        return "frame shorter than its command id";
    in.open(*frame);
    commandId = in.readInt();
    return std::nullopt;
}

// Called once after the last read, so the parsers need no check between fields. Bytes left over
// are refused as firmly as missing ones.
std::optional<std::string> fieldsProblem(const InputStream& in) {
    if (in.failed())
        return "fields run out";
    if (!in.atEnd())
        return "bytes after the last field";
    return std::nullopt;
}

std::string replyText(const OutputStream& frame) {
    return "data=" + ZBase64::Encode(frame.bytes());
}

// The listed rows and the player's own row share this five-field layout, so a change here alters
// both parts of a top reply.
void writeRow(OutputStream& out, const BoardRow& row) {
    out.writeInt(0);  // the leading number: unused by the game, so nothing about the player
    out.writeInt(row.rank);
    out.writeUTF(row.name);
    out.writeInt(row.value);
    out.writeUTF("");
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64Strictly(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            clean += c;
    }
    // Tested after the line breaks are dropped, so a body of nothing but CR LF counts as empty. At
    // least four characters remain, which keeps the n - 1 and n - 2 reads below in range.
    if (clean.empty() || clean.size() % 4 != 0)
        return std::nullopt;
    const size_t n = clean.size();
    size_t padding = 0;
    // At most two signs count as padding. "QQ==" gives 2 and the loop checks "QQ"; "Q===" also
    // gives 2, and the loop then refuses the "=" left at index 1.
    if (clean[n - 1] == '=')
        padding = (clean[n - 2] == '=') ? 2 : 1;
    for (size_t i = 0; i < n - padding; ++i) {
        if (!isBase64Char(clean[i]))
            return std::nullopt;
    }
    return ZBase64::Decode(clean);
}

// Decodes one code point per round and tests it, stopping at the first problem. Length is counted
// in bytes, so a name of multi-byte characters reaches the limit with fewer characters.
std::optional<std::string> nameProblem(const std::string& name) {
    if (name.empty())
        return "empty name";
    if (name.size() > kMaxNameBytes)
        return "name longer than 64 bytes";
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    const size_t n = name.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        uint32_t cp;
        size_t len;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F;
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F;
            len = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07;
            len = 4;
        } else {
            return "name is not UTF-8";
        }
        // Must come before the continuation bytes are read: a name ending in a lone E2 has len 3
        // but one byte left.
        if (i + len > n)
            return "name is not UTF-8";
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return "name is not UTF-8";
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. E0 80 80
        // decodes to 0, below 0x800, so it is refused as an overlong form.
        static constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kShortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return "name is not UTF-8";
        }
        // Tested on the decoded value, so the two-byte C1 controls are caught too: C2 85 decodes
        // to 0x85.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
            return "name holds a control character";
        i += len;
    }
    return std::nullopt;
}

// Sets either the request or the error, and the caller tells them apart by whether request holds a
// value.
Parsed<LoginRequest> parseLogin(const std::string& body) {
    Parsed<LoginRequest> p;
    InputStream in;
    int command = 0;
    if (auto e = openFrame(body, in, command)) {
        p.error = *e;
        return p;
    }
    if (command != 1) {
        p.error = "unknown login command " + std::to_string(command);
        return p;
    }
    LoginRequest r{in.readUTF()};
    // The frame is judged before the name, so a cut-off field is reported as such and not as a bad
    // name.
    if (auto e = fieldsProblem(in)) {
        p.error = *e;
    } else if (auto bad = nameProblem(r.name)) {
        p.error = *bad;
    } else {
        p.request = std::move(r);
    }
    return p;
}

Parsed<TopRequest> parseTop(const std::string& body) {
    Parsed<TopRequest> p;
    InputStream in;
    int command = 0;
    if (auto e = openFrame(body, in, command)) {
        p.error = *e;
        return p;
    }
    // The range check makes the cast to Board below valid, since the command id is itself the
    // board number.
    if (command < 1 || command > 3) {
        p.error = "unknown top command " + std::to_string(command);
        return p;
    }
    TopRequest r;
    r.board = static_cast<Board>(command);
    r.playerId = in.readInt();
    r.value = in.readInt();
    if (auto e = fieldsProblem(in)) {
        p.error = *e;
    } else if (r.value < 0) {
        p.error = "negative value";
    } else {
        p.request = r;
    }
    return p;
}

std::string loginReply(int playerId, const std::string& name) {
    OutputStream out;
    out.writeInt(101);
    out.writeInt(playerId);
    out.writeUTF(name);
    return replyText(out);
}

std::string topReply(Board board, const BoardView& view) {
    OutputStream out;
    out.writeInt(100 + static_cast<int>(board));
    // The count covers the listed rows only. The player's own row follows them uncounted, even
    // when the list is empty.
    out.writeInt(static_cast<int>(view.top.size()));
    for (const BoardRow& row : view.top) writeRow(out, row);
    writeRow(out, view.own);
    return replyText(out);
}

}  // namespace server
