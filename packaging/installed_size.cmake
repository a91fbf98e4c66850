# Run by cpack once it has made the packages (before ar_modes.cmake): each
# package's Installed-Size by dpkg's rule, as dpkg-gencontrol counts it, in
# KiB: a file or a link, its size rounded up (a link's, that of the path it
# holds), and any other entry, a folder, 1.  CPack follows the links, and
# counts the page twice (share/doc/velnor/velnor.html leads to it).  The
# control member is written again with that field, and the package with it,
# the other members as they were.  A member's header is 60 bytes of text:
# its name (16), time (12), owner (6), group (6), mode (8), size (10) and
# "`\n"; its data follow, padded to an even length.
find_program(velnor_tar NAMES tar REQUIRED)
find_program(velnor_gzip NAMES gzip REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(work "${deb}.members")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/control")
  file(SIZE "${deb}" size)
  set(at 8)
  set(members "")
  while(at LESS size)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 0 16 name)
    string(STRIP "${name}" name)
    string(REGEX REPLACE "/$" "" name "${name}")
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    math(EXPR from "${at} + 60")
    execute_process(COMMAND dd "if=${deb}" "of=${work}/${name}" bs=65536 iflag=skip_bytes,count_bytes skip=${from}
                            count=${length} status=none RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dd could not read the member ${name} of ${deb}")
    endif()
    string(SUBSTRING "${header}" 0 48 "head_${name}")
    list(APPEND members "${name}")
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
  list(FILTER members INCLUDE REGEX "^(debian-binary|control\\.tar\\.gz|data\\.tar\\..*)$")
  list(GET members 2 data)
  # dpkg's count, from the data member's entries.
  execute_process(COMMAND "${velnor_tar}" -tvf "${work}/${data}" --numeric-owner
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tar could not list ${data} of ${deb}")
  endif()
  string(REGEX MATCHALL "[^\n]+" entries "${listing}")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^-[^ ]+ +[^ ]+ +([0-9]+) ")
      math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
    elseif(entry MATCHES "^l.* -> (.*)$")
      string(LENGTH "${CMAKE_MATCH_1}" length)
      math(EXPR kib "${kib} + (${length} + 1023) / 1024")
    else()
      math(EXPR kib "${kib} + 1")
    endif()
  endforeach()
  # The control member again, its entries in their order, with their modes
  # and time, whatever the umask.
  execute_process(COMMAND "${velnor_tar}" -xzf "${work}/control.tar.gz" -C "${work}/control" RESULT_VARIABLE status)
  execute_process(COMMAND "${velnor_tar}" -tzf "${work}/control.tar.gz" OUTPUT_VARIABLE names
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" names "${names}")
  file(READ "${work}/control/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE "${work}/control/control" "${control}")
  execute_process(
    COMMAND "${velnor_tar}" -cf "${work}/control.tar" -C "${work}/control" --format=gnu --owner=0 --group=0
            --numeric-owner --mode=u=rwX,go=rX "--mtime=@$ENV{SOURCE_DATE_EPOCH}" --no-recursion ${names}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tar could not write the control member of ${deb} again")
  endif()
  execute_process(COMMAND "${velnor_gzip}" -9nf "${work}/control.tar" RESULT_VARIABLE status)
  # The package again: the members' headers with the new size.
  set(parts "")
  file(WRITE "${work}/magic" "!<arch>\n")
  list(APPEND parts "${work}/magic")
  foreach(name IN LISTS members)
    file(SIZE "${work}/${name}" length)
    string(LENGTH "${length}" digits)
    math(EXPR blanks "10 - ${digits}")
    string(REPEAT " " ${blanks} padding)
    file(WRITE "${work}/${name}.header" "${head_${name}}${length}${padding}`\n")
    list(APPEND parts "${work}/${name}.header" "${work}/${name}")
    math(EXPR odd "${length} % 2")
    if(odd)
      file(WRITE "${work}/${name}.pad" "\n")
      list(APPEND parts "${work}/${name}.pad")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat ${parts} OUTPUT_FILE "${deb}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the package ${deb} could not be written again")
  endif()
  file(REMOVE_RECURSE "${work}")
endforeach()
