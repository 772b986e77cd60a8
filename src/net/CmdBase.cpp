// Sending a command's request.
#include "net/CmdBase.h"

#include "net/HttpManager.h"

void CmdBase::send(int requestId, const OutputStream& stream) {
    HttpManager::send(url_, requestId, stream);
}
