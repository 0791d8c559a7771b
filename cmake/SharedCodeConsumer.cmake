# Lets a test or benchmark program link the ZIRNO static library: it compiles with the same
# JUCE include paths and definitions as the library (so JUCE's headers agree with the compiled
# modules) without compiling the JUCE modules a second time.
function(zirno_link_shared_code target)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:ZIRNO,COMPILE_DEFINITIONS>)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:ZIRNO,INCLUDE_DIRECTORIES>)
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ZIRNO)
endfunction()
