# cmake -DTABLE=velnor-table -DIN=__init__.pyi.in -DOUT=__init__.pyi -P stub.cmake:
# the package's type stubs made from their template, @VELNOR_COLUMN_NAMES@
# the names of the columns in order, one a line, as velnor-table
# --list-columns gives them (the first word of each of its lines).
execute_process(COMMAND ${TABLE} --list-columns OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TABLE} --list-columns failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${listed}")
set(VELNOR_COLUMN_NAMES "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([a-z0-9_]+) ")
    string(APPEND VELNOR_COLUMN_NAMES "\n    \"${CMAKE_MATCH_1}\",")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${TABLE} --list-columns: not a column's line: ${line}")
  endif()
endforeach()
if(VELNOR_COLUMN_NAMES STREQUAL "")
  message(FATAL_ERROR "${TABLE} --list-columns listed no column")
endif()
string(APPEND VELNOR_COLUMN_NAMES "\n")
configure_file(${IN} ${OUT} @ONLY)
