# Plays one runner script from an empty store directory; the game must exit with status EXPECT (0 unless set).
if(NOT DEFINED EXPECT)
    set(EXPECT 0)
endif()
file(REMOVE_RECURSE "${STORE}")
execute_process(COMMAND "${GAME}" --headless --script "${SCRIPT}" --store-dir "${STORE}" RESULT_VARIABLE rc)
if(NOT rc EQUAL EXPECT)
    message(FATAL_ERROR "script ${SCRIPT} ended with status ${rc}, expected ${EXPECT}")
endif()
