// What receives the records the Java side sends: one operation that answers a record with a
// record.
#pragma once

#include "platform/JNI_DATA.h"

class JniListener {
public:
    virtual ~JniListener() = default;
    virtual JNI_DATA callback(JNI_DATA& data) = 0;
};
