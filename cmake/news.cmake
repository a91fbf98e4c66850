# NEWS.md is the one home of the release notes: each version under a
# heading "## VERSION (YYYY-MM-DD)", newest first, its notes as "- " items
# (continued by lines indented two spaces), no line over 76 characters.
# Read once, at configure:
#   VELNOR_RELEASE_DATE   the newest version's day, YYYY-MM-DD; that version
#                         must be project()'s
#   VELNOR_RELEASE_MONTH  its month and year, "December 2026", for the man pages
#   VELNOR_RELEASE_EPOCH  its midnight, UTC, in seconds since 1970: the time
#                         stamps of a package made outside a git checkout
#   velnor_debian_changelog(OUT MAINTAINER): the notes as Debian's changelog.
# Its test runs it alone: `cmake -D PROJECT_SOURCE_DIR=DIR -D
# PROJECT_VERSION=V -D VELNOR_CHANGELOG_FILE=FILE -P cmake/news.cmake` reads
# DIR/NEWS.md, writes the changelog to FILE and prints the three values.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
else()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md)
endif()
set(VELNOR_NEWS ${PROJECT_SOURCE_DIR}/NEWS.md)

# velnor_days(OUT YEAR MONTH DAY): the days from 1970-01-01 to that date in
# the proleptic Gregorian calendar (Howard Hinnant's days_from_civil).
function(velnor_days out year month day)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR yoe "${year} - ${era} * 400")
  math(EXPR doy "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# The versions in order, each with its date and notes.  A semicolon in the
# notes would split CMake's lists: it is kept as a control character until
# the text is written out.
string(ASCII 1 velnor_semicolon)
file(READ ${VELNOR_NEWS} velnor_news)
string(REPLACE ";" "${velnor_semicolon}" velnor_news "${velnor_news}")
string(REGEX MATCHALL "\n## [^\n]*" velnor_news_headings "\n${velnor_news}")
if(NOT velnor_news_headings)
  message(FATAL_ERROR "NEWS.md: no version heading \"## VERSION (YYYY-MM-DD)\"")
endif()
set(velnor_news_versions)
set(velnor_news_previous)
foreach(heading IN LISTS velnor_news_headings)
  if(NOT heading MATCHES "^\n## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9])-([01][0-9])-([0-3][0-9])\\)$")
    string(STRIP "${heading}" heading)
    message(FATAL_ERROR "NEWS.md: \"${heading}\" is not \"## VERSION (YYYY-MM-DD)\"")
  endif()
  set(version ${CMAKE_MATCH_1})
  if(velnor_news_previous AND NOT version VERSION_LESS velnor_news_previous)
    message(FATAL_ERROR "NEWS.md: ${version} comes after ${velnor_news_previous}, newest first")
  endif()
  set(velnor_news_previous ${version})
  list(APPEND velnor_news_versions ${version})
  set(velnor_news_date_${version} "${CMAKE_MATCH_3}-${CMAKE_MATCH_4}-${CMAKE_MATCH_5}")
  # The notes: from the end of this heading to the next one.
  string(FIND "${velnor_news}" "${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "NEWS.md: no notes under ${version}")
  endif()
  string(LENGTH "${heading}\n" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${velnor_news}" ${start} -1 rest)
  string(FIND "${rest}" "\n## " end)
  string(SUBSTRING "${rest}" 0 ${end} notes)
  string(STRIP "${notes}" notes)
  string(REGEX MATCHALL "[^\n]+" lines "${notes}")
  if(NOT lines)
    message(FATAL_ERROR "NEWS.md: no notes under ${version}")
  endif()
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" length)
    if(NOT line MATCHES "^(- |  )[^ ]" OR length GREATER 76)
      string(REPLACE "${velnor_semicolon}" ";" line "${line}")
      message(FATAL_ERROR "NEWS.md, ${version}: \"${line}\" is not an item (\"- \" or two spaces, "
                          "then text) of at most 76 characters")
    endif()
  endforeach()
  set(velnor_news_notes_${version} "${notes}")
endforeach()

list(GET velnor_news_versions 0 velnor_news_newest)
if(NOT velnor_news_newest VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md: the newest version is ${velnor_news_newest}, but project() says "
                      "${PROJECT_VERSION}: write what ${PROJECT_VERSION} brings at the top of NEWS.md")
endif()
set(VELNOR_RELEASE_DATE ${velnor_news_date_${velnor_news_newest}})
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${VELNOR_RELEASE_DATE}")
# (1MM - 100: the month without its leading zero.)
math(EXPR velnor_month "1${CMAKE_MATCH_2} - 100")
math(EXPR velnor_day "1${CMAKE_MATCH_3} - 100")
velnor_days(velnor_days_since_1970 ${CMAKE_MATCH_1} ${velnor_month} ${velnor_day})
math(EXPR VELNOR_RELEASE_EPOCH "${velnor_days_since_1970} * 86400")
math(EXPR velnor_month_index "${velnor_month} - 1")
set(velnor_month_names January February March April May June July August September October November December)
list(GET velnor_month_names ${velnor_month_index} velnor_month_name)
set(VELNOR_RELEASE_MONTH "${velnor_month_name} ${CMAKE_MATCH_1}")

# velnor_debian_changelog(OUT MAINTAINER): an entry for each version, as
# dpkg writes them: the items as "  * ", the date as RFC 5322 gives it.
function(velnor_debian_changelog out maintainer)
  set(text "")
  foreach(version IN LISTS velnor_news_versions)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${velnor_news_date_${version}}")
    set(year ${CMAKE_MATCH_1})
    set(day ${CMAKE_MATCH_3})
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day_number "1${day} - 100")
    velnor_days(days ${year} ${month} ${day_number})
    math(EXPR weekday "(${days} + 4) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${weekday} weekday)
    math(EXPR month "${month} - 1")
    set(names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET names ${month} month)
    set(notes "\n${velnor_news_notes_${version}}")
    string(REPLACE "\n  " "\n    " notes "${notes}")
    string(REPLACE "\n- " "\n  * " notes "${notes}")
    string(APPEND text "velnor (${version}) unstable; urgency=medium\n${notes}\n\n"
           " -- ${maintainer}  ${weekday}, ${day} ${month} ${year} 00:00:00 +0000\n\n")
  endforeach()
  string(STRIP "${text}" text)
  string(REPLACE "${velnor_semicolon}" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VELNOR_CHANGELOG_FILE)
  velnor_debian_changelog(velnor_changelog "velnor maintainers <maintainers@example.org>")
  file(WRITE "${VELNOR_CHANGELOG_FILE}" "${velnor_changelog}\n")
  foreach(name IN ITEMS VELNOR_RELEASE_DATE VELNOR_RELEASE_MONTH VELNOR_RELEASE_EPOCH)
    message(STATUS "${name}=${${name}}")
  endforeach()
endif()
