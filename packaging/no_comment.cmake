# Run by cpack once it has installed the package's files into its staging
# folder, before it packs them: takes the .comment section (the name and
# version of the compiler, which the programs do not need) out of every ELF
# file there, as Debian's own packaging does.  CPack's strip leaves it in.
file(GLOB_RECURSE velnor_staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS velnor_staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_VELNOR_OBJCOPY}" --remove-section=.comment "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not take .comment out of ${file}")
    endif()
  endif()
endforeach()
