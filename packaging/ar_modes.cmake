# Run by cpack once it has made the packages, before it copies them to the
# build folder: each member of a .deb (debian-binary, control.tar.gz,
# data.tar.gz) is written to disk by cpack under its umask and goes into the
# ar archive with that file's mode; here every member's mode becomes
# rw-r--r--, as dpkg-deb writes it, so that the umask changes no byte.  The
# header of a member is 60 bytes of text: its name (16), time (12), owner
# (6), group (6), mode in octal (8), size (10) and "`\n"; the member's data
# follow, padded to an even length.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(WRITE "${deb}.mode" "100644  ")
  file(SIZE "${deb}" size)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  set(at 8)
  while(at LESS size)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    string(SUBSTRING "${header}" 58 2 end)
    if(NOT length MATCHES "^[0-9]+$" OR NOT end STREQUAL "`\n")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${at}")
    endif()
    if(NOT mode STREQUAL "100644  ")
      math(EXPR field "${at} + 40")
      execute_process(COMMAND dd "if=${deb}.mode" "of=${deb}" bs=1 seek=${field} count=8
                              conv=notrunc status=none RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dd could not set the mode of a member of ${deb}")
      endif()
    endif()
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
  file(REMOVE "${deb}.mode")
endforeach()
