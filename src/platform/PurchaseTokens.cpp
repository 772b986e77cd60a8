// Record of the credited purchase tokens.
#include "platform/PurchaseTokens.h"

#include <algorithm>
#include <vector>

#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "data/RMSControl.h"
#include "data/ZBase64.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

// Keeps the credited tokens as one encoded setting that is read and decoded again on each query
// and rewritten whole on each addition, so there is no cached list to keep in step. A missing
// record counts as an empty list.
const char* kRecord = "pay_db";

std::vector<std::string> load() {
    std::vector<std::string> tokens;
    if (!RMSControl::isHave(kRecord)) return tokens;
    InputStream in;
    RMSControl::load(kRecord, in);
    const int count = in.readInt();
    for (int i = 0; i < count && !in.failed(); ++i) tokens.push_back(in.readUTF());
    if (in.failed() || count < 0) {
        // The tokens read so far are still trusted; the rest cannot be told apart.
        engine::logFormat("-sdk", "record %s is damaged (%d bytes); %d tokens kept", kRecord,
                          in.getSize(), static_cast<int>(tokens.size()));
        // The failing readUTF also pushed its result, so the last entry is not a whole token and
        // is dropped. A failed count leaves the list empty.
        if (!tokens.empty() && in.failed()) tokens.pop_back();
    }
    return tokens;
}

}  // namespace

bool PurchaseTokens::isCredited(const std::string& token) {
    const std::vector<std::string> tokens = load();
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

void PurchaseTokens::addUnflushed(const std::string& token) {
    std::vector<std::string> tokens = load();
    tokens.push_back(token);
    if (tokens.size() > static_cast<size_t>(kKept)) {
        // The oldest tokens are at the front: with 256 stored, the new one makes 257 and the first
        // is erased.
        tokens.erase(tokens.begin(), tokens.end() - kKept);
    }
    OutputStream out;
    out.writeInt(static_cast<int>(tokens.size()));
    for (const std::string& t : tokens) out.writeUTF(t);
    std::vector<uint8_t> bytes(static_cast<size_t>(out.getSize()));
    out.getBuf(bytes.data(), out.getSize());
    engine::settings().setString(kRecord, ZBase64::Encode(bytes));
}
