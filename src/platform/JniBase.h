// Base of the bridges to the Java side (ads, store). A bridge is told apart by its type; its
// outgoing requests carry that type, and incoming records of that type are routed to it.
#pragma once

#include "platform/JNI_DATA.h"

class JNI;

class JniBase {
public:
    virtual ~JniBase() = default;
    virtual JNI_DATA callback(JNI_DATA& data) = 0;
    virtual int getType() = 0;

    // Stamps the record with this bridge's type and sends it to the Java side; returns the
    // record that comes back at once (empty when there is no Java side).
    JNI_DATA call(JNI_DATA& data);

    JNI* getListener() const { return listener; }
    void setListener(JNI* l) { listener = l; }

private:
    JNI* listener = nullptr;  // set when the bridge is registered
};
