# Stores files with the program: each becomes a named byte array that the layer's resource table finds.
# A stored picture is decoded by the program's own reader first: the build fails on one the program
# could not show, so showing it later cannot fail. A PNG picture is stored decoded as well, as ready
# pixels, so that the window icon costs no decoding at start-up.
function(vellmark_add_resources target)
    if(NOT TARGET vellmark-check-picture)
        add_executable(vellmark-check-picture ${PROJECT_SOURCE_DIR}/cmake/CheckPicture.cpp)
        target_link_libraries(vellmark-check-picture PRIVATE vellmark-core vellmark-core-private)
        vellmark_warnings(vellmark-check-picture)
    endif()
    set(sources)
    foreach(file IN LISTS ARGN)
        get_filename_component(name "${file}" NAME)
        string(MAKE_C_IDENTIFIER "${name}" id)
        set(out "${CMAKE_CURRENT_BINARY_DIR}/resources/${id}.cpp")
        set(ready)
        set(check)
        set(checker)
        string(TOLOWER "${name}" lower)
        if(lower MATCHES "\\.png$")
            set(ready "${CMAKE_CURRENT_BINARY_DIR}/resources/${id}_pixels.cpp")
            set(check COMMAND vellmark-check-picture --ready-pixels ${ready} ${name} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
            set(checker vellmark-check-picture)
        elseif(lower MATCHES "\\.jpe?g$")
            set(check COMMAND vellmark-check-picture ${CMAKE_CURRENT_SOURCE_DIR}/${file})
            set(checker vellmark-check-picture)
        endif()
        add_custom_command(
            OUTPUT "${out}" ${ready}
            ${check}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${file} -DOUTPUT=${out} -DNAME=${name}
                    -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
            DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${file}" ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake ${checker}
            VERBATIM)
        list(APPEND sources "${out}" ${ready})
    endforeach()
    # Linked whole into every program that uses the unit: nothing refers to the registrations by name,
    # so a plain static library would drop them.
    add_library(${target}-resources STATIC ${sources})
    target_link_libraries(${target}-resources PRIVATE vellmark-core)
    target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}-resources>")
endfunction()
