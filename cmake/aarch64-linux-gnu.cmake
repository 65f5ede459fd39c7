# Cross build for the phone's processor (64-bit ARM) on a Debian host with the
# arm64 multiarch libraries installed (scripts/setup --arch aarch64). Clang
# compiles, as the phone's own toolchain does; the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FLAGRUN_TARGET_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${FLAGRUN_TARGET_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${FLAGRUN_TARGET_TRIPLE})
set(CMAKE_LIBRARY_ARCHITECTURE ${FLAGRUN_TARGET_TRIPLE})

# ctest and GoogleTest's test discovery run every target program through this.
find_program(FLAGRUN_QEMU qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLAGRUN_QEMU})

# pkg-config answers with the arm64 libraries only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${FLAGRUN_TARGET_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# The Java virtual machine the host bridge's tests start is the arm64 one; its
# headers are the host JDK's (jni.h does not depend on the processor).
set(FLAGRUN_TARGET_JVM /usr/lib/jvm/java-17-openjdk-arm64)
