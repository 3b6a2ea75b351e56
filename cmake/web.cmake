# The WebAssembly targets, for `emcmake cmake` (Debian's emscripten, offline: none of its download
# ports). hangarix_node is the headless game under node, reading and writing the host's files, so the
# test command can play every runner script in it and compare with the native game.
add_executable(hangarix_node src/main.cpp)
target_link_libraries(hangarix_node PRIVATE hx_game)
target_compile_definitions(hangarix_node PRIVATE HX_HEADLESS_ONLY HX_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_options(hangarix_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1 --pre-js ${CMAKE_SOURCE_DIR}/src/platform/backend/web/js/node_stdio.js)
set_target_properties(hangarix_node PROPERTIES SUFFIX ".js"
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/js/node_stdio.js)

# With HX_NATIVE_GAME (the desktop build's hangarix), every runner script is a test that plays it in
# both games and compares them.
set(HX_NATIVE_GAME "" CACHE FILEPATH "the native hangarix to compare the WebAssembly game with")
if(HX_NATIVE_GAME)
    enable_testing()
    find_program(HX_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(GLOB_RECURSE HX_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.hxs)
    foreach(script ${HX_SCRIPTS})
        file(RELATIVE_PATH script_name ${CMAKE_SOURCE_DIR}/tests/scripts ${script})
        string(REGEX REPLACE "\\.hxs$" "" script_name ${script_name})
        set(expect_status 0)
        if(script_name MATCHES "\\.fails$")
            set(expect_status 1)
        endif()
        add_test(NAME same-as-native/${script_name}
            COMMAND ${CMAKE_COMMAND} -DNATIVE=${HX_NATIVE_GAME} -DNODE=${HX_NODE}
                -DWASM=$<TARGET_FILE:hangarix_node> -DSCRIPT=${script} -DEXPECT=${expect_status}
                -DWORK=${CMAKE_BINARY_DIR}/compare/${script_name} -P ${CMAKE_SOURCE_DIR}/cmake/compare_wasm.cmake)
    endforeach()
endif()
