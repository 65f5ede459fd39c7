// The Android host: when SDL's activity loads libmain.so, the game's host
// bridge gets the transport that calls the app's Java side.
#include <jni.h>

#include "game/bridge/HostBridge.h"
#include "game/bridge/JniHostTransport.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    static JniHostTransport transport(vm);
    setHostTransport(&transport);
    return JNI_VERSION_1_6;
}
