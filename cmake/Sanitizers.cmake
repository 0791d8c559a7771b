# Optional sanitizer builds, for every target of the tree (JUCE's module sources compile inside
# our targets, so they are instrumented too). Configure a separate build directory with
#   -DZIRNO_SANITIZER=address   AddressSanitizer with UndefinedBehaviorSanitizer and leak checks
#   -DZIRNO_SANITIZER=thread    ThreadSanitizer
# scripts/test-sanitizers.sh does this and runs the tests with the matching runtime options.
set(ZIRNO_SANITIZER "" CACHE STRING "Sanitizer for the whole build: address, thread or empty")
set_property(CACHE ZIRNO_SANITIZER PROPERTY STRINGS "" address thread)

if(ZIRNO_SANITIZER STREQUAL "address")
    # A report of undefined behaviour must fail the test that caused it, not scroll past.
    set(ZIRNO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(ZIRNO_SANITIZER STREQUAL "thread")
    set(ZIRNO_SANITIZER_FLAGS -fsanitize=thread)
elseif(NOT ZIRNO_SANITIZER STREQUAL "")
    message(FATAL_ERROR "ZIRNO_SANITIZER must be address, thread or empty, not '${ZIRNO_SANITIZER}'")
endif()

# Coverage-guided fuzzing (tests/fuzz/CMakeLists.txt) needs clang and instruments the whole tree
# as well, plug-in included, with AddressSanitizer and UndefinedBehaviorSanitizer, so that a fuzz
# target finds undefined behaviour as well as bad memory accesses wherever the input reaches.
option(ZIRNO_LIBFUZZER "Build the libFuzzer targets (clang only), the whole tree instrumented for them" OFF)

if(ZIRNO_LIBFUZZER)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT ZIRNO_SANITIZER STREQUAL "")
        message(FATAL_ERROR "ZIRNO_LIBFUZZER needs clang (CC=clang CXX=clang++) and no ZIRNO_SANITIZER")
    endif()
    set(ZIRNO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ZIRNO_SANITIZER_FLAGS)
    # Frame pointers keep the reports' stacks complete without slowing the unwinder.
    add_compile_options(${ZIRNO_SANITIZER_FLAGS} -fno-omit-frame-pointer)
    add_link_options(${ZIRNO_SANITIZER_FLAGS})
endif()
