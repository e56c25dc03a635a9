# Cross build for 32-bit Windows with Debian's i686-w64-mingw32 toolchain. Programs built here
# run under Wine, in a Wine prefix kept in the build folder.
#
# Debian builds the compilers in two variants. The host programs use the posix-threads one,
# whose run-time (winpthreads) gives them std::thread; the module is built by the win32-threads
# one (cmake/mingw-i686-module.cmake), whose run-time needs no threads library and nothing
# that Windows XP lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

if(NOT DEFINED GRIFONET_MINGW_THREADS)
  set(GRIFONET_MINGW_THREADS posix)
endif()
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${GRIFONET_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${GRIFONET_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

# Libraries and headers come from the cross sysroot only; build tools from the host system.
set(GRIFONET_CROSS_STAGE ${CMAKE_BINARY_DIR}/cross-stage)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${GRIFONET_CROSS_STAGE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Header-only packages of the build system (nlohmann_json) serve the cross build as well, but
# their package files name /usr/include, which must never reach the cross compiler (its C
# library headers would be shadowed by the host's). The stage holds links to the package
# files and to the package's own header folder only; the package files locate the headers
# relative to themselves, so they name the stage.
function(grifonet_stage_header_package package header_dir)
  file(GLOB package_files /usr/share/cmake/${package}/*.cmake /usr/lib/cmake/${package}/*.cmake)
  if(NOT package_files OR NOT EXISTS /usr/include/${header_dir})
    return()
  endif()
  set(package_stage ${GRIFONET_CROSS_STAGE}/share/cmake/${package})
  set(include_stage ${GRIFONET_CROSS_STAGE}/include)
  file(MAKE_DIRECTORY ${package_stage} ${include_stage})
  foreach(file IN LISTS package_files)
    get_filename_component(name ${file} NAME)
    file(CREATE_LINK ${file} ${package_stage}/${name} SYMBOLIC)
  endforeach()
  file(CREATE_LINK /usr/include/${header_dir} ${include_stage}/${header_dir} SYMBOLIC)
endfunction()
grifonet_stage_header_package(nlohmann_json nlohmann)
grifonet_stage_header_package(CLI11 CLI)

# ctest and custom commands run the Windows programs through Wine. One prefix per build folder,
# made by the first run.
get_filename_component(GRIFONET_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${GRIFONET_WINE_RUN} ${CMAKE_BINARY_DIR}/wineprefix)
