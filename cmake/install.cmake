# make install (cmake --install build/linux --prefix PREFIX): the program where a user's PATH
# finds it, PREFIX/bin/grifonet-host, and what it finds beside itself in a build in
# PREFIX/lib/grifonet, where it looks next (hostsim/system/installed_file.h): the module and the
# stand-in companion in its own folder.
if(CMAKE_CROSSCOMPILING OR GRIFONET_MODULE_ONLY)
  return()
endif()
include(GNUInstallDirs)
install(TARGETS grifonet-host RUNTIME DESTINATION bin)
install(TARGETS grifonet_module LIBRARY DESTINATION lib/grifonet)
install(TARGETS companion RUNTIME DESTINATION lib/grifonet/companion)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
