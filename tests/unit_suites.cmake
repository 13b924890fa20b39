# Writes one CTest test per suite of the unit test binary, so the cases of a
# suite share one process and pay start-up once. Run after every build of
# the binary (cmake -P), like gtest_discover_tests, whose one process per
# case cost more in start-ups than the cases themselves.
#
#   cmake -D TEST_BINARY=... -D WORKING_DIR=... -D TEST_FILE=... -P unit_suites.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${TEST_BINARY} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# Suites start in the first column ("LoopTest."), their cases are indented.
string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
set(count 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
        set(suite ${CMAKE_MATCH_1})
        string(APPEND tests
            "add_test([==[unit_${suite}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[unit_${suite}]==] PROPERTIES\n"
            "    WORKING_DIRECTORY [==[${WORKING_DIR}]==] LABELS unit TIMEOUT 600\n"
            "    ENVIRONMENT [==[SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0]==])\n")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${TEST_BINARY} lists no test suites:\n${listing}")
endif()
file(WRITE ${TEST_FILE} "${tests}")
