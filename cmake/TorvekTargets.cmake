# Helpers shared by the project's own targets.
#
# JUCE is compiled exactly once per binary, inside the plug-in's shared-code static library
# (`Torvek`). The subsystem libraries compile only the project's own sources, with the very same
# include directories and definitions as that library, so the plug-in, the tests, the benchmarks
# and the tools all see one consistent JUCE configuration.

get_filename_component(TORVEK_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../source" REALPATH)

set(TORVEK_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wunused -Wcast-align -Wnull-dereference -Wdouble-promotion -Wformat=2)

# Warnings apply to the project's own sources only; JUCE's headers come in as system headers.
function(torvek_project_warnings target)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "^/usr/")
            set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                ${TORVEK_WARNING_FLAGS} -Werror)
        endif()
    endforeach()
endfunction()

# Gives a project target JUCE's headers and configuration without compiling any JUCE module.
function(torvek_use_juce target)
    # The project's own include directory must stay a normal one, or its warnings would vanish.
    set(dirs "$<TARGET_PROPERTY:Torvek,INCLUDE_DIRECTORIES>")
    target_include_directories(${target} SYSTEM PRIVATE "$<FILTER:${dirs},EXCLUDE,^${TORVEK_SOURCE_DIR}$>")
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Torvek,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Torvek,COMPILE_OPTIONS>)
endfunction()

# A static library of the project's own code for one subsystem.
function(torvek_add_library target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC "${TORVEK_SOURCE_DIR}")
    target_compile_features(${target} PUBLIC cxx_std_17)
    torvek_use_juce(${target})
    target_compile_options(${target} PRIVATE ${TORVEK_WARNING_FLAGS} -Werror)
endfunction()

# An executable that runs the project's code outside a plug-in host: it links the subsystem
# libraries plus the shared-code library, which holds the compiled JUCE modules.
function(torvek_link_runtime target)
    torvek_use_juce(${target})
    target_include_directories(${target} PRIVATE "${TORVEK_SOURCE_DIR}")
    # The subsystem libraries and the shared-code library need each other's symbols.
    string(REPLACE ";" "," group "${ARGN}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group},Torvek>")
    target_link_libraries(${target} PRIVATE ZLIB::ZLIB)
endfunction()
