# Which VST3 wrapper the build compiles (cmake/JuceVst3Wrapper.cmake), for module trees made here
# from the installed JUCE: the installed wrapper is patched, one that already has the fix is
# taken as it is, and any other text stops the configure step with a message that names the
# wrapper and the patch.
#   cmake -DSOURCE_DIR=<tree> -DMODULES_DIR=<JUCE modules> -DWORK_DIR=<scratch> -P <this file>
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/JuceVst3Wrapper.cmake")

set(patch "${SOURCE_DIR}/cmake/patches/juce-vst3-remove-one-run-loop.patch")

# A module tree whose wrapper holds the text; its path in out_var.
function(make_modules name text out_var)
    set(modules "${WORK_DIR}/${name}/modules")
    file(WRITE "${modules}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" "${text}")
    set(${out_var} "${modules}" PARENT_SCOPE)
endfunction()

if(DEFINED CHOOSE_IN)
    # Run as a child for the tree that must stop the configure step.
    zirno_choose_vst3_wrapper("${CHOOSE_IN}" "${patch}" "${WORK_DIR}/stopped" chosen)
    return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(READ "${MODULES_DIR}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" installed)

# As installed (CRLF line endings and all): the patched copy, by iterator and never by key.
make_modules(installed "${installed}" modules)
zirno_choose_vst3_wrapper("${modules}" "${patch}" "${WORK_DIR}/installed/out" chosen)
if(NOT chosen STREQUAL "${WORK_DIR}/installed/out/juce_VST3_Wrapper.cpp")
    message(FATAL_ERROR "the installed wrapper was not patched: chose '${chosen}'")
endif()
file(READ "${chosen}" patched)
if(NOT patched MATCHES "hostRunLoops\\.erase \\(it\\)" OR patched MATCHES "hostRunLoops\\.erase \\(runLoop\\)")
    message(FATAL_ERROR "the patched copy still erases a run loop by key")
endif()

# Already fixed (the patched text itself): compiled as it is.
make_modules(fixed "${patched}" modules)
zirno_choose_vst3_wrapper("${modules}" "${patch}" "${WORK_DIR}/fixed/out" chosen)
if(NOT chosen STREQUAL "")
    message(FATAL_ERROR "a wrapper that already has the fix was patched again: chose '${chosen}'")
endif()

# Neither: the line the patch changes reads otherwise.
string(REPLACE "hostRunLoops.erase (runLoop);" "hostRunLoops.clear();" other "${installed}")
make_modules(other "${other}" modules)
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR} -DCHOOSE_IN=${modules}
                        -P "${CMAKE_CURRENT_LIST_FILE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(FIND "${output}" "${modules}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" names_wrapper)
string(FIND "${output}" "juce-vst3-remove-one-run-loop.patch" names_patch)
if(result EQUAL 0 OR names_wrapper EQUAL -1 OR names_patch EQUAL -1)
    message(FATAL_ERROR "an unknown wrapper did not stop the configure step with a message naming "
                        "the wrapper and the patch (status ${result}):\n${output}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
