# mingw-w64.cmake — the toolchain file of the Windows build: Debian's MinGW-w64 (posix threads) makes zerod.scr,
# a 64-bit GUI program linked statically, and chooses the win32 platform backend.
# Usage: cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEROD_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEROD_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEROD_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEROD_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZEROD_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing but the system's own DLLs at run time: the C++ runtime, libgcc and winpthreads go into the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# On Windows the layer is the system itself.
set(ZEROD_PLATFORM win32 CACHE STRING "The platform backend: the folder under platform/ that implements the layer")
