# The cases of a test program, and the CTest tests that run them: a process for the whole
# program rather than one per case (a process start costs more than most cases).
# After each link (cmake -D VANDREL_LIST_CASES=ON -D EXE=... -D WORKDIR=... -D CASES_FILE=... -P this):
#   lists the program's cases in CASES_FILE, one a line: "Suite.Name<tab>shown name",
#   where the shown name gives a value parameter's printed value ("Suite.Name/tablet").
# From CTest (included with NAME, EXE, WORKDIR, LABELS, ENV, EMULATOR, THREADED_CASES,
# SHARDS and CASES_FILE set): adds the tests. With THREADED_CASES, the cases whose shown
# name matches run as "<NAME>.threaded" (label "threaded", for the ThreadSanitizer run)
# and the others as "<NAME>": each case in exactly one test.

if(VANDREL_LIST_CASES)
  execute_process(COMMAND ${EXE} --gtest_list_tests
    WORKING_DIRECTORY ${WORKDIR}
    TIMEOUT 60
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${output}${errors}")
  endif()
  # Square brackets and semicolons would split CMake lists: stand-ins while parsing.
  string(REPLACE "[" "<osb>" output "${output}")
  string(REPLACE "]" "<csb>" output "${output}")
  string(REPLACE ";" "<sc>" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(text "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "gtest_main\\.cc")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
      continue()
    endif()
    string(STRIP "${line}" entry)
    # Disabled cases are tools a person runs by name (the storm's replay and soak): no run has them.
    if(entry MATCHES "^DISABLED_")
      continue()
    endif()
    string(REGEX REPLACE " +#.*" "" test "${entry}")
    set(shown "${test}")
    if(entry MATCHES "#")
      string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" shown "${entry}")
    endif()
    string(APPEND text "${suite}.${test}\t${suite}.${shown}\n")
  endforeach()
  if(text STREQUAL "")
    message(FATAL_ERROR "${EXE} lists no test case")
  endif()
  file(WRITE ${CASES_FILE}.new "${text}")
  file(RENAME ${CASES_FILE}.new ${CASES_FILE})
  return()
endif()

if(NOT EXISTS "${CASES_FILE}")
  add_test(${NAME}_NOT_BUILT ${NAME}_NOT_BUILT)
  return()
endif()

file(STRINGS "${CASES_FILE}" vandrel_lines ENCODING UTF-8)
set(vandrel_threaded "")
set(vandrel_others "")
foreach(vandrel_line IN LISTS vandrel_lines)
  string(REGEX MATCH "^[^\t]*" vandrel_case "${vandrel_line}")
  string(REGEX REPLACE "^[^\t]*\t" "" vandrel_shown "${vandrel_line}")
  if(THREADED_CASES AND vandrel_shown MATCHES "${THREADED_CASES}")
    list(APPEND vandrel_threaded "${vandrel_case}")
  else()
    list(APPEND vandrel_others "${vandrel_case}")
  endif()
endforeach()

# A program whose cases take long in all runs in SHARDS processes (gtest's own sharding,
# "<test>-<i>of<n>"), so that two cores share it; its shards start first (COST), so that
# no long shard is left to run alone at the end.
macro(vandrel_add_program_test test labels filter shards)
  set(vandrel_command ${EMULATOR} ${EXE})
  if(NOT "${filter}" STREQUAL "")
    string(REPLACE ";" ":" vandrel_filter "${filter}")
    list(APPEND vandrel_command "--gtest_filter=${vandrel_filter}")
  endif()
  if("${shards}" GREATER 1)
    math(EXPR vandrel_last "${shards} - 1")
    foreach(vandrel_index RANGE ${vandrel_last})
      math(EXPR vandrel_number "${vandrel_index} + 1")
      set(vandrel_test "${test}-${vandrel_number}of${shards}")
      set(vandrel_env ${ENV} GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${vandrel_index})
      add_test(${vandrel_test} ${vandrel_command})
      set_tests_properties(${vandrel_test} PROPERTIES WORKING_DIRECTORY "${WORKDIR}" LABELS "${labels}"
        ENVIRONMENT "${vandrel_env}" COST 1000)
    endforeach()
  else()
    add_test(${test} ${vandrel_command})
    set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY "${WORKDIR}" LABELS "${labels}")
    if(ENV)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${ENV}")
    endif()
  endif()
endmacro()

if(NOT THREADED_CASES)
  vandrel_add_program_test(${NAME} "${LABELS}" "" "${SHARDS}")
elseif(NOT vandrel_threaded)
  # A renamed case would leave the ThreadSanitizer run silently: a test that says so.
  add_test(${NAME}_THREADED_CASES_MATCH_NOTHING ${NAME}_THREADED_CASES_MATCH_NOTHING)
  vandrel_add_program_test(${NAME} "${LABELS}" "" "${SHARDS}")
else()
  vandrel_add_program_test(${NAME}.threaded "${LABELS};threaded" "${vandrel_threaded}" 1)
  if(vandrel_others)
    vandrel_add_program_test(${NAME} "${LABELS}" "-${vandrel_threaded}" "${SHARDS}")
  endif()
endif()
