# setup_kit_library(<name> PUBLIC_HEADERS <header>... SOURCES <file>...)
#
# One library of the board makers' kit, made from the files of the calling folder. The
# public headers are the kit's API: they are installed under include/SetupKit and are all
# that a board built against an installed kit sees. The other headers among the sources
# are private to the kit: the kit's own libraries and the tests of this tree reach them
# through the folder, and they are never installed.
function(setup_kit_library name)
  cmake_parse_arguments(PARSE_ARGV 1 KIT "" "" "PUBLIC_HEADERS;SOURCES")
  add_library(${name} STATIC ${KIT_PUBLIC_HEADERS} ${KIT_SOURCES})
  add_library(SetupKit::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/SetupKit>)
  # Installed beside other libraries, a bare libplatform.a would say nothing of its kit.
  set_target_properties(${name} PROPERTIES OUTPUT_NAME setupkit-${name}
    EXPORT_NAME ${name} SETUP_KIT_PUBLIC_HEADERS "${KIT_PUBLIC_HEADERS}")
  set_property(GLOBAL APPEND PROPERTY SETUP_KIT_LIBRARIES ${name})
endfunction()
