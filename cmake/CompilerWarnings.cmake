# Warnings for the project's own sources. JUCE's module sources are compiled in the same
# targets, so the flags go on our source files only, never on the targets.
set(ZIRNO_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align -Wnull-dereference
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

function(zirno_warn_on_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${ZIRNO_WARNING_FLAGS}")
endfunction()
