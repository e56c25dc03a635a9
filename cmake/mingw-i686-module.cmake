# The module's cross build: the win32-threads variant of the i686 mingw compilers, whose C++
# run-time is linked into the module without a threads library (see mingw-i686.cmake).
set(GRIFONET_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
