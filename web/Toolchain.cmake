# Builds for the browser with Debian's emscripten, against the libraries scripts/build-web
# compiles into QM_WEB_PREFIX (nothing from the host is ever found).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT QM_WEB_PREFIX)
    set(QM_WEB_PREFIX "$ENV{QM_WEB_PREFIX}")
endif()
if(NOT QM_WEB_PREFIX)
    message(FATAL_ERROR "QM_WEB_PREFIX names the folder of the web libraries (scripts/build-web)")
endif()
set(QM_WEB_PREFIX "${QM_WEB_PREFIX}" CACHE PATH "Folder of the libraries built for the web")
list(APPEND CMAKE_FIND_ROOT_PATH "${QM_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${QM_WEB_PREFIX}")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/node-run" CACHE FILEPATH
    "Runs programs built for the web" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} "${QM_WEB_PREFIX}/lib/pkgconfig:${QM_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
