# The kit a board is built with: the libraries platform, description, SetupCtrls and
# authoring, their public headers, setup_add_board and the checker's main, found with
#
#   find_package(SetupKit REQUIRED CONFIG)
#
# either from an install (`cmake --install <build> --component kit --prefix <prefix>`, or
# the package setupkit-dev) or from this build folder
# (find_package(SetupKit ... PATHS <this build folder> NO_DEFAULT_PATH)). Its targets are
# SetupKit::platform, SetupKit::description, SetupKit::SetupCtrls and SetupKit::authoring,
# the names the tree itself links by, so a board's CMakeLists.txt reads the same inside
# and outside the tree.
include(CMakePackageConfigHelpers)

get_property(setup_kit_libraries GLOBAL PROPERTY SETUP_KIT_LIBRARIES)
set(SETUP_KIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/SetupKit)

# Code linked with sanitized or fuzzing-instrumented libraries is compiled and linked the
# same way, or the runtime is missing at link time and findings are lost.
get_directory_property(setup_kit_compile_options COMPILE_OPTIONS)
get_directory_property(setup_kit_link_options LINK_OPTIONS)
list(FILTER setup_kit_compile_options INCLUDE REGEX "^-f(no-)?sanitize|^-fno-omit-frame-pointer")
list(FILTER setup_kit_link_options INCLUDE REGEX "^-f(no-)?sanitize")

# From this build folder.
export(TARGETS ${setup_kit_libraries} NAMESPACE SetupKit::
  FILE ${CMAKE_BINARY_DIR}/SetupKitTargets.cmake)
set(setup_kit_board_module_dir ${CMAKE_CURRENT_SOURCE_DIR}/cmake)
set(setup_kit_checker_main ${SETUP_KIT_CHECKER_MAIN})
set(setup_kit_qt_hints "HINTS \"${Qt6_DIR}\"")
configure_file(${CMAKE_CURRENT_LIST_DIR}/SetupKitConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SetupKitConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SetupKitConfigVersion.cmake
  VERSION ${SETUP_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)

# Installed, it finds its own files beside its configuration, wherever the prefix is.
install(TARGETS ${setup_kit_libraries} EXPORT SetupKitTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kit)
foreach(library ${setup_kit_libraries})
  get_target_property(headers ${library} SETUP_KIT_PUBLIC_HEADERS)
  get_target_property(folder ${library} SOURCE_DIR)
  list(TRANSFORM headers PREPEND ${folder}/)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/SetupKit COMPONENT kit)
endforeach()
install(EXPORT SetupKitTargets NAMESPACE SetupKit:: DESTINATION ${SETUP_KIT_CMAKE_DIR}
  COMPONENT kit)
set(setup_kit_board_module_dir "\${CMAKE_CURRENT_LIST_DIR}")
set(setup_kit_checker_main "\${CMAKE_CURRENT_LIST_DIR}/board_check_main.cpp")
set(setup_kit_qt_hints "")
configure_file(${CMAKE_CURRENT_LIST_DIR}/SetupKitConfig.cmake.in
  ${CMAKE_BINARY_DIR}/install/SetupKitConfig.cmake @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/SetupKitConfig.cmake
  ${CMAKE_BINARY_DIR}/SetupKitConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/SetupBoard.cmake
  ${CMAKE_CURRENT_SOURCE_DIR}/authoring/board_check_main.cpp
  DESTINATION ${SETUP_KIT_CMAKE_DIR} COMPONENT kit)
# The reference of the board description, for makers working from the installed kit.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/board-description.md
  DESTINATION ${SETUP_KIT_DOC_DIR} COMPONENT kit)
# The reference's pictures of the parts, beside it as its links name them.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/docs/pictures
  DESTINATION ${SETUP_KIT_DOC_DIR} COMPONENT kit FILES_MATCHING PATTERN "*.png")
# A stripping install (`cmake --install --strip`, and the package) leaves static libraries
# as they are; their debugging information is most of their size, and a board maker
# debugs the board, not the kit.
foreach(library ${setup_kit_libraries})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment
        --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${library}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT kit)
endforeach()
