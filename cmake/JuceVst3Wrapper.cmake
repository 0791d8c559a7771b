# The VST3 wrapper that the plug-in compiles: Debian's JUCE 7.0.5 with four fixes carried as
# patches in cmake/patches/ (each patch's header says why):
# - juce-vst3-remove-one-run-loop.patch, upstream's, in the wrapper itself: without it, when one
#   of several open editors goes in a host that shares one run loop among plug-in windows, every
#   other editor freezes;
# - juce-vst3-deferred-param-values-restart.patch, in the wrapper too, half upstream's and half
#   ours: without it, a host that holds a lock across setComponentState which its
#   restartComponent takes again (Ardour 7.3, loading one of its own presets) hangs for good;
# - juce-vst3-state-trailer-bounds.patch, in the wrapper too, ours: without it, a damaged state
#   block whose private-data trailer claims more bytes than the block holds is read past its end;
# - juce-vst3-wider-host-buses.patch, in juce_VST3Common.h, half upstream's and half ours: without
#   it, a host that hands process() buses with more channels than the agreed layout (Ardour 7.3 on
#   a mono track with Strict I/O) gets silence.
#
# The installed files are never changed: the patches are applied at configure time to a copy in
# the build tree, and only the wrapper's translation unit compiles the copies. A file that
# already has a fix is taken as it is for that fix. One that is neither stops the configure step,
# so the build never loses a fix without a word. Configuring again follows a change to any of
# these files.

# Applies each of patches, in order, to a copy of source (with its line endings made LF) written
# at copy, rewritten only when it changes so that configuring again rebuilds nothing; there is no
# copy when no patch applied. Sets result_var to a list with one entry for each patch: "applied",
# "present" when the text already has what the patch makes, or "unknown" when it is neither.
function(zirno_patch_juce_file source patches copy result_var)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}" ${patches})

    # Debian's copies have CRLF line endings; the patches are written with LF.
    file(READ "${source}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(work "${copy}.work")
    file(WRITE "${work}" "${text}")

    find_program(ZIRNO_PATCH_PROGRAM patch REQUIRED)
    set(patch_command "${ZIRNO_PATCH_PROGRAM}" --batch --fuzz=0 --silent --reject-file=-)
    set(results "")
    set(any_applied FALSE)

    foreach(patch IN LISTS patches)
        execute_process(COMMAND ${patch_command} --forward --output=${work}.new "${work}" "${patch}"
                        RESULT_VARIABLE applied OUTPUT_QUIET ERROR_QUIET)
        if(applied EQUAL 0)
            file(RENAME "${work}.new" "${work}")
            list(APPEND results applied)
            set(any_applied TRUE)
        else()
            execute_process(COMMAND ${patch_command} --reverse --dry-run "${work}" "${patch}"
                            RESULT_VARIABLE reversed OUTPUT_QUIET ERROR_QUIET)
            if(reversed EQUAL 0)
                list(APPEND results present)
            else()
                list(APPEND results unknown)
            endif()
        endif()
        file(REMOVE "${work}.new")
    endforeach()

    if(any_applied)
        file(COPY_FILE "${work}" "${copy}" ONLY_IF_DIFFERENT)
    else()
        file(REMOVE "${copy}")
    endif()
    file(REMOVE "${work}")
    set(${result_var} "${results}" PARENT_SCOPE)
endfunction()

function(zirno_stop_for_unknown_juce_file file patch what_to_check)
    message(FATAL_ERROR
        "The JUCE file ${file} is neither the text that ${patch} fixes nor one that already has its "
        "fix. Check ${what_to_check}, then update the patch or drop it.")
endfunction()

# Chooses the wrapper source for the JUCE modules in modules_dir, given the wrapper's three
# patches in order: the run loop fix, the deferred restart, then the state trailer's bounds. Sets
# out_var to the patched copy (written under out_dir) when a patch applies, or to "" when the
# installed wrapper already has every fix; stops with an error otherwise.
function(zirno_choose_vst3_wrapper modules_dir run_loop_patch restart_patch trailer_patch out_dir out_var)
    set(wrapper "${modules_dir}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
    if(NOT EXISTS "${wrapper}")
        # Newer JUCE keeps the whole wrapper in the module's VST3 source file.
        set(wrapper "${modules_dir}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
    endif()

    set(patched "${out_dir}/juce_VST3_Wrapper.cpp")
    zirno_patch_juce_file("${wrapper}" "${run_loop_patch};${restart_patch};${trailer_patch}" "${patched}" results)
    list(GET results 0 run_loop)
    list(GET results 1 restart)
    list(GET results 2 trailer)

    if(run_loop STREQUAL "unknown")
        # Already fixed another way: run loops are erased one entry at a time, by iterator, never
        # by key.
        file(READ "${wrapper}" text)
        string(REGEX MATCHALL "hostRunLoops\\.erase \\([^)]*\\)" erasures "${text}")
        set(erasures_by_key ${erasures})
        list(REMOVE_ITEM erasures_by_key "hostRunLoops.erase (it)")
        if(NOT erasures OR erasures_by_key)
            zirno_stop_for_unknown_juce_file("${wrapper}" "${run_loop_patch}"
                "whether this JUCE still removes every entry of a shared run loop")
        endif()
    endif()

    if(restart STREQUAL "unknown")
        zirno_stop_for_unknown_juce_file("${wrapper}" "${restart_patch}"
            "whether this JUCE's setComponentState still calls restartComponent from inside the call")
    endif()

    if(trailer STREQUAL "unknown")
        zirno_stop_for_unknown_juce_file("${wrapper}" "${trailer_patch}"
            "whether this JUCE's setStateInformation still takes the private-data trailer's size "
            "without checking that it fits in the block")
    endif()

    if("applied" IN_LIST results)
        set(${out_var} "${patched}" PARENT_SCOPE)
    else()
        set(${out_var} "" PARENT_SCOPE)
    endif()
endfunction()

# Chooses the juce_VST3Common.h that the wrapper compiles against. Sets out_var to the include
# directory that holds the patched copy (under out_dir) when the patch applies, or to "" when the
# installed header already has the fix; stops with an error otherwise.
function(zirno_choose_vst3_common_header modules_dir patch out_dir out_var)
    set(header_path "juce_audio_processors/format_types/juce_VST3Common.h")
    zirno_patch_juce_file("${modules_dir}/${header_path}" "${patch}" "${out_dir}/include/${header_path}" result)
    if(result STREQUAL "applied")
        set(${out_var} "${out_dir}/include" PARENT_SCOPE)
    elseif(result STREQUAL "present")
        set(${out_var} "" PARENT_SCOPE)
    else()
        zirno_stop_for_unknown_juce_file("${modules_dir}/${header_path}" "${patch}"
            "whether this JUCE's VST3 client still refuses a host bus with more channels than the "
            "agreed layout")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

zirno_choose_vst3_wrapper("${JUCE_MODULES_DIR}"
                          "${CMAKE_SOURCE_DIR}/cmake/patches/juce-vst3-remove-one-run-loop.patch"
                          "${CMAKE_SOURCE_DIR}/cmake/patches/juce-vst3-deferred-param-values-restart.patch"
                          "${CMAKE_SOURCE_DIR}/cmake/patches/juce-vst3-state-trailer-bounds.patch"
                          "${CMAKE_BINARY_DIR}/juce-patched"
                          ZIRNO_PATCHED_VST3_WRAPPER)
zirno_choose_vst3_common_header("${JUCE_MODULES_DIR}"
                                "${CMAKE_SOURCE_DIR}/cmake/patches/juce-vst3-wider-host-buses.patch"
                                "${CMAKE_BINARY_DIR}/juce-patched"
                                ZIRNO_PATCHED_VST3_INCLUDE_DIR)

# The module's VST3 source file does nothing but include the wrapper.
set(module_source "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
set(wrapper_source "${module_source}")

if(ZIRNO_PATCHED_VST3_WRAPPER)
    # The patched copy is compiled in its place, and finds the module's other files it includes
    # ("../utility/...") beside the installed wrapper.
    file(STRINGS "${module_source}" directives REGEX "^[ \t]*#")
    string(REPLACE "\r" "" directives "${directives}")
    if(NOT directives STREQUAL "#include \"VST3/juce_VST3_Wrapper.cpp\"")
        message(FATAL_ERROR "${module_source} is no longer just an include of the VST3 wrapper: "
                            "compiling the patched wrapper in its place would leave something out")
    endif()
    get_target_property(wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND wrapper_sources "${module_source}" position)
    if(position EQUAL -1)
        message(FATAL_ERROR "juce::juce_audio_plugin_client_VST3 does not compile ${module_source}, "
                            "where the patched VST3 wrapper should go")
    endif()
    list(REMOVE_AT wrapper_sources ${position})
    list(INSERT wrapper_sources ${position} "${ZIRNO_PATCHED_VST3_WRAPPER}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${wrapper_sources}")
    set(wrapper_source "${ZIRNO_PATCHED_VST3_WRAPPER}")
    set_source_files_properties("${wrapper_source}" PROPERTIES
        COMPILE_OPTIONS "-iquote;${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")
endif()

if(ZIRNO_PATCHED_VST3_INCLUDE_DIR)
    # A source's own include directories come before its target's, so the wrapper's
    # <juce_audio_processors/format_types/juce_VST3Common.h> is the patched copy; every other
    # JUCE header, and every other translation unit, still reads the installed files.
    set_property(SOURCE "${wrapper_source}" APPEND PROPERTY INCLUDE_DIRECTORIES "${ZIRNO_PATCHED_VST3_INCLUDE_DIR}")
endif()
