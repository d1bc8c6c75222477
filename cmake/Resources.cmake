# Stores files with the program: each becomes a named byte array that the layer's resource table finds.
function(vellmark_add_resources target)
    set(sources)
    foreach(file IN LISTS ARGN)
        get_filename_component(name "${file}" NAME)
        string(MAKE_C_IDENTIFIER "${name}" id)
        set(out "${CMAKE_CURRENT_BINARY_DIR}/resources/${id}.cpp")
        add_custom_command(
            OUTPUT "${out}"
            COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${file} -DOUTPUT=${out} -DNAME=${name}
                    -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
            DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${file}" ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
            VERBATIM)
        list(APPEND sources "${out}")
    endforeach()
    # Linked whole into every program that uses the unit: nothing refers to the registrations by name,
    # so a plain static library would drop them.
    add_library(${target}-resources STATIC ${sources})
    target_link_libraries(${target}-resources PRIVATE vellmark-platform)
    target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}-resources>")
endfunction()
