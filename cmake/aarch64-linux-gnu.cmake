# Cross build for 64-bit Arm Linux with Debian's cross compiler and the arm64 multiarch libraries
# (scripts/setup-aarch64.sh installs both). Programs the build runs itself (tests, test discovery) go through
# qemu-aarch64, so CTest runs the Arm test programs on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Multiarch keeps the arm64 libraries in /usr/lib/aarch64-linux-gnu and shares /usr/include: search /usr, but only
# for headers, libraries and CMake package files; the build's own tools are this machine's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The programs run with the arm64 multiarch C library (libc6:arm64, which every arm64 library package pulls in), its
# loader included, as found at the usual paths: `-L /` turns qemu's path prefix off. The cross compiler's own copy of
# the C library in /usr/aarch64-linux-gnu is for linking only; running with it as the prefix pairs its loader with
# the multiarch libc.so.6 (the arm64 libraries are found in /lib/aarch64-linux-gnu, outside the prefix), and when
# the two packages are different builds, threads hang and the heap is corrupted.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
