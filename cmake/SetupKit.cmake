# The kit a board is built with, made usable from this build folder: a board kept outside
# the source tree is built against the libraries this build has already compiled with
#
#   find_package(SetupKit REQUIRED CONFIG PATHS <this build folder> NO_DEFAULT_PATH)
#   add_subdirectory(<board folder> <binary folder>)
#
# SetupKitTargets.cmake imports platform, SetupCtrls and boardcheck under their own names,
# so a board's CMakeLists.txt reads the same inside and outside the tree.
export(TARGETS platform SetupCtrls boardcheck FILE ${CMAKE_BINARY_DIR}/SetupKitTargets.cmake)

# Code linked with sanitized or fuzzing-instrumented libraries is compiled and linked the
# same way, or the runtime is missing at link time and findings are lost.
get_directory_property(setup_kit_compile_options COMPILE_OPTIONS)
get_directory_property(setup_kit_link_options LINK_OPTIONS)
list(FILTER setup_kit_compile_options INCLUDE REGEX "^-f(no-)?sanitize|^-fno-omit-frame-pointer")
list(FILTER setup_kit_link_options INCLUDE REGEX "^-f(no-)?sanitize")

configure_file(${CMAKE_CURRENT_LIST_DIR}/SetupKitConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SetupKitConfig.cmake @ONLY)
