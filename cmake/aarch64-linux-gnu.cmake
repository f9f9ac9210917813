# Cross-compiles for 64-bit ARM Linux with Debian's cross compiler and its
# multiarch libraries (PACKAGE:arm64); ctest runs the programs under
# qemu-user.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DORBITS_WINDOW=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Headers and libraries of the target only (the multiarch folders and the
# cross compiler's own); programs such as the code generators of the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs run on the multiarch arm64 C library, whose loader is
# /lib/ld-linux-aarch64.so.1: with -L /usr/aarch64-linux-gnu the cross
# compiler's loader would pick up the multiarch libc.so.6 of another build
# (the libraries' own dependency), and a program hangs in its first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
