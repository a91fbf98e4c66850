# cmake -D MANIFEST=FILE -P cmake/uninstall.cmake (the target uninstall):
# takes away what the last `cmake --install` of this build folder made, as
# its install_manifest.txt lists it (under DESTDIR, when the install had one
# and it is given again): every file and link, the byte-code python3
# compiled beside the module's files, and then each folder of velnor's own
# (share/velnor, share/doc/velnor and what is in it, the module's velnor and
# velnor-VERSION.dist-info) left empty.  Folders that are not velnor's (bin,
# share/man/man1...) stay, as other programs share them.
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} is not there: nothing was installed from this build folder")
endif()
file(STRINGS "${MANIFEST}" velnor_files)
list(TRANSFORM velnor_files PREPEND "$ENV{DESTDIR}")
# The folder all of them are in, the install's prefix: velnor's folders are
# those below it named velnor..., and what is in them.
list(GET velnor_files 0 velnor_top)
get_filename_component(velnor_top "${velnor_top}" DIRECTORY)
foreach(file IN LISTS velnor_files)
  string(FIND "${file}" "${velnor_top}/" at)
  while(NOT at EQUAL 0 AND NOT velnor_top STREQUAL "/")
    get_filename_component(velnor_top "${velnor_top}" DIRECTORY)
    string(FIND "${file}" "${velnor_top}/" at)
  endwhile()
endforeach()
string(REGEX REPLACE "/$" "" velnor_top "${velnor_top}")
set(velnor_folders "")
set(velnor_removed 0)
foreach(file IN LISTS velnor_files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    file(REMOVE "${file}")
    math(EXPR velnor_removed "${velnor_removed} + 1")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  # What python3 compiled of a module's file, in __pycache__ beside it.
  if(file MATCHES "/([^/]+)\\.py$")
    file(GLOB compiled "${folder}/__pycache__/${CMAKE_MATCH_1}.*.pyc")
    if(compiled)
      file(REMOVE ${compiled})
    endif()
    list(APPEND velnor_folders "${folder}/__pycache__")
  endif()
  list(APPEND velnor_folders "${folder}")
endforeach()
# The deepest first, so that a folder's own emptied folders go before it.
list(REMOVE_DUPLICATES velnor_folders)
list(SORT velnor_folders ORDER DESCENDING)
foreach(folder IN LISTS velnor_folders)
  string(LENGTH "${velnor_top}" length)
  while(IS_DIRECTORY "${folder}")
    string(SUBSTRING "${folder}" ${length} -1 below)
    if(NOT below MATCHES "/(python3-)?velnor[^/]*(/|$)")
      break()
    endif()
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
message(STATUS "Uninstalled: ${velnor_removed} files of ${MANIFEST}")
