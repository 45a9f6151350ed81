# Shared by the mingw-w64 toolchain files: SWEEPNOVA_MINGW_ARCH (i686 or x86_64)
# picks the compiler; posix threads so that std::thread and std::mutex exist,
# and the runtime linked in statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${SWEEPNOVA_MINGW_ARCH})
set(CMAKE_CXX_COMPILER ${SWEEPNOVA_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER ${SWEEPNOVA_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER ${SWEEPNOVA_MINGW_ARCH}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SWEEPNOVA_MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Every Windows test program runs through Wine in the harness's throwaway prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
