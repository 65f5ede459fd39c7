// The Android host: calls the static Java method that receives every message.
//
// The virtual machine is the host's (handed over when the library loads). A
// missing class or method drops the message silently.
#pragma once

#include <jni.h>

#include "game/bridge/HostTransport.h"

class JniHostTransport : public HostTransport {
public:
    static constexpr const char* kHostClass = "com/easyndk/classes/AndroidNDKHelper";
    static constexpr const char* kHostMethod = "ReceiveCppMessage";
    static constexpr const char* kHostSignature = "(Ljava/lang/String;)V";

    explicit JniHostTransport(JavaVM* vm) : vm_(vm) {}
    void deliver(const std::string& json) override;

private:
    JavaVM* vm_;
};

