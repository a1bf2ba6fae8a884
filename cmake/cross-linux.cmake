# Shared part of the cross toolchain files: Debian's cross compiler for ZARNAK_TARGET_TRIPLET, the target's
# libraries from the root that scripts/cross-build unpacks, and qemu-user to run what is built.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZARNAK_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZARNAK_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZARNAK_TARGET_TRIPLET})

# Debian's packages of SDL, SDL_image, GoogleTest and their libraries for the target, unpacked into a root of
# their own: installed next to the host's packages they would have to match their versions exactly.
if(NOT ZARNAK_SYSROOT)
  if(DEFINED ENV{ZARNAK_SYSROOT})
    set(ZARNAK_SYSROOT $ENV{ZARNAK_SYSROOT})
  else()
    set(ZARNAK_SYSROOT /opt/zarnak-sysroot/${ZARNAK_DEBIAN_ARCH})
  endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZARNAK_SYSROOT)

# The C and C++ runtime come from the cross compiler's own tree, everything else from the unpacked root.
set(CMAKE_FIND_ROOT_PATH ${ZARNAK_SYSROOT} /usr/${ZARNAK_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR} "${ZARNAK_SYSROOT}/usr/lib/${ZARNAK_TARGET_TRIPLET}/pkgconfig:${ZARNAK_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZARNAK_SYSROOT})
set(ENV{PKG_CONFIG_PATH} "")

# The libraries that SDL needs in turn are found in the root when linking (a cross linker ignores their run
# paths, hence PulseAudio's private folder); libstdc++ and libgcc are linked in, so the device needs only its
# C library and SDL's.
set(ZARNAK_TARGET_LIBRARY_DIRS ${ZARNAK_SYSROOT}/lib/${ZARNAK_TARGET_TRIPLET})
string(APPEND ZARNAK_TARGET_LIBRARY_DIRS :${ZARNAK_SYSROOT}/usr/lib/${ZARNAK_TARGET_TRIPLET})
string(APPEND ZARNAK_TARGET_LIBRARY_DIRS :${ZARNAK_SYSROOT}/usr/lib/${ZARNAK_TARGET_TRIPLET}/pulseaudio)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${ZARNAK_TARGET_LIBRARY_DIRS} -static-libstdc++ -static-libgcc")

# Test discovery and ctest run the target's programs through qemu-user, with the unpacked root as the prefix
# for the dynamic loader and the libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARNAK_QEMU} -L ${ZARNAK_SYSROOT})
