# The plug-in module: GrifonetAi_CS4_CS5.aip on every platform, exporting PluginMain alone.
# Its code is also a static library, so that unit tests can call its routines directly.
grifonet_sources(MODULE_SOURCES
  shell/*.cpp export/*.cpp filter/*.cpp tool/*.cpp sdk/*.cpp)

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

add_library(grifonet_module MODULE $<TARGET_OBJECTS:grifonet_module_code>)
target_link_libraries(grifonet_module PRIVATE grifonet_platform grifonet_module_resources)
set_target_properties(grifonet_module PROPERTIES
  OUTPUT_NAME GrifonetAi_CS4_CS5
  PREFIX ""
  SUFFIX ".aip"
  LINKER_LANGUAGE CXX)

if(WIN32)
  # The real host loads a self-contained DLL: run-times linked in, only system DLLs needed,
  # exports from the .def file alone.
  target_sources(grifonet_module PRIVATE ${CMAKE_SOURCE_DIR}/shell/module.def)
  target_link_options(grifonet_module PRIVATE -static -static-libgcc -static-libstdc++
    -Wl,--enable-stdcall-fixup -Wl,--no-insert-timestamp)
else()
  target_link_options(grifonet_module PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/shell/module.map)
  set_property(TARGET grifonet_module APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/shell/module.map)
endif()
