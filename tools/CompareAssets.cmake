# Runs the asset generator TOOL into OUT_DIR and compares the files it wrote with those in
# ASSETS_DIR byte for byte: FILES, by default the photograph and the polarity symbol.
if(NOT DEFINED FILES)
  set(FILES board.jpg polarity.bmp)
endif()
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${TOOL}" "${OUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${result}")
endif()
foreach(name ${FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    "${OUT_DIR}/${name}" "${ASSETS_DIR}/${name}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name}: regenerated file differs from ${ASSETS_DIR}/${name}")
  endif()
  message(STATUS "${name}: identical")
endforeach()
