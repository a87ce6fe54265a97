# Warnings for the project's own targets; third-party headers come in as SYSTEM. A switch over
# an enumeration that leaves out one of its values is always an error: the kinds of data and
# the quantities are switched over without a default, so that a new one is named by the
# compiler wherever it needs a case. QELVAR_WERROR makes every warning an error (CI).
function(qelvar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion
                         -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast -Werror=switch)
  if(QELVAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC 12 with the sanitizers reports the std::function inside <regex> as maybe used
# uninitialized: a false positive in the library's own code, inlined into each use. In such
# builds the sources of `target` that include <regex> leave out that one warning.
function(qelvar_quiet_regex_sources target)
  if(NOT (QELVAR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"))
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} regex_include REGEX "^#include <regex>")
      if(regex_include)
        set_property(SOURCE ${path} APPEND PROPERTY COMPILE_OPTIONS -Wno-maybe-uninitialized)
      endif()
    endif()
  endforeach()
endfunction()

# GCC 12 at -O3 (Release) takes the copy inside std::string's operator+ of a literal and a
# string, or a short literal's assignment, for one between overlapping buffers: its string
# library's known false -Wrestrict, with sizes of exabytes at negative offsets. The sources
# given, where it fires, leave that one warning out with GCC 12.
function(qelvar_quiet_string_restrict)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-restrict)
  endif()
endfunction()
