// Installing a peer for a host's run.
#include "platform/PlatformPeer.h"

#include "platform/JniManage.h"

ScopedPlatformPeer::ScopedPlatformPeer(PlatformPeer* peer) {
    JniManage::getInstance()->setPeer(peer);
}

ScopedPlatformPeer::~ScopedPlatformPeer() { JniManage::getInstance()->setPeer(nullptr); }
