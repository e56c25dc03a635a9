# The plug-in module: GrifonetAi_CS4_CS5.aip on every platform, exporting PluginMain alone.
# Its code is also a static library, so that unit tests can call its routines directly.
#
# On Windows the module is built by a compiler of its own (cmake/mingw-i686-module.cmake), in
# a build of its own inside the Windows build (module/): one build folder has one compiler,
# and the host programs keep the posix-threads one. That inner build configures this project
# with GRIFONET_MODULE_ONLY and writes the module into the outer build folder, beside the
# host, where every test finds it as the target grifonet_module.
set(GRIFONET_MODULE_NAME GrifonetAi_CS4_CS5)
if(NOT GRIFONET_MODULE_OUTPUT_DIR)
  set(GRIFONET_MODULE_OUTPUT_DIR ${CMAKE_BINARY_DIR})
endif()
set(GRIFONET_MODULE_FILE ${GRIFONET_MODULE_OUTPUT_DIR}/${GRIFONET_MODULE_NAME}.aip)
# The linker's map of the module: where each symbol and each input section went.
set(GRIFONET_MODULE_MAP ${GRIFONET_MODULE_OUTPUT_DIR}/${GRIFONET_MODULE_NAME}.map)

grifonet_sources(MODULE_SOURCES
  shell/*.cpp export/*.cpp filter/*.cpp tool/*.cpp sdk/*.cpp)
# The Windows module's own record of the exceptions in flight replaces the run-time's; it is
# for the DLL alone, not for the test programs that link the module's code.
set(MODULE_ONLY_SOURCES ${MODULE_SOURCES})
list(FILTER MODULE_ONLY_SOURCES INCLUDE REGEX "/shell/exception_state_win32\\.cpp$")
list(FILTER MODULE_SOURCES EXCLUDE REGEX "/shell/exception_state_win32\\.cpp$")

add_library(grifonet_module_code STATIC ${MODULE_SOURCES})
grifonet_warnings(grifonet_module_code)
target_include_directories(grifonet_module_code PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(grifonet_module_code PUBLIC grifonet_platform)
set_target_properties(grifonet_module_code PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
if(NOT WIN32)
  # Module-wide data must go away when the module is unloaded: no unique symbols that would
  # pin it in memory.
  target_compile_options(grifonet_module_code PRIVATE -fno-gnu-unique)
endif()

if(WIN32 AND NOT GRIFONET_MODULE_ONLY)
  include(ExternalProject)
  ExternalProject_Add(grifonet_module_build
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/module
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686-module.cmake
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DGRIFONET_MODULE_ONLY=ON
      -DGRIFONET_MODULE_OUTPUT_DIR=${GRIFONET_MODULE_OUTPUT_DIR}
    INSTALL_COMMAND ""
    # The inner build knows what is out of date; it runs every time and rebuilds only that.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${GRIFONET_MODULE_FILE} ${GRIFONET_MODULE_MAP})
  add_library(grifonet_module MODULE IMPORTED GLOBAL)
  set_target_properties(grifonet_module PROPERTIES IMPORTED_LOCATION ${GRIFONET_MODULE_FILE})
  add_dependencies(grifonet_module grifonet_module_build)
  return()
endif()

add_library(grifonet_module MODULE $<TARGET_OBJECTS:grifonet_module_code> ${MODULE_ONLY_SOURCES})
grifonet_warnings(grifonet_module)
target_link_libraries(grifonet_module PRIVATE grifonet_platform grifonet_module_resources)
set_target_properties(grifonet_module PROPERTIES
  OUTPUT_NAME ${GRIFONET_MODULE_NAME}
  PREFIX ""
  SUFFIX ".aip"
  LIBRARY_OUTPUT_DIRECTORY ${GRIFONET_MODULE_OUTPUT_DIR}
  LINKER_LANGUAGE CXX)
target_link_options(grifonet_module PRIVATE -Wl,-Map=${GRIFONET_MODULE_MAP})

if(WIN32)
  # The real host loads a self-contained DLL: run-times linked in, only system DLLs needed,
  # exports from the .def file alone, no symbols or debug information, and header versions
  # that Windows XP (5.1) accepts.
  target_sources(grifonet_module PRIVATE ${CMAKE_SOURCE_DIR}/shell/module.def)
  target_link_options(grifonet_module PRIVATE -static -static-libgcc -static-libstdc++ -s
    -Wl,--enable-stdcall-fixup -Wl,--no-insert-timestamp
    -Wl,--subsystem,windows:5.1 -Wl,--major-os-version,5 -Wl,--minor-os-version,1)
else()
  target_link_options(grifonet_module PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/shell/module.map)
  set_property(TARGET grifonet_module APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/shell/module.map)
endif()
