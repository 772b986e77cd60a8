// Handling the login reply.
#include "net/CmdLogin.h"

#include "engine/Log.h"
#include "frame/LayerBase.h"
#include "frame/Scene.h"

// Turns reply 101 into a player id and name for the onPlayerCreated callback, which may be unset.
// Both fields are read before failed() is tested once, so a truncated reply never reaches the
// callback.
CmdLogin* CmdLogin::getInstance() {
    static CmdLogin* instance = new CmdLogin;
    return instance;
}

void CmdLogin::recv(int replyId, InputStream& stream) {
    if (replyId == 101)
        recvCreatePlayer(stream);
}

void CmdLogin::recvCreatePlayer(InputStream& stream) {
    const int id = stream.readInt();
    const std::string name = stream.readUTF();
    if (stream.failed()) {
        engine::logFormat("net", "login reply of %d bytes is cut short: dropped", stream.getSize());
        return;
    }
    Scene::removeLayer(LAYER_TYPE_WAITING);
    if (onPlayerCreated)
        onPlayerCreated(id, name);
}
