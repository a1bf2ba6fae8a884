# Cross build for the handheld: 32-bit ARM Linux, soft float (Debian's armel), run on the build machine under qemu.
set(ZARNAK_TARGET_TRIPLET arm-linux-gnueabi)
set(ZARNAK_DEBIAN_ARCH armel)
set(ZARNAK_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)

include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
