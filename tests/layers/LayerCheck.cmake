# cmake -DCASE=<clean|undeclared|declared> -DWORK=<folder> -DSOURCE=<repository>
#       -DGENERATOR=<generator> -DMAKE=<make program> -DCXX=<compiler> -P LayerCheck.cmake
# Writes a two-layer project (qm_low below qm_high, and a program on top) that uses
# cmake/QmLayers.cmake and cmake/CheckLayerIncludes.cmake as the game does, and checks what
# each holds it to:
#   clean       low calls nothing above it: configures, builds, includes pass;
#   undeclared  low calls high without linking it: the program still links (its link order
#               resolves the call), the layer check of low fails to link, the include check fails;
#   declared    low also links high: the configure stops, naming the edge.
foreach(var CASE WORK SOURCE GENERATOR CXX)
    if(NOT ${var})
        message(FATAL_ERROR "LayerCheck.cmake needs -D${var}=...")
    endif()
endforeach()

set(src "${WORK}/src")
set(bin "${WORK}/build")
file(REMOVE_RECURSE "${WORK}")

set(extra "")
if(CASE STREQUAL "declared")
    set(extra "target_link_libraries(qm_low PRIVATE qm_high)")
endif()
file(WRITE "${src}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(layer_check_fixture CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(QM_LAYERS low high)
set(QM_LAYER_LINK_CHECK ON)
include(\"${SOURCE}/cmake/QmLayers.cmake\")
add_library(qm_low STATIC low/Low.cpp)
target_include_directories(qm_low PUBLIC \${CMAKE_CURRENT_SOURCE_DIR})
add_library(qm_high STATIC high/High.cpp)
target_link_libraries(qm_high PUBLIC qm_low)
${extra}
add_executable(program main.cpp)
target_link_libraries(program PRIVATE qm_high)
qm_check_layers()
")
file(WRITE "${src}/low/Low.h" "int Low();\n")
file(WRITE "${src}/high/High.h" "int High();\nint Top();\n")
file(WRITE "${src}/high/High.cpp"
     "#include \"high/High.h\"\n#include \"low/Low.h\"\n"
     "int Top() { return 2; }\nint High() { return Low() + Top(); }\n")
if(CASE STREQUAL "clean")
    file(WRITE "${src}/low/Low.cpp" "#include \"low/Low.h\"\nint Low() { return 1; }\n")
else()
    file(WRITE "${src}/low/Low.cpp"
         "#include \"low/Low.h\"\n#include \"high/High.h\"\nint Low() { return Top() - 1; }\n")
endif()
file(WRITE "${src}/main.cpp" "#include \"high/High.h\"\nint main() { return High() == 3 ? 0 : 1; }\n")

function(run name)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${name}_rc ${rc} PARENT_SCOPE)
    set(${name}_out "${out}${err}" PARENT_SCOPE)
endfunction()

function(fail what output)
    message(FATAL_ERROR "${CASE}: expected ${what}\n${output}")
endfunction()

set(configure_args -S "${src}" -B "${bin}" -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX})
if(MAKE)
    list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE})
endif()
run(configure ${CMAKE_COMMAND} ${configure_args})
run(includes ${CMAKE_COMMAND} -DROOT=${src} -DLAYERS=low|high
    -P "${SOURCE}/cmake/CheckLayerIncludes.cmake")

if(CASE STREQUAL "clean")
    if(NOT configure_rc EQUAL 0)
        fail("the configure to pass" "${configure_out}")
    endif()
    run(build ${CMAKE_COMMAND} --build "${bin}")
    if(NOT build_rc EQUAL 0)
        fail("the build to pass" "${build_out}")
    endif()
    if(NOT includes_rc EQUAL 0)
        fail("the include check to pass" "${includes_out}")
    endif()
elseif(CASE STREQUAL "undeclared")
    if(NOT configure_rc EQUAL 0)
        fail("the configure to pass" "${configure_out}")
    endif()
    run(program ${CMAKE_COMMAND} --build "${bin}" --target program)
    if(NOT program_rc EQUAL 0)
        fail("the program to link (its link order resolves the call)" "${program_out}")
    endif()
    run(build ${CMAKE_COMMAND} --build "${bin}")
    string(REGEX MATCH "qm_low_layer_check[^\n]*\n([^\n]*\n)*[^\n]*undefined reference to .Top\\(\\)"
           named "${build_out}")
    if(build_rc EQUAL 0 OR NOT named)
        fail("low's layer check to fail on its call up (Top)" "${build_out}")
    endif()
    string(FIND "${includes_out}" "low/Low.cpp (low) includes high" at)
    if(includes_rc EQUAL 0 OR at EQUAL -1)
        fail("the include check to name low/Low.cpp" "${includes_out}")
    endif()
elseif(CASE STREQUAL "declared")
    string(FIND "${configure_out}" "qm_low links qm_high, which is not below it" at)
    if(configure_rc EQUAL 0 OR at EQUAL -1)
        fail("the configure to stop, naming the edge" "${configure_out}")
    endif()
else()
    message(FATAL_ERROR "unknown CASE ${CASE}")
endif()
