// The receiver of every leaderboard reply: the transport hands it the URL the request went
// to, the reply's command id and a stream over the reply's payload.
#pragma once

#include <string>

#include "data/InputStream.h"

class CmdListener {
public:
    virtual void recv(const std::string& url, int replyId, InputStream& stream) = 0;

protected:
    ~CmdListener() = default;  // never deleted through this interface
};
