# Runs one play script through the game binary on a fresh data folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(expected 0)
if(first MATCHES "^# expect-exit ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
endif()
execute_process(
    COMMAND ${BINARY} --headless --data-dir ${WORK}/data --assets-dir ${ASSETS}
            --clock 2026-03-01T10:00:00Z --seed 7 --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL expected)
    message(FATAL_ERROR "${SCRIPT} ended with status ${status}, expected ${expected}")
endif()
