# The VST3 wrapper that the plug-in compiles: Debian's JUCE 7.0.5 with one upstream fix carried,
# cmake/patches/juce-vst3-remove-one-run-loop.patch (its header says why). Without it, when one of
# several open editors goes in a host that shares one run loop among plug-in windows, every
# other editor freezes.
#
# The installed wrapper is never changed: the patch is applied at configure time to a copy in
# the build tree, and that copy is compiled in its place. A wrapper that already has the fix (a
# newer JUCE) is compiled as it is. One that is neither stops the configure step, so the build
# never loses the fix without a word. Configuring again follows a change to either file.

# Chooses the wrapper source for the JUCE modules in modules_dir. Sets out_var to the patched
# copy (written under out_dir) when the patch applies, or to "" when the installed wrapper
# already removes one run loop entry; stops with an error otherwise.
function(zirno_choose_vst3_wrapper modules_dir patch out_dir out_var)
    set(wrapper "${modules_dir}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
    if(NOT EXISTS "${wrapper}")
        # Newer JUCE keeps the whole wrapper in the module's VST3 source file.
        set(wrapper "${modules_dir}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${wrapper}" "${patch}")

    # Debian's copy has CRLF line endings; the patch is written with LF.
    file(READ "${wrapper}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    file(MAKE_DIRECTORY "${out_dir}")
    set(unpatched "${out_dir}/juce_VST3_Wrapper.unpatched.cpp")
    set(patched "${out_dir}/juce_VST3_Wrapper.cpp")
    file(WRITE "${unpatched}" "${text}")

    find_program(ZIRNO_PATCH_PROGRAM patch REQUIRED)
    execute_process(
        COMMAND "${ZIRNO_PATCH_PROGRAM}" --batch --forward --fuzz=0 --silent --reject-file=-
                --output=${patched}.new "${unpatched}" "${patch}"
        RESULT_VARIABLE applied OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE "${unpatched}")

    if(applied EQUAL 0)
        # Rewritten only when it changes, so configuring again does not rebuild the wrapper.
        file(COPY_FILE "${patched}.new" "${patched}" ONLY_IF_DIFFERENT)
        file(REMOVE "${patched}.new")
        set(${out_var} "${patched}" PARENT_SCOPE)
        return()
    endif()
    file(REMOVE "${patched}.new" "${patched}")

    # Already fixed: run loops are erased one entry at a time, by iterator, never by key.
    string(REGEX MATCHALL "hostRunLoops\\.erase \\([^)]*\\)" erasures "${text}")
    set(erasures_by_key ${erasures})
    list(REMOVE_ITEM erasures_by_key "hostRunLoops.erase (it)")
    if(erasures AND NOT erasures_by_key)
        set(${out_var} "" PARENT_SCOPE)
        return()
    endif()

    message(FATAL_ERROR
        "The JUCE VST3 wrapper ${wrapper} is neither the text that ${patch} fixes nor one that "
        "already has its fix (a removed editor takes only its own host run loop entry). Check "
        "whether this JUCE still removes every entry of a shared run loop, then update the patch "
        "or drop it.")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

zirno_choose_vst3_wrapper("${JUCE_MODULES_DIR}"
                          "${CMAKE_SOURCE_DIR}/cmake/patches/juce-vst3-remove-one-run-loop.patch"
                          "${CMAKE_BINARY_DIR}/juce-patched"
                          ZIRNO_PATCHED_VST3_WRAPPER)

if(ZIRNO_PATCHED_VST3_WRAPPER)
    # The module's VST3 source file does nothing but include the wrapper: the patched copy is
    # compiled in its place, and finds the module's other files it includes ("../utility/...")
    # beside the installed wrapper.
    set(module_source "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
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
    set_source_files_properties("${ZIRNO_PATCHED_VST3_WRAPPER}" PROPERTIES
        COMPILE_OPTIONS "-iquote;${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")
endif()
