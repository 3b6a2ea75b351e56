# Plays one runner script from an empty store directory; the game must exit with status EXPECT (0 unless set).
if(NOT DEFINED EXPECT)
    set(EXPECT 0)
endif()
# A script that needs data of its own (a level made to show one fault) plays with the folder NAME.assets
# beside it as the game's assets.
string(REGEX REPLACE "\\.hxs$" ".assets" assets "${SCRIPT}")
set(extra)
if(IS_DIRECTORY "${assets}")
    set(extra --assets "${assets}")
endif()
file(REMOVE_RECURSE "${STORE}")
execute_process(COMMAND "${GAME}" --headless --script "${SCRIPT}" --store-dir "${STORE}" ${extra} RESULT_VARIABLE rc)
if(NOT rc EQUAL EXPECT)
    message(FATAL_ERROR "script ${SCRIPT} ended with status ${rc}, expected ${EXPECT}")
endif()
