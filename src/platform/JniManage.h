// The exchange with the Java bridge object "com/tovik/jniutil/JniManage": an outgoing record
// is passed to its method "call" and the record it returns is read back; incoming records
// (the native callback entry) are handed to the listener.
#pragma once

#include <atomic>

#include <jni.h>

#include "platform/JNI_DATA.h"
#include "platform/JniListener.h"

class PlatformPeer;

class JniManage {
public:
    static JniManage* getInstance();

    void setListener(JniListener* l) { listener.store(l); }
    JniListener* getListener() const { return listener.load(); }

    // The Java bridge object from its static "getInstance", or null.
    jobject getJavaInstance();

    // Sends the record and returns the one the Java method answers with; an empty record when
    // there is no Java VM, no bridge object or no answer. With a peer installed the peer takes
    // the record instead of Java.
    JNI_DATA call(JNI_DATA& data);

    // An incoming record, on whichever thread the platform side uses: handed to the listener,
    // whose answer is returned (empty without a listener).
    JNI_DATA callback(JNI_DATA& data);

    // Installs what plays the Java side without a VM (not owned; null removes it).
    void setPeer(PlatformPeer* p) { peer.store(p); }
    PlatformPeer* getPeer() const { return peer.load(); }

    static constexpr const char* kBridgeClass = "com/tovik/jniutil/JniManage";
    static constexpr const char* kDataClass = "com/tovik/jniutil/JNI_DATA";

private:
    JniManage() = default;
    JNI_DATA callJava(JNI_DATA& data);

    // Set on the game thread, read by whichever thread calls in.
    std::atomic<JniListener*> listener{nullptr};
    std::atomic<PlatformPeer*> peer{nullptr};
};
