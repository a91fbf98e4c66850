# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): the
# time stamps in the package are SOURCE_DATE_EPOCH's, so that one commit
# gives the same bytes in any folder, at any path, at any time.  A
# SOURCE_DATE_EPOCH already set is kept; else, in a git checkout of the
# sources, it is the last commit's time; else (the sources of a release
# tarball, say) the day of the newest version in NEWS.md.  One set but not
# a whole number of seconds stops cpack (epoch.cmake).
include("${CPACK_VELNOR_SOURCE_DIR}/packaging/epoch.cmake")
velnor_check_epoch()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(velnor_epoch "")
  set(velnor_source "the newest version's day in NEWS.md")
  if(CPACK_VELNOR_GIT)
    # The sources must be the checkout's top, not a folder within another
    # project's checkout.
    execute_process(COMMAND "${CPACK_VELNOR_GIT}" -C "${CPACK_VELNOR_SOURCE_DIR}" rev-parse --show-toplevel
      OUTPUT_VARIABLE velnor_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE velnor_status)
    file(REAL_PATH "${CPACK_VELNOR_SOURCE_DIR}" velnor_sources)
    if(velnor_status EQUAL 0 AND velnor_top STREQUAL velnor_sources)
      execute_process(COMMAND "${CPACK_VELNOR_GIT}" -C "${CPACK_VELNOR_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE velnor_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE velnor_status)
      set(velnor_source "the last commit's time")
      if(NOT velnor_status EQUAL 0 OR NOT velnor_epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "git log found no last commit in ${CPACK_VELNOR_SOURCE_DIR}")
      endif()
    endif()
  endif()
  if(NOT velnor_epoch)
    set(velnor_epoch "${CPACK_VELNOR_RELEASE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${velnor_epoch}")
  message(STATUS "SOURCE_DATE_EPOCH=${velnor_epoch}, ${velnor_source}")
endif()
