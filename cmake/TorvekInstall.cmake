# `cmake --install build` puts the plug-in bundles where Linux hosts look for them system-wide:
# <prefix>/lib/vst3 and <prefix>/lib/lv2, that is /usr/local/lib/vst3 and /usr/local/lib/lv2 with
# the default prefix (override with --prefix or CMAKE_INSTALL_PREFIX, or the folders themselves).
set(TORVEK_VST3_INSTALL_DIR "lib/vst3" CACHE STRING "VST3 bundle folder, relative to the install prefix")
set(TORVEK_LV2_INSTALL_DIR "lib/lv2" CACHE STRING "LV2 bundle folder, relative to the install prefix")

# A bundle is a folder: install it whole (the LV2 one holds the TTL files written after linking).
install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Torvek_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION "${TORVEK_VST3_INSTALL_DIR}"
    USE_SOURCE_PERMISSIONS
    COMPONENT plugins)

install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Torvek_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION "${TORVEK_LV2_INSTALL_DIR}"
    USE_SOURCE_PERMISSIONS
    COMPONENT plugins)
