#include "game/bridge/JniHostTransport.h"

namespace {

// Clears a pending Java exception so the next JNI call is legal.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniHostTransport::deliver(const std::string& json) {
    if (!vm_) return;
    JNIEnv* env = nullptr;
    bool attached = false;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
        attached = true;
    }
    if (!env) return;

    jclass hostClass = env->FindClass(kHostClass);
    if (clearedException(env) || !hostClass) {
        if (attached) vm_->DetachCurrentThread();
        return;
    }
    jmethodID method = env->GetStaticMethodID(hostClass, kHostMethod, kHostSignature);
    if (!clearedException(env) && method) {
        // The text is pure ASCII (non-ASCII is escaped), so modified UTF-8 is exact.
        jstring text = env->NewStringUTF(json.c_str());
        if (!clearedException(env) && text) {
            env->CallStaticVoidMethod(hostClass, method, text);
            clearedException(env);
            env->DeleteLocalRef(text);
        }
    }
    env->DeleteLocalRef(hostClass);
    if (attached) vm_->DetachCurrentThread();
}

