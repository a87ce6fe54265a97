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
