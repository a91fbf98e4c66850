# velnor_check_epoch(): stops, saying why, when SOURCE_DATE_EPOCH is set but is
# not a whole number of seconds since 1970 (at most the end of the year 9999,
# as compilers take it): a time stamp the reproducible-builds convention
# cannot read is a fault of the build's setting, not a cue to use the clock.
# Included at configure and by cpack (source_date.cmake).
function(velnor_check_epoch)
  if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  string(REGEX REPLACE "^0+([0-9])" "\\1" seconds "${epoch}")
  string(LENGTH "${seconds}" digits)
  if(NOT epoch MATCHES "^[0-9]+$" OR digits GREATER 12 OR seconds GREATER 253402300799)
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${epoch}\", not a whole number of seconds since 1970-01-01 "
                        "(at most 253402300799): set it to one, or unset it")
  endif()
endfunction()
