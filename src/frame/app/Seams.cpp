// Storage for the frame's seams. The leaderboard network is connected: start-up configures
// the commands from the base URL setting and starts the sender, and each frame hands over at
// most one received reply.
#include "frame/app/Seams.h"

#include "net/HttpManager.h"
#include "net/LeaderboardNetwork.h"

FrameSeams& frameSeams() {
    static FrameSeams seams = [] {
        FrameSeams s;
        s.configureNetwork = LeaderboardNetwork::start;
        s.pumpReplies = HttpManager::httpRecvRun;
        return s;
    }();
    return seams;
}
