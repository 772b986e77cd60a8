// Routing replies by URL.
#include "net/CmdManager.h"

void CmdManager::recv(const std::string& url, int replyId, InputStream& stream) {
    for (CmdBase* cmd : cmds_) {
        // The whole string must match, and the search continues after a hit.
        if (cmd->getURL() == url)
            cmd->recv(replyId, stream);
    }
}
