# Runs one play script through the game binary on a fresh data folder. Header lines at the
# top of the script: "# expect-exit N" (the status it must end with) and "# args: ..." (more
# options for the binary, e.g. "# args: --demo").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(expected 0)
set(extra_args "")
foreach(line IN LISTS header)
    if(line MATCHES "^# expect-exit ([0-9]+)")
        set(expected ${CMAKE_MATCH_1})
    elseif(line MATCHES "^# args: (.*)$")
        separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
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
