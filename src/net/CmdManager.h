// The transport's reply listener: passes each reply to every command whose URL equals the
// reply's, in the order the commands were added. A reply no command claims is dropped.
#pragma once

#include <vector>

#include "net/CmdBase.h"
#include "net/CmdListener.h"

class CmdManager : public CmdListener {
public:
    void add(CmdBase* cmd) { cmds_.push_back(cmd); }  // not owned
    void recv(const std::string& url, int replyId, InputStream& stream) override;

private:
    std::vector<CmdBase*> cmds_;
};
