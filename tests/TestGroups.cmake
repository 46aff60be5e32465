# Run after a test program is linked (cmake -P): lists its tests and writes the
# ctest entries that run them, into OUT.
#
# A process boots the engine, loads the test disc and builds the fixtures a
# test program shares once, so a test's own work is often the smaller part of
# its process. The tests of one suite therefore run in one process (an entry
# named "Suite.*"), except the whole-game runs: each of those, a test whose
# full name matches one of the ALONE regular expressions, runs in a process of
# its own (an entry named "Suite.Test"), so that the long runs go side by side
# and a pass can leave one out by name (ctest -E). MODE "test" gives every test
# a process of its own (for programs that test the start of a process itself);
# MODE "program" runs the whole program as one entry named after it.
#
# Given: EXE, and CONFIG, a file that sets PROGRAM (the program's name), OUT,
# MODE (suite, test or program), ALONE (a list of regular expressions),
# TIMEOUT, WORKDIR and SERIAL (ON for programs that must run with nothing else
# beside them), and COSTS, a file of the entries' seconds in a run of this
# kind of build ("seconds name" lines).
#
# ctest starts the entries of greatest COST first. Given each entry's seconds
# as measured, the long ones start first and the short ones fill the cores at
# the end; an entry the file does not know (a new test) is guessed at: a
# whole-game run as longer than any, a suite as one unit a test.
cmake_minimum_required(VERSION 3.24)
include("${CONFIG}")

if(COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" cost_lines)
  foreach(line IN LISTS cost_lines)
    if(line MATCHES "^([0-9.]+) (.+)$")
      string(MD5 key "${CMAKE_MATCH_2}")
      set(cost_of_${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_err RESULT_VARIABLE listed TIMEOUT 120)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${listed}):\n${listing}${listing_err}")
endif()

# The listing: "Suite." lines, each followed by its "  Test" lines; either may
# end with a comment ("  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^  ([^ ]+)$")
    if(suite STREQUAL "")
      continue()
    endif()
    list(APPEND tests_of_${suite_key} "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" suite_key)
    list(APPEND suites "${suite}")
    set(name_of_${suite_key} "${suite}")
    set(tests_of_${suite_key})
  endif()
endforeach()

set(script "")
set(common "WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT ${TIMEOUT}")
if(SERIAL)
  string(APPEND common " RUN_SERIAL TRUE")
endif()

# entry(NAME FILTER COST SKIPPABLE)
macro(entry name filter cost skippable)
  string(APPEND script "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n")
  string(MD5 key "${name}")
  if(DEFINED cost_of_${key})
    set(props "${common} COST ${cost_of_${key}}")
  else()
    set(props "${common} COST ${cost}")
  endif()
  # One test's process reports a skip as the test's result; a process of many
  # passes when none of them fails.
  if(${skippable})
    string(APPEND props " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES ${props})\n")
endmacro()

if(MODE STREQUAL "program")
  entry("${PROGRAM}" "*" 100 FALSE)
else()
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" suite_key)
    set(grouped)
    foreach(test IN LISTS tests_of_${suite_key})
      set(full "${suite}.${test}")
      set(alone FALSE)
      if(MODE STREQUAL "test")
        set(alone TRUE)
      else()
        foreach(re IN LISTS ALONE)
          if(full MATCHES "${re}")
            set(alone TRUE)
          endif()
        endforeach()
      endif()
      if(alone)
        entry("${full}" "${full}" 1000 TRUE)
        list(APPEND apart "${full}")
      else()
        list(APPEND grouped "${full}")
      endif()
    endforeach()
    list(LENGTH grouped n)
    if(n GREATER 0)
      list(LENGTH tests_of_${suite_key} all)
      if(n EQUAL all)
        set(filter "${suite}.*")
      else()
        list(JOIN grouped ":" filter)
      endif()
      if(n EQUAL 1)
        entry("${grouped}" "${filter}" 1 TRUE)
      else()
        entry("${suite}.*" "${filter}" ${n} FALSE)
      endif()
    endif()
  endforeach()
endif()

file(WRITE "${OUT}" "${script}")
