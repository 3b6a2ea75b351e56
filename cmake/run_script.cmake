# Plays one runner script from an empty store directory; fails when the game exits non-zero.
file(REMOVE_RECURSE "${STORE}")
execute_process(COMMAND "${GAME}" --headless --script "${SCRIPT}" --store-dir "${STORE}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${SCRIPT} ended with status ${rc}")
endif()
