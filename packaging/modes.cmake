# Run by cpack once it has installed the package's files into its staging
# folder, before it packs them: every folder rwxr-xr-x, every file rw-r--r--
# or, if executable, rwxr-xr-x, whatever the umask under which the sources
# were configured and built and the files installed (a umask of 077 would
# otherwise give folders only root can read).  chmod's X keeps the
# executable bits of the programs and of folders alone; the links are not
# followed.
execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "chmod could not set the modes of the files in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
