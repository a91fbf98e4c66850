# velnor_install_folders(FOLDER...): makes each folder an install fills (a
# full path, DESTDIR and the prefix in it) and each folder above it that is
# not there yet, rwxr-xr-x whatever the umask: mkdir follows the umask, and
# cmake --install under umask 077 would make them rwx------, so that no
# other user could read the page or import the module.  Folders already
# there are left as they are.  Run by install(CODE) before the files go in.
function(velnor_install_folders)
  foreach(folder IN LISTS ARGN)
    string(REPLACE "/" ";" parts "${folder}")
    set(path "")
    foreach(part IN LISTS parts)
      if(part STREQUAL "")
        continue()
      endif()
      string(APPEND path "/${part}")
      if(NOT IS_DIRECTORY "${path}")
        file(MAKE_DIRECTORY "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
             WORLD_EXECUTE)
      endif()
    endforeach()
  endforeach()
endfunction()
