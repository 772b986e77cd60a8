// Routing of incoming records to the bridges, and outgoing records to JniManage.
#include "platform/JNI.h"

#include "platform/JniBase.h"
#include "platform/JniManage.h"

JNI* JNI::getInstance() {
    static JNI* instance = new JNI;
    return instance;
}

JNI::JNI() { JniManage::getInstance()->setListener(this); }

void JNI::add(JniBase* bridge) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        list.push_back(bridge);
    }
    bridge->setListener(this);
}

std::vector<JniBase*> JNI::getList() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return list;
}

JNI_DATA JNI::call(JNI_DATA& data) { return JniManage::getInstance()->call(data); }

JNI_DATA JNI::callback(JNI_DATA& data) {
    JniBase* target = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (JniBase* bridge : list) {
            if (bridge->getType() == data.type) {
                target = bridge;
                break;
            }
        }
    }
    // The bridge runs outside the lock: it may register or call out in turn.
    return target ? target->callback(data) : JNI_DATA{};
}
