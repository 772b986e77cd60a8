// What plays the platform application's Java side where there is no Java VM (the desktop game,
// headless runs): it receives the outgoing records and answers requests later through
// JniManage::callback, as the Java side would through the native callback entry.
#pragma once

#include "platform/JNI_DATA.h"

class PlatformPeer {
public:
    virtual ~PlatformPeer() = default;
    // Called on the game thread; returns the record answered at once.
    virtual JNI_DATA call(const JNI_DATA& data) = 0;
};

// Installs a peer in JniManage for the lifetime of the object (a host's run) and removes it
// after.
class ScopedPlatformPeer {
public:
    explicit ScopedPlatformPeer(PlatformPeer* peer);
    ~ScopedPlatformPeer();
    ScopedPlatformPeer(const ScopedPlatformPeer&) = delete;
    ScopedPlatformPeer& operator=(const ScopedPlatformPeer&) = delete;
};
