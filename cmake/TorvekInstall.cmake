# `cmake --install build` puts the plug-in bundles where Linux hosts look for them system-wide:
# <prefix>/lib/vst3 and <prefix>/lib/lv2, that is /usr/local/lib/vst3 and /usr/local/lib/lv2 with
# the default prefix (override with --prefix or CMAKE_INSTALL_PREFIX, or the folders themselves),
# and the factory presets and the editor's asset archive in the one folder the plug-in reads them
# from, whatever the prefix (JUCE's common application-data folder is /opt on Linux).
set(TORVEK_VST3_INSTALL_DIR "lib/vst3" CACHE STRING "VST3 bundle folder, relative to the install prefix")
set(TORVEK_LV2_INSTALL_DIR "lib/lv2" CACHE STRING "LV2 bundle folder, relative to the install prefix")
set(TORVEK_FACTORY_PRESETS_INSTALL_DIR "/opt/Vimbrelle/Torvek/Factory Presets"
    CACHE PATH "Where the factory presets are installed; the plug-in reads them only from here")
set(TORVEK_ASSET_ARCHIVE_INSTALL_DIR "/opt/Vimbrelle/Torvek/appdata"
    CACHE PATH "Where the asset archive is installed; the editor reads it only from here")

# Every folder an install writes to is checked before anything is copied, so that an install
# either completes or stops at once saying why, never half-way. The check runs for whichever
# component is installed (all of them when none is named).
set(TORVEK_INSTALL_STEPS "${CMAKE_CURRENT_LIST_DIR}/TorvekInstallSteps.cmake")

foreach(component IN ITEMS plugins factory_presets artwork)
    install(CODE "
        include(\"${TORVEK_INSTALL_STEPS}\")
        torvek_check_install_folders(
            plugins \"${TORVEK_VST3_INSTALL_DIR}\" \"${TORVEK_LV2_INSTALL_DIR}\"
            factory_presets \"${TORVEK_FACTORY_PRESETS_INSTALL_DIR}\"
            artwork \"${TORVEK_ASSET_ARCHIVE_INSTALL_DIR}\")"
        COMPONENT ${component})
endforeach()

# A bundle is a folder: install it whole (the LV2 one holds the TTL files written after linking).
install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Torvek_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION "${TORVEK_VST3_INSTALL_DIR}"
    USE_SOURCE_PERMISSIONS
    COMPONENT plugins)

install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Torvek_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION "${TORVEK_LV2_INSTALL_DIR}"
    USE_SOURCE_PERMISSIONS
    COMPONENT plugins)
