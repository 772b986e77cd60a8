// A leaderboard command: it knows its URL, sends request packets to it and handles the
// replies that come back from it.
#pragma once

#include <string>

#include "data/InputStream.h"
#include "data/OutputStream.h"

class CmdBase {
public:
    void init(const std::string& url) { url_ = url; }
    const std::string& getURL() const { return url_; }

    // Queues (URL, requestId, the stream's bytes) on the transport.
    void send(int requestId, const OutputStream& stream);

    virtual void recv(int replyId, InputStream& stream) = 0;

protected:
    ~CmdBase() = default;  // single instances, never deleted through the base

private:
    std::string url_;
};
