# A setup guide for one board: its main window and handlers, its description and pictures
# as resources, the program, and a checker for its description.
#
#   setup_add_board(<program>
#       LIBRARY <target>          the board's code (every .cpp and .h of the calling folder
#                                 but main.cpp) with its resources; tests link it
#       CHECKER <target>          <checker> FILE.desc loads a description as <program> does
#       APP_ID <id>               the desktop's id of the program
#       DESCRIPTION <file>        the board description; the program reads it as ":/board.desc"
#       RESOURCE_BASE <dir>       pictures are named by their path below it: ":/assets/x.jpg"
#       RESOURCES <file>...       the pictures the description names, below RESOURCE_BASE; one
#                                 not yet made is left out, and the checker says so
#   )
#
# The program's --version prints SETUP_PACKAGE_VERSION.
#
# The catalogues of the board's texts, translations/board_LANG.ts beside the description
# (made and updated by <checker> --update-translations LANG), are compiled by lrelease
# into the library's resources as ":/i18n/board_LANG.qm"; a board without them builds
# without Qt's Linguist tools.
#
# The calling folder holds main.cpp, TMainForm.h/.cpp (the main window, its published
# component fields and its handlers) and BoardClasses.h/.cpp (the classes its description
# may name); the checker is built from the same TMainForm and BoardClasses.
function(setup_add_board program)
  cmake_parse_arguments(PARSE_ARGV 1 BOARD "" "LIBRARY;CHECKER;APP_ID;DESCRIPTION;RESOURCE_BASE" "RESOURCES")
  foreach(required LIBRARY CHECKER APP_ID DESCRIPTION RESOURCE_BASE RESOURCES)
    if(NOT BOARD_${required})
      message(FATAL_ERROR "setup_add_board(${program}): ${required} is missing")
    endif()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${BOARD_LIBRARY} STATIC ${sources})
  target_include_directories(${BOARD_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${BOARD_LIBRARY} PUBLIC SetupKit::authoring)
  # Set here too, as a project building a board against an exported kit may not.
  set_target_properties(${BOARD_LIBRARY} PROPERTIES AUTOMOC ON)

  set(resources)
  foreach(resource ${BOARD_RESOURCES})
    if(EXISTS ${BOARD_RESOURCE_BASE}/${resource})
      list(APPEND resources ${BOARD_RESOURCE_BASE}/${resource})
    endif()
  endforeach()
  # Stored as they are: unpacking a compressed resource at start-up costs more than the few
  # kilobytes it saves (a decompressor's code and its working memory).
  qt_add_resources(${BOARD_LIBRARY} ${BOARD_LIBRARY}_pictures PREFIX / BASE ${BOARD_RESOURCE_BASE}
    OPTIONS --no-compress FILES ${resources})
  get_filename_component(description ${BOARD_DESCRIPTION} ABSOLUTE)
  set_source_files_properties(${description} PROPERTIES QT_RESOURCE_ALIAS board.desc)
  qt_add_resources(${BOARD_LIBRARY} ${BOARD_LIBRARY}_description PREFIX / OPTIONS --no-compress
    FILES ${description})

  get_filename_component(description_dir ${description} DIRECTORY)
  file(GLOB catalogues CONFIGURE_DEPENDS ${description_dir}/translations/board_*.ts)
  if(catalogues)
    find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
    set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/${BOARD_LIBRARY}_i18n)
    set_source_files_properties(${catalogues} PROPERTIES OUTPUT_LOCATION ${qm_dir})
    qt_add_lrelease(${BOARD_LIBRARY} TS_FILES ${catalogues} QM_FILES_OUTPUT_VARIABLE qm_files)
    qt_add_resources(${BOARD_LIBRARY} ${BOARD_LIBRARY}_translations PREFIX /i18n BASE ${qm_dir}
      OPTIONS --no-compress FILES ${qm_files})
  endif()

  qt_add_executable(${program} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${program} PRIVATE ${BOARD_LIBRARY})
  target_compile_definitions(${program} PRIVATE SETUP_APP_ID="${BOARD_APP_ID}"
    SETUP_VERSION="${SETUP_PACKAGE_VERSION}")

  # The checker's main comes with the kit (SETUP_KIT_CHECKER_MAIN), not from the calling
  # project.
  qt_add_executable(${BOARD_CHECKER} ${SETUP_KIT_CHECKER_MAIN})
  target_link_libraries(${BOARD_CHECKER} PRIVATE ${BOARD_LIBRARY})
  target_compile_definitions(${BOARD_CHECKER} PRIVATE SETUP_BOARD_DESCRIPTION="${description}")
endfunction()
