// Outgoing requests of a bridge.
#include "platform/JniBase.h"

#include "platform/JNI.h"

JNI_DATA JniBase::call(JNI_DATA& data) {
    data.type = getType();
    return JNI::getInstance()->call(data);
}
