# The product's own build: the 32-bit Windows program and its tests.
set(SWEEPNOVA_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
