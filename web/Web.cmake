# The game for the web, from the same sources as the desktop binary:
#   quillmoor       the page's program (site/quillmoor.js + .wasm + .data): a canvas, the
#                   packed assets under /assets, the save in IndexedDB under /data
#   quillmoor-node  the same game under node with the host's files (NODERAWFS), so the play
#                   scripts run on it exactly as on the desktop binary
#   qm_db_fixture   the play scripts' saved-game helper, also for node
set(QM_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(QM_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(QM_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
file(MAKE_DIRECTORY ${QM_WEB_SITE})

# No Asyncify (the browser runs the frames); C++ exceptions on, the game relies on them.
# SDL2's audio calls two of emscripten's JavaScript helpers from inline script, which the
# linker cannot see, so they are named (in a file: their names start with '$').
set(QM_WEB_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${QM_WEB_DIR}/sdl-audio-helpers.json)

# The assets as the page downloads them: the Japanese font cut to the glyphs our texts use,
# pictures recompressed.
set(QM_WEB_ASSETS_STAMP ${CMAKE_BINARY_DIR}/web-assets.stamp)
file(GLOB_RECURSE QM_WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ui/*.h
     ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/game/*.cpp
     ${PROJECT_SOURCE_DIR}/scenes/*.cpp ${PROJECT_SOURCE_DIR}/progression/*.cpp
     ${PROJECT_SOURCE_DIR}/minigames/*.cpp ${PROJECT_SOURCE_DIR}/customization/*.cpp
     ${PROJECT_SOURCE_DIR}/ads/*.cpp ${PROJECT_SOURCE_DIR}/persistence/*.cpp)
add_custom_command(
    OUTPUT ${QM_WEB_ASSETS_STAMP}
    COMMAND ${QM_SYSTEM_PYTHON} ${QM_WEB_DIR}/pack_assets.py ${QM_ASSETS_DIR} ${QM_WEB_ASSETS}
            ${QM_WEB_TEXT_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${QM_WEB_ASSETS_STAMP}
    DEPENDS qm_assets ${QM_WEB_DIR}/pack_assets.py ${QM_WEB_TEXT_SOURCES}
    COMMENT "Packing the assets for the web"
    VERBATIM)
add_custom_target(qm_web_assets DEPENDS ${QM_WEB_ASSETS_STAMP})

set_target_properties(quillmoor PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${QM_WEB_SITE})
add_dependencies(quillmoor qm_web_assets)
target_link_options(quillmoor PRIVATE ${QM_WEB_LINK} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
    -lidbfs.js "SHELL:--pre-js ${QM_WEB_DIR}/pre.js"
    "SHELL:--preload-file ${QM_WEB_ASSETS}@/assets"
    -sEXPORTED_FUNCTIONS=_main,_qm_web_pause,_qm_web_resume,_qm_web_dump_ui
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,ccall)
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS ${QM_WEB_DIR}/pre.js
             ${QM_WEB_ASSETS_STAMP})

# The page around the program, copied beside it.
foreach(file index.html page.js)
    configure_file(${QM_WEB_DIR}/${file} ${QM_WEB_SITE}/${file} COPYONLY)
endforeach()

get_target_property(QM_APP_SOURCES quillmoor SOURCES)
add_executable(quillmoor-node ${QM_APP_SOURCES})
target_include_directories(quillmoor-node PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(quillmoor-node PRIVATE qm_scenes qm_platform qm_engine qm_warnings)
target_link_options(quillmoor-node PRIVATE ${QM_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1)
set_target_properties(quillmoor-node PROPERTIES SUFFIX ".js")

add_executable(qm_db_fixture ${PROJECT_SOURCE_DIR}/tests/support/DbFixture.cpp)
target_include_directories(qm_db_fixture PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_db_fixture PRIVATE qm_persistence PkgConfig::SQLITE3 qm_warnings)
target_link_options(qm_db_fixture PRIVATE ${QM_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1)
set_target_properties(qm_db_fixture PROPERTIES SUFFIX ".js")
