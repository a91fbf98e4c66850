# The README as the package carries it:
#   cmake -D README=FILE -D OUTPUT=FILE -D SHIPPED=PATH;... -P readme.cmake
# Every link to a file of the sources ([TEXT](PATH)) stays where the package
# holds PATH beside the README (SHIPPED: the figures it shows), and is its
# TEXT alone where it does not (HACKING.md, LICENSE...), so that nothing in
# the installed README points at a file that is not there; an image the
# package lacks is left out.  Links to the web and within the page stay.
cmake_minimum_required(VERSION 3.20)
file(READ "${README}" text)
# A semicolon would split CMake's lists: a control character stands for it.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REGEX MATCHALL "!?\\[[^]\n]*\\]\\([^)\n]*\\)" links "${text}")
list(REMOVE_DUPLICATES links)
foreach(link IN LISTS links)
  string(REGEX MATCH "^(!?)\\[([^]]*)\\]\\(([^)]*)\\)$" _ "${link}")
  set(image "${CMAKE_MATCH_1}")
  set(words "${CMAKE_MATCH_2}")
  set(path "${CMAKE_MATCH_3}")
  if(path MATCHES "^([a-z]+:|#)" OR path IN_LIST SHIPPED)
    continue()
  endif()
  if(image)
    set(words "")
  endif()
  string(REPLACE "${link}" "${words}" text "${text}")
endforeach()
string(REPLACE "${semicolon}" ";" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
