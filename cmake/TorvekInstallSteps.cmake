# Steps that `cmake --install` runs around the copying (see TorvekInstall.cmake and
# presets/CMakeLists.txt). Install-time script: CMAKE_INSTALL_PREFIX, CMAKE_INSTALL_COMPONENT and
# the environment's DESTDIR are those of the install being run.
include_guard(GLOBAL)

# Where a destination ends up: relative ones below the prefix, all of them below DESTDIR.
function(torvek_install_location destination result)
    if(IS_ABSOLUTE "${destination}")
        set(location "$ENV{DESTDIR}${destination}")
    else()
        set(location "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
    endif()

    set(${result} "${location}" PARENT_SCOPE)
endfunction()

# True when this user can write to the folder, or make it: its nearest existing ancestor is a
# folder this user may write to.
function(torvek_folder_is_writable folder result)
    set(probe "${folder}")

    while(NOT EXISTS "${probe}")
        get_filename_component(parent "${probe}" DIRECTORY)

        if(parent STREQUAL probe)
            break()
        endif()

        set(probe "${parent}")
    endwhile()

    set(writable FALSE)

    if(IS_DIRECTORY "${probe}")
        execute_process(COMMAND test -w "${probe}" RESULT_VARIABLE status)

        if(status EQUAL 0)
            set(writable TRUE)
        endif()
    endif()

    set(${result} ${writable} PARENT_SCOPE)
endfunction()

# torvek_check_install_folders(plugins <destination>... factory_presets <destination>...
#     artwork <destination>...)
# Stops the install before anything is copied when a folder of a component being installed
# cannot be written. Runs once per install, whichever component triggers it first.
function(torvek_check_install_folders)
    get_property(checked GLOBAL PROPERTY TORVEK_INSTALL_FOLDERS_CHECKED)

    if(checked)
        return()
    endif()

    set_property(GLOBAL PROPERTY TORVEK_INSTALL_FOLDERS_CHECKED TRUE)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "plugins;factory_presets;artwork")

    set(refused "")

    foreach(component IN ITEMS plugins factory_presets artwork)
        if(CMAKE_INSTALL_COMPONENT AND NOT CMAKE_INSTALL_COMPONENT STREQUAL component)
            continue()
        endif()

        foreach(destination IN LISTS ARG_${component})
            torvek_install_location("${destination}" folder)
            torvek_folder_is_writable("${folder}" writable)

            if(NOT writable)
                list(APPEND refused "${component}: ${folder}")
            endif()
        endforeach()
    endforeach()

    if(NOT refused)
        return()
    endif()

    list(JOIN refused "\n  " folders)
    set(advice "")

    if(refused MATCHES "(factory_presets|artwork): ")
        string(APPEND advice
            "The factory presets and the editor's artwork go to ${ARG_factory_presets} and "
            "${ARG_artwork} whatever the prefix: they are the folders the plug-in reads them "
            "from. Install as a user who may write there (for example with sudo), or install the plug-in bundles alone with\n"
            "  cmake --install <build folder> --prefix <prefix> --component plugins\n")
    endif()

    message(FATAL_ERROR "Torvek: nothing was installed: this user cannot write to\n  ${folders}\n${advice}")
endfunction()

# Empties the factory presets' folder of what an earlier install put there, so that presets a
# later version removed or renamed are not left listed: the preset files in its category
# folders, then every category folder left empty. Anything else in it is kept.
function(torvek_remove_previous_factory_presets destination)
    torvek_install_location("${destination}" root)

    if(NOT IS_DIRECTORY "${root}")
        return()
    endif()

    file(GLOB previous LIST_DIRECTORIES false "${root}/*/*.torvekpreset")

    if(previous)
        message(STATUS "Removing the previous factory presets from ${root}")
        file(REMOVE ${previous})
    endif()

    file(GLOB categories LIST_DIRECTORIES true "${root}/*")

    foreach(category IN LISTS categories)
        if(IS_DIRECTORY "${category}" AND NOT IS_SYMLINK "${category}")
            file(GLOB left LIST_DIRECTORIES true "${category}/*")

            if(NOT left)
                file(REMOVE_RECURSE "${category}")
            endif()
        endif()
    endforeach()
endfunction()
