// The dispatcher between the bridges and the Java side: outgoing records go to JniManage,
// incoming ones go to the first registered bridge of their type.
#pragma once

#include <mutex>
#include <vector>

#include "platform/JNI_DATA.h"
#include "platform/JniListener.h"

class JniBase;

class JNI : public JniListener {
public:
    // Created on first use (and then JniManage's listener); never freed.
    static JNI* getInstance();

    // Appends a bridge (not owned). A bridge registered twice is routed by its first entry.
    void add(JniBase* bridge);
    JNI_DATA call(JNI_DATA& data);
    // Routes an incoming record to the first bridge of its type, on the caller's thread; an
    // empty record when no bridge has that type.
    JNI_DATA callback(JNI_DATA& data) override;

    std::vector<JniBase*> getList() const;

private:
    JNI();

    // Registration happens on the game thread while the Java side may already be calling in.
    mutable std::mutex mutex_;
    std::vector<JniBase*> list;
};
