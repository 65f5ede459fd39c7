// Runs the Android transport against a real JVM. In one build of this test
// HOST_CLASS_PATH holds the stand-in host class (HOST_PRESENT 1); in the
// other it holds nothing (HOST_PRESENT 0).
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "game/bridge/HostBridge.h"
#include "game/bridge/JniHostTransport.h"

namespace {

// Starts one JVM inside the test process, sends messages through the transport, then asks the Java
// side what it got. startJvm() holds the JVM in a static, because a process can create just one,
// and later calls get the same pointer or the same null after a failure. receivedByHost() looks up
// the host class and copies out its recorded strings, and its false result is what the build
// without that class expects.
JavaVM* startJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + HOST_CLASS_PATH;
        // The option struct takes a non-const char*, hence the casts. -Xrs makes the JVM leave
        // signals such as interrupt and terminate to the process.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

// Fills `out` with what the stand-in host recorded; false when it is absent.
bool receivedByHost(JavaVM* vm, std::vector<std::string>& out) {
    JNIEnv* env = nullptr;
    // This gives an env because the calling thread created the JVM and so is attached to it.
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    jclass host = env->FindClass(JniHostTransport::kHostClass);
    if (!host) {
        // A failed FindClass leaves a Java exception pending, and it must be cleared before most
        // other JNI calls may be made.
        env->ExceptionClear();
        return false;
    }
    jmethodID received = env->GetStaticMethodID(host, "received", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(host, received));
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // The characters are copied into the vector first, since the pointer is no longer valid
        // after the release.
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(text, chars);
    }
    return true;
}

TEST(JniHostTransport, DeliversTheMessageTextOrDropsItWhenTheHostIsMissing) {
    JavaVM* vm = startJvm();
    ASSERT_NE(vm, nullptr);
    JniHostTransport transport(vm);
    setHostTransport(&transport);
    eng::Value params = eng::Value::Map{{"test_message", "Hello from your game!"}, {"w", "\xc3\xbc"}};
    sendMessageWithParams("selectMenuInit", params);
    sendMessageWithParams("exit", eng::Value());
    // The transport is a local object, so the bridge must drop its pointer before the test
    // returns.
    setHostTransport(nullptr);

    std::vector<std::string> received;
    bool hostPresent = receivedByHost(vm, received);
    if (!HOST_PRESENT) {
        EXPECT_FALSE(hostPresent);  // and nothing above threw or crashed
        JNIEnv* env = nullptr;
        vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        EXPECT_FALSE(env->ExceptionCheck());
    } else {
        ASSERT_TRUE(hostPresent);
        // Both messages must arrive, in the order sent, and the one with null params carries just
        // its name.
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0], hostMessageJson("selectMenuInit", params));
        EXPECT_EQ(received[1], R"({"calling_method_name":"exit"})");
    }
}

}  // namespace
