// Advertisement requests.
#include "platform/AD_jni.h"

AD_jni* AD_jni::getInstance() {
    static AD_jni* instance = new AD_jni;
    return instance;
}

// The record that comes back at once carries nothing the game uses.
void AD_jni::send(int cmd) {
    JNI_DATA data;
    data.cmd = cmd;
    call(data);
}

void AD_jni::showInsert() { send(1); }
void AD_jni::showBanner() { send(2); }
void AD_jni::closeBanner() { send(3); }
