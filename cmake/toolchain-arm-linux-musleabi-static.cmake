# Static build for the handheld: one armel program (ARMv5TE, soft float, EABI 5) that needs no library on the
# device. musl is its C library, and SDL, SDL_image and the picture libraries are linked in, all from the root
# that scripts/static-root prepares (scripts/cross-build --static runs it).
set(ZARNAK_TARGET_TRIPLET arm-linux-gnueabi)
set(ZARNAK_DEBIAN_ARCH armel)
set(ZARNAK_QEMU qemu-arm)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

if(NOT ZARNAK_STATIC_ROOT)
  if(DEFINED ENV{ZARNAK_STATIC_ROOT})
    set(ZARNAK_STATIC_ROOT $ENV{ZARNAK_STATIC_ROOT})
  else()
    set(ZARNAK_STATIC_ROOT /opt/zarnak-static/${ZARNAK_DEBIAN_ARCH})
  endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZARNAK_STATIC_ROOT)

# Debian's cross compiler with musl's headers and start files (cmake/musl/cc).
set(CMAKE_C_COMPILER ${ZARNAK_STATIC_ROOT}/bin/arm-linux-musleabi-gcc)
set(CMAKE_CXX_COMPILER ${ZARNAK_STATIC_ROOT}/bin/arm-linux-musleabi-g++)

set(CMAKE_FIND_ROOT_PATH ${ZARNAK_STATIC_ROOT}/prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The libraries' private dependencies too, as everything is linked in.
set(ENV{PKG_CONFIG_LIBDIR} ${ZARNAK_STATIC_ROOT}/prefix/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARNAK_QEMU})
