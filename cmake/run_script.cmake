# Plays one runner script from an empty store directory; the game must exit with status EXPECT (0 unless set).
if(NOT DEFINED EXPECT)
    set(EXPECT 0)
endif()
# A script that needs levels of its own (one made to show a fault) plays the folder NAME.levels beside
# it as the swipe levels, with the rest of the game's data as shipped.
string(REGEX REPLACE "\\.hxs$" ".levels" levels "${SCRIPT}")
set(extra)
if(IS_DIRECTORY "${levels}")
    set(extra --levels "${levels}")
endif()
file(REMOVE_RECURSE "${STORE}")
execute_process(COMMAND "${GAME}" --headless --script "${SCRIPT}" --store-dir "${STORE}" ${extra} RESULT_VARIABLE rc)
if(NOT rc EQUAL EXPECT)
    message(FATAL_ERROR "script ${SCRIPT} ended with status ${rc}, expected ${EXPECT}")
endif()
