# Renders one man page as man shows it in an 80-column terminal (MANWIDTH=80: a line length
# of 78) and fails on a line wider than 80 columns, or on a line of running text that starts
# with a blank (a break that the source did not ask for, as after a request-like line).
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rLL=78n -rHY=0 ${PAGE}
                OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "groff failed on ${PAGE}: ${errors}")
endif()
# Brackets, semicolons and backslashes would bend the split into lines; only the widths matter here.
string(REGEX REPLACE "[][;\\]" "." text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(number 0)
set(bad "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  string(LENGTH "${line}" width)
  if(width GREATER 80)
    string(APPEND bad "  line ${number}: ${width} columns: ${line}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${PAGE} is wider than 80 columns:\n${bad}")
endif()

# In the source: outside no-fill blocks, a text line that starts with a blank (after any font
# change) breaks the running text there.
file(STRINGS ${PAGE} source)
set(fill TRUE)
set(number 0)
foreach(line IN LISTS source)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^\\.(nf|EX)")
    set(fill FALSE)
  elseif(line MATCHES "^\\.(fi|EE)")
    set(fill TRUE)
  elseif(fill AND line MATCHES "^(\\\\f[BIRP])* ")
    string(APPEND bad "  line ${number} starts with a blank: ${line}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${PAGE} breaks running text:\n${bad}")
endif()
