# Installs what the plug-in reads only from its system-wide folders below /opt (JUCE's common
# application-data folder on Linux): the factory presets and the editor's asset archive, exactly
# as `cmake --install` does. Run by CTest before the desktop tests: cmake -DBUILD_DIR=... -P this
foreach(component IN ITEMS factory_presets artwork)
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component ${component}
        RESULT_VARIABLE result)

    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot install the ${component} component below /opt (the desktop tests need "
            "it there; run them as a user who may write /opt/Vimbrelle)")
    endif()
endforeach()
