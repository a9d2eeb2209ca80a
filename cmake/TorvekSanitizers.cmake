# Sanitizer builds compile everything, JUCE included, with the sanitizer, so that a fault inside
# a JUCE call made by the project is caught too.
if(TORVEK_SANITIZER STREQUAL "address")
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The address/fuzzer build needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
        -fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=address,undefined)
elseif(TORVEK_SANITIZER STREQUAL "thread")
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The thread-sanitizer build needs clang (CC=clang CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT TORVEK_SANITIZER STREQUAL "")
    message(FATAL_ERROR "TORVEK_SANITIZER must be empty, 'address' or 'thread'")
endif()
