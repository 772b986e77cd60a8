// The login command: request 1 carries the player's name; reply 101 carries the player id the
// server gave and the name it registered.
#pragma once

#include <functional>
#include <string>

#include "net/CmdBase.h"

class CmdLogin : public CmdBase {
public:
    static CmdLogin* getInstance();

    void recv(int replyId, InputStream& stream) override;

    // Called with the new id and name once a login reply has been read whole and the waiting
    // overlay closed: the player records store them and the score board opens.
    std::function<void(int playerId, const std::string& name)> onPlayerCreated;

private:
    CmdLogin() = default;
    void recvCreatePlayer(InputStream& stream);
};
