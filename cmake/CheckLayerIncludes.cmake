# cmake -DROOT=<source folder> -DLAYERS=<a|b|c, lowest first> -P CheckLayerIncludes.cmake
# Fails when a source or header of a layer folder includes a header of a layer listed after it.
# The link check sees calls; this sees the includes, inline calls and types included.
if(NOT ROOT OR NOT LAYERS)
    message(FATAL_ERROR "usage: cmake -DROOT=<folder> -DLAYERS=<a|b|c> -P ${CMAKE_SCRIPT_MODE_FILE}")
endif()
string(REPLACE "|" ";" layers "${LAYERS}")

set(found "")
foreach(layer IN LISTS layers)
    list(FIND layers ${layer} own)
    file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" other
                   "${line}")
            list(FIND layers ${other} index)
            if(index GREATER own)
                file(RELATIVE_PATH where "${ROOT}" "${source}")
                string(STRIP "${line}" line)
                string(APPEND found "\n  ${where} (${layer}) includes ${other}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(found)
    string(REPLACE "|" " < " order "${LAYERS}")
    message(FATAL_ERROR "A layer includes a header of a layer above it (${order}):${found}")
endif()
