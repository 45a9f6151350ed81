# The Windows program and its tests as 64-bit code, for machines that cannot
# run 32-bit programs under Wine.
set(SWEEPNOVA_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
