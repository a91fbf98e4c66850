# Run by cmake --install (man/CMakeLists.txt): each manual page of
# VELNOR_PAGES, its page path VELNOR_BUILT_PAGE made VELNOR_INSTALLED_PAGE,
# the install's, compressed as the build compresses it (gzip -9n, no name
# or time stamp) in VELNOR_STAGE and installed into VELNOR_MANDIR.
file(MAKE_DIRECTORY "${VELNOR_STAGE}")
foreach(page IN LISTS VELNOR_PAGES)
  get_filename_component(name "${page}" NAME)
  file(READ "${page}" text)
  string(REPLACE "${VELNOR_BUILT_PAGE}" "${VELNOR_INSTALLED_PAGE}" text "${text}")
  file(WRITE "${VELNOR_STAGE}/${name}" "${text}")
  execute_process(COMMAND "${VELNOR_GZIP}" -9nf "${VELNOR_STAGE}/${name}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${VELNOR_STAGE}/${name}")
  endif()
  file(INSTALL DESTINATION "${VELNOR_MANDIR}" TYPE FILE FILES "${VELNOR_STAGE}/${name}.gz")
endforeach()
