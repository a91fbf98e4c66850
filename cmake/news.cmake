# NEWS.md is the one home of the release notes: each version under a
# heading "## VERSION (YYYY-MM-DD)", newest first, its notes as "- " items
# (continued by lines indented two spaces), no line over 76 characters.
# Between releases the newest is "## NEXT~dev (unreleased)", the notes of
# the release to come so far (none yet is allowed); a released version is
# never ~dev, nor a development one dated.
# Read once, at configure:
#   VELNOR_RELEASE_DATE   the newest version's day, YYYY-MM-DD; that version
#                         must be VELNOR_VERSION; a development version's
#                         day is the one after the release it follows, the
#                         first it could be released on, so that dpkg and
#                         lintian see its changelog entry after that one
#   VELNOR_RELEASE_MONTH  its month and year, "December 2026", for the man pages
#   VELNOR_RELEASE_EPOCH  its midnight, UTC, in seconds since 1970: the time
#                         stamps of a package made outside a git checkout
#   velnor_debian_changelog(OUT MAINTAINER): the notes as Debian's changelog.
# Its test runs it alone: `cmake -D PROJECT_SOURCE_DIR=DIR -D
# VELNOR_VERSION=V -D VELNOR_CHANGELOG_FILE=FILE -P cmake/news.cmake` reads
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
# (A version's variables are named with _dev for ~dev: ~ cannot be in a
# variable's name.)
foreach(heading IN LISTS velnor_news_headings)
  string(STRIP "${heading}" shown)
  if(heading MATCHES "^\n## ([0-9]+(\\.[0-9]+)*)~dev \\(unreleased\\)$")
    set(version "${CMAKE_MATCH_1}~dev")
    set(number ${CMAKE_MATCH_1})
    if(velnor_news_versions)
      message(FATAL_ERROR "NEWS.md: \"${shown}\" below another version: only the newest is unreleased")
    endif()
    set(date unreleased)
  elseif(heading MATCHES "^\n## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9])-([01][0-9])-([0-3][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    set(number ${CMAKE_MATCH_1})
    set(date "${CMAKE_MATCH_3}-${CMAKE_MATCH_4}-${CMAKE_MATCH_5}")
  else()
    message(FATAL_ERROR "NEWS.md: \"${shown}\" is not \"## VERSION (YYYY-MM-DD)\", "
                        "nor, between releases, \"## VERSION~dev (unreleased)\"")
  endif()
  if(velnor_news_previous AND NOT number VERSION_LESS velnor_news_previous)
    message(FATAL_ERROR "NEWS.md: ${version} comes after ${velnor_news_previous}, newest first")
  endif()
  set(velnor_news_previous ${number})
  list(APPEND velnor_news_versions ${version})
  string(REPLACE "~" "_" key "${version}")
  set(velnor_news_date_${key} ${date})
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
  if(NOT lines AND NOT version MATCHES "~dev$")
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
  set(velnor_news_notes_${key} "${notes}")
endforeach()

list(GET velnor_news_versions 0 velnor_news_newest)
if(NOT velnor_news_newest STREQUAL VELNOR_VERSION)
  message(FATAL_ERROR "NEWS.md: the newest version is ${velnor_news_newest}, but CMakeLists.txt says "
                      "${VELNOR_VERSION}: write what ${VELNOR_VERSION} brings at the top of NEWS.md")
endif()
# A development version's day: the one after the newest release's (or
# 1970-01-02, before any).
function(velnor_day_after out date)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  velnor_days(days ${CMAKE_MATCH_1} ${month} ${day})
  math(EXPR days "${days} + 1")
  # Howard Hinnant's civil_from_days.
  math(EXPR z "${days} + 719468")
  math(EXPR era "${z} / 146097")
  math(EXPR doe "${z} - ${era} * 146097")
  math(EXPR yoe "(${doe} - ${doe} / 1460 + ${doe} / 36524 - ${doe} / 146096) / 365")
  math(EXPR doy "${doe} - (365 * ${yoe} + ${yoe} / 4 - ${yoe} / 100)")
  math(EXPR mp "(5 * ${doy} + 2) / 153")
  math(EXPR d "${doy} - (153 * ${mp} + 2) / 5 + 1")
  if(mp LESS 10)
    math(EXPR m "${mp} + 3")
  else()
    math(EXPR m "${mp} - 9")
  endif()
  math(EXPR y "${yoe} + ${era} * 400")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} + 1")
  endif()
  math(EXPR m "100 + ${m}")
  math(EXPR d "100 + ${d}")
  string(SUBSTRING "${m}" 1 2 m)
  string(SUBSTRING "${d}" 1 2 d)
  set(${out} "${y}-${m}-${d}" PARENT_SCOPE)
endfunction()
string(REPLACE "~" "_" velnor_newest_key "${velnor_news_newest}")
if(velnor_news_date_${velnor_newest_key} STREQUAL "unreleased")
  list(LENGTH velnor_news_versions count)
  set(velnor_news_date_${velnor_newest_key} 1970-01-02)
  if(count GREATER 1)
    list(GET velnor_news_versions 1 released)
    velnor_day_after(velnor_news_date_${velnor_newest_key} ${velnor_news_date_${released}})
  endif()
endif()
set(VELNOR_RELEASE_DATE ${velnor_news_date_${velnor_newest_key}})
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
    string(REPLACE "~" "_" key "${version}")
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${velnor_news_date_${key}}")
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
    set(notes "\n${velnor_news_notes_${key}}")
    if(notes STREQUAL "\n")
      set(notes "\n- A development version, not released.")
    endif()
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
