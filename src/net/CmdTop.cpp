// Reading leaderboard replies.
#include "net/CmdTop.h"

#include "engine/Log.h"
#include "frame/LayerBase.h"
#include "frame/Scene.h"

namespace {
// The shortest row: lead, rank, an empty name, value, an empty text.
constexpr int kMinRowBytes = 4 + 4 + 2 + 4 + 2;

// The caller picks the value member through `field`, so one reader serves all three boards. The
// statements follow the reply's byte order, which differs from the member order in TOP_DATA, and
// must not be rearranged.
TOP_DATA readRow(InputStream& in, int TOP_DATA::*field) {
    TOP_DATA row;
    row.lead = in.readInt();
    row.rank = in.readInt();
    row.name = in.readUTF();
    row.*field = in.readInt();
    row.text = in.readUTF();
    return row;
}
}  // namespace

CmdTop* CmdTop::getInstance() {
    static CmdTop* instance = new CmdTop;
    return instance;
}

void CmdTop::recv(int replyId, InputStream& stream) {
    switch (replyId) {
        case 101:
            recvTopScore(stream);
            break;
        case 102:
            recvTopGold(stream);
            break;
        case 103:
            recvTopStar(stream);
            break;
        default:
            break;
    }
}

void CmdTop::clearLists() {
    scoreList_.clear();
    goldList_.clear();
    starList_.clear();
}

void CmdTop::recvTopScore(InputStream& stream) {
    recvTop(stream, scoreList_, &TOP_DATA::score, "score");
}
void CmdTop::recvTopGold(InputStream& stream) {
    recvTop(stream, goldList_, &TOP_DATA::gold, "gold");
}
void CmdTop::recvTopStar(InputStream& stream) {
    recvTop(stream, starList_, &TOP_DATA::stars, "star");
}

// Rows are built in a local vector and replace `list` only once the whole reply has been read, so
// a screen never sees a partial board.
void CmdTop::recvTop(InputStream& stream, std::vector<TOP_DATA>& list, int TOP_DATA::*field,
                     const char* board) {
    // The count leaves out the player's own row, hence the >= below. With 48 bytes left, 48 / 16 =
    // 3 rows fit, so n may be at most 2. Dividing also avoids the overflow that multiplying a huge
    // n could cause.
    const int n = stream.readInt();
    // n rows and the player's own row must fit in what is left.
    if (stream.failed() || n < 0 || n >= stream.remaining() / kMinRowBytes) {
        engine::logFormat("net", "%s board reply of %d bytes claims %d rows: dropped", board,
                          stream.getSize(), n);
        return;
    }
    std::vector<TOP_DATA> rows;
    rows.reserve(static_cast<size_t>(n) + 1);
    // Runs n + 1 times; the last pass reads the player's own row.
    for (int i = 0; i <= n; ++i) rows.push_back(readRow(stream, field));
    if (stream.failed()) {
        engine::logFormat("net", "%s board reply of %d bytes is cut short: dropped", board,
                          stream.getSize());
        return;
    }
    list = std::move(rows);
    Scene::removeLayer(LAYER_TYPE_WAITING);
}
