// The leaderboard transport. Commands queue packets with send(); one sender thread posts them
// in order, one at a time, and turns each reply into a packet on a receive queue; the frame
// loop hands at most one received packet per frame to the command listener. The two queues
// are the only state the sender thread shares with the game thread, each under its own lock.
//
// A request that fails for want of a server stays at the head of the queue and is tried again
// after a growing, capped, jittered pause, so later requests keep their order behind it. A
// reply with status 5xx or 429 counts as such a failure; any other status outside 2xx means
// the server refused the request, which is logged and dropped.
#pragma once

#include <memory>
#include <string>

#include "data/OutputStream.h"
#include "net/CmdListener.h"
#include "net/HttpBackoff.h"
#include "net/HttpPost.h"
#include "net/PKG.h"

struct HttpOptions {
    HttpBackoff backoff;
    HttpPostOptions post;
};

class HttpManager {
public:
    // Starts the sender thread. Returns 1. A second call while it runs does nothing.
    static int init();
    // Replaces the retry and transfer settings; takes effect for the next transfer.
    static void setOptions(const HttpOptions& options);
    // The one reply listener; a later call replaces it.
    static void addCmdListener(CmdListener* listener);

    // Queues a copy of the stream's bytes for url and returns at once.
    static void send(const std::string& url, int commandId, const OutputStream& stream);
    // Game thread, once per frame: hands the oldest received packet, if any, to the listener.
    static void httpRecvRun();

    // The Base64 text of the packet's frame (command id, then payload), as records are encoded.
    static std::string PKGTOBASE64(const PKG* pkg);
    // The packet in Base64 text, or none when the text decodes to fewer than 4 bytes.
    static std::unique_ptr<PKG> BASE64TOPKG(const std::string& text);
    // A reply body: "data=" and the Base64 of a frame. Logs and answers none otherwise.
    static std::unique_ptr<PKG> parseReply(const std::string& url, const std::string& body);

    // Stops the sender thread (a running transfer is aborted) and empties both queues. For
    // hosts that shut down cleanly and for tests; init() may start it again.
    static void stop();
    static size_t pendingSends();
    static size_t pendingReplies();
};
