# velnor_gzipped(TEMPLATE OUTPUT): configures TEMPLATE (its @VARIABLES@, such
# as @PROJECT_VERSION@) into OUTPUT in the current build folder, and makes
# OUTPUT.gz from it as Debian wants such files: gzip -9, with no name or
# time stamp inside, so that the same sources give the same bytes.  Add
# OUTPUT.gz to a target to have it built.
find_program(VELNOR_GZIP gzip REQUIRED)
function(velnor_gzipped template output)
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/${output} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${output}.gz
    COMMAND ${VELNOR_GZIP} -9nkf ${output}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${output}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()
