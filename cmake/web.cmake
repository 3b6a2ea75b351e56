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

# hangarix_web: the game for the browser, written into HX_WEB_DIR (build/web by default) as the page,
# its script, its WebAssembly and its data (the assets and the font), ready to serve.
set(HX_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "where the browser build's files go")
find_file(HX_FONT_REGULAR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(HX_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(HX_WEB_SRC ${CMAKE_SOURCE_DIR}/src/platform/backend/web)
file(GLOB HX_WEB_SOURCES CONFIGURE_DEPENDS ${HX_WEB_SRC}/*.cpp)
file(GLOB_RECURSE HX_GL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/gl/*.cpp)
add_executable(hangarix_web src/main.cpp ${HX_WEB_SOURCES} ${HX_GL_SOURCES}
    # OpenAL is the same library in the browser; only its device differs.
    ${CMAKE_SOURCE_DIR}/src/platform/backend/sdl/openal_audio.cpp)
target_link_libraries(hangarix_web PRIVATE hx_game)
target_include_directories(hangarix_web SYSTEM PRIVATE ${HX_STB_INCLUDE})
target_compile_definitions(hangarix_web PRIVATE HX_BROWSER HX_SOURCE_ASSETS="/assets"
    HX_GL_API_HEADER="GLES3/gl3.h")
target_link_options(hangarix_web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall,FS -lopenal -lidbfs.js --pre-js ${HX_WEB_SRC}/js/browser_pre.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${HX_FONT_REGULAR}@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${HX_FONT_BOLD}@/fonts/DejaVuSans-Bold.ttf")
# The data package is made and the page copied at link time: a changed asset or page file links again.
file(GLOB_RECURSE HX_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(hangarix_web PROPERTIES OUTPUT_NAME hangarix SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HX_WEB_DIR}
    LINK_DEPENDS "${HX_WEB_SRC}/js/browser_pre.js;${HX_WEB_SRC}/page/index.html;${HX_WEB_SRC}/page/page.js;${HX_ASSET_FILES}")
# emscripten's own page step needs a minifier Debian lacks; the page is ours.
add_custom_command(TARGET hangarix_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${HX_WEB_SRC}/page/index.html ${HX_WEB_SRC}/page/page.js ${HX_WEB_DIR})
