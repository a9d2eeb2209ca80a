# TORVEK_ARTWORK_COMMAND: how the build runs torvek-artwork (the target in this folder). A sanitizer
# build's copy must not fail the build over the toolkit singletons it leaves to the process's end.
set(TORVEK_ARTWORK_COMMAND "$<TARGET_FILE:torvek_artwork>")
if(TORVEK_SANITIZER)
    set(TORVEK_ARTWORK_COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0 "$<TARGET_FILE:torvek_artwork>")
endif()
