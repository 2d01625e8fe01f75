# Runs one play script through the game binary on a fresh data folder. Header lines at the
# top of the script: "# expect-exit N" (the status it must end with), "# args: ..." (more
# options for the binary, e.g. "# args: --demo"), "# db: SQL" (run on the seeded saved game
# before the start, in order) and "# db-expect: SQL => VALUE" (after the run, the first value
# SQL reads must be VALUE). Each SQL is one statement without a semicolon.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(STRINGS ${SCRIPT} header LIMIT_COUNT 20)
set(expected 0)
set(extra_args "")
set(db_before "")
set(db_after "")
foreach(line IN LISTS header)
    if(line MATCHES "^# expect-exit ([0-9]+)")
        set(expected ${CMAKE_MATCH_1})
    elseif(line MATCHES "^# args: (.*)$")
        separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# db: (.*)$")
        list(APPEND db_before "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# db-expect: (.*)$")
        list(APPEND db_after "${CMAKE_MATCH_1}")
    endif()
endforeach()
foreach(sql IN LISTS db_before)
    execute_process(COMMAND ${DB_FIXTURE} ${WORK}/data exec "${sql}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${SCRIPT}: the saved game could not be prepared with: ${sql}")
    endif()
endforeach()
# The locale is pinned: number texts follow the player's region.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${BINARY} --headless --data-dir ${WORK}/data --assets-dir ${ASSETS}
            --clock 2026-03-01T10:00:00Z --seed 7 ${extra_args} --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL expected)
    message(FATAL_ERROR "${SCRIPT} ended with status ${status}, expected ${expected}")
endif()
foreach(check IN LISTS db_after)
    if(NOT check MATCHES "^(.*) => (.*)$")
        message(FATAL_ERROR "${SCRIPT}: a db-expect line needs \"SQL => VALUE\": ${check}")
    endif()
    set(sql "${CMAKE_MATCH_1}")
    set(want "${CMAKE_MATCH_2}")
    execute_process(COMMAND ${DB_FIXTURE} ${WORK}/data query "${sql}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT got STREQUAL want)
        message(FATAL_ERROR "${SCRIPT}: ${sql} read \"${got}\", expected \"${want}\"")
    endif()
endforeach()
