# The library graph. QM_LAYERS lists the folders lowest first; each is a static library
# qm_<folder> that may call only the layers listed before it. qm_check_layers() holds the graph
# to that order once every layer's target exists:
#  - configure time: a layer that declares a link to itself or to a layer listed after it
#    (target_link_libraries, any scope) stops the configure, naming the edge;
#  - build time (QM_LAYER_LINK_CHECK): each layer is linked whole into a shared library
#    qm_<folder>_layer_check with --no-undefined, against only what it declares. A call into a
#    layer it does not declare is an undefined reference there, even where the link order of a
#    program that links every layer happens to resolve it.
# The static libraries themselves are unchanged; the check libraries are never installed.

include_guard(GLOBAL)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(qm_layer_link_check_default ON)
else()
    set(qm_layer_link_check_default OFF)
endif()
option(QM_LAYER_LINK_CHECK "Link each layer alone to prove it calls no layer above it"
       ${qm_layer_link_check_default})

# The layers named among `libraries` (entries such as qm_ui or $<LINK_ONLY:qm_ui>).
function(qm_layers_named libraries out)
    set(found "")
    foreach(entry IN LISTS libraries)
        string(REGEX MATCHALL "qm_[A-Za-z0-9_]+" names "${entry}")
        foreach(name IN LISTS names)
            string(REGEX REPLACE "^qm_" "" layer "${name}")
            if(layer IN_LIST QM_LAYERS)
                list(APPEND found ${layer})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(qm_check_layers)
    set(errors "")
    foreach(layer IN LISTS QM_LAYERS)
        if(NOT TARGET qm_${layer})
            continue()
        endif()
        list(FIND QM_LAYERS ${layer} own)
        get_target_property(direct qm_${layer} LINK_LIBRARIES)
        get_target_property(interface qm_${layer} INTERFACE_LINK_LIBRARIES)
        qm_layers_named("${direct};${interface}" linked)
        foreach(other IN LISTS linked)
            list(FIND QM_LAYERS ${other} index)
            if(index GREATER_EQUAL own)
                string(APPEND errors "\n  qm_${layer} links qm_${other}, which is not below it")
            endif()
        endforeach()
    endforeach()
    if(errors)
        list(JOIN QM_LAYERS " < " order)
        message(FATAL_ERROR "The library graph has a back edge:${errors}\n"
                            "A layer links only the layers below it (QM_LAYERS: ${order}). "
                            "Move the call to the layer that owns it, or let the lower layer "
                            "own a callback that the upper one sets.")
    endif()

    if(NOT QM_LAYER_LINK_CHECK)
        return()
    endif()
    set(empty "${CMAKE_BINARY_DIR}/qm_layer_check.cpp")
    if(NOT EXISTS "${empty}")
        file(WRITE "${empty}" "// Each layer check library is its layer's static library, linked whole.\n")
    endif()
    foreach(layer IN LISTS QM_LAYERS)
        if(NOT TARGET qm_${layer})
            continue()
        endif()
        get_target_property(type qm_${layer} TYPE)
        if(NOT type STREQUAL "STATIC_LIBRARY")
            continue()
        endif()
        add_library(qm_${layer}_layer_check SHARED "${empty}")
        target_link_libraries(qm_${layer}_layer_check
                              PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,qm_${layer}>")
        target_link_options(qm_${layer}_layer_check PRIVATE "LINKER:--no-undefined")
    endforeach()
endfunction()
