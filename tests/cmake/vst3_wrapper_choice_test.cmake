# What the VST3 wrapper compiles (cmake/JuceVst3Wrapper.cmake), for module trees made here from
# the installed JUCE, for each carried patch (three in the wrapper itself, one in juce_VST3Common.h):
# the installed file is patched, one that already has a fix is taken as it is for that fix, and
# any other text stops the configure step with a message that names the file and the patch.
#   cmake -DSOURCE_DIR=<tree> -DMODULES_DIR=<JUCE modules> -DWORK_DIR=<scratch> -P <this file>
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/JuceVst3Wrapper.cmake")

set(patch "${SOURCE_DIR}/cmake/patches/juce-vst3-remove-one-run-loop.patch")
set(restart_patch "${SOURCE_DIR}/cmake/patches/juce-vst3-deferred-param-values-restart.patch")
set(trailer_patch "${SOURCE_DIR}/cmake/patches/juce-vst3-state-trailer-bounds.patch")

# A module tree whose file (a path inside the modules) holds the text; its path in out_var.
function(make_file name file text out_var)
    set(modules "${WORK_DIR}/${name}/modules")
    file(WRITE "${modules}/${file}" "${text}")
    set(${out_var} "${modules}" PARENT_SCOPE)
endfunction()

# A module tree whose wrapper holds the text.
function(make_modules name text out_var)
    make_file(${name} "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" "${text}" modules)
    set(${out_var} "${modules}" PARENT_SCOPE)
endfunction()

set(common_patch "${SOURCE_DIR}/cmake/patches/juce-vst3-wider-host-buses.patch")
set(common_header "juce_audio_processors/format_types/juce_VST3Common.h")

if(DEFINED CHOOSE_IN)
    # Run as a child for the tree that must stop the configure step.
    if(CHOOSE STREQUAL "wrapper")
        zirno_choose_vst3_wrapper("${CHOOSE_IN}" "${patch}" "${restart_patch}" "${trailer_patch}" "${WORK_DIR}/stopped" chosen)
    else()
        zirno_choose_vst3_common_header("${CHOOSE_IN}" "${common_patch}" "${WORK_DIR}/stopped" chosen)
    endif()
    return()
endif()

# Runs the choice of what (wrapper or header) for the module tree in a child, which must stop
# with a message that names the file and the patch.
function(expect_configure_stops what modules file patch_name)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR}
                            -DCHOOSE=${what} -DCHOOSE_IN=${modules} -P "${CMAKE_CURRENT_LIST_FILE}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(FIND "${output}" "${modules}/${file}" names_file)
    string(FIND "${output}" "${patch_name}" names_patch)
    if(result EQUAL 0 OR names_file EQUAL -1 OR names_patch EQUAL -1)
        message(FATAL_ERROR "an unknown ${what} did not stop the configure step with a message naming "
                            "the file and the patch (status ${result}):\n${output}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(READ "${MODULES_DIR}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp" installed)

# The wrapper of the tree named, chosen: its path in out_var, "" when taken as installed.
function(choose_wrapper name text out_var)
    make_modules(${name} "${text}" modules)
    zirno_choose_vst3_wrapper("${modules}" "${patch}" "${restart_patch}" "${trailer_patch}" "${WORK_DIR}/${name}/out" chosen)
    set(${out_var} "${chosen}" PARENT_SCOPE)
endfunction()

# What each fix makes of the wrapper's text.
function(expect_every_fix text where)
    if(NOT text MATCHES "hostRunLoops\\.erase \\(it\\)" OR text MATCHES "hostRunLoops\\.erase \\(runLoop\\)")
        message(FATAL_ERROR "${where} still erases a run loop by key")
    endif()
    string(REGEX MATCH "setComponentState \\(IBStream\\*\\) override[^}]*}[^}]*}[^}]*}[^}]*}" body "${text}")
    if(NOT body MATCHES "paramValuesRestart\\.request\\(\\);.*return kResultOk;" OR body MATCHES "restartComponent")
        message(FATAL_ERROR "${where}'s setComponentState does not defer its restart and report success:\n${body}")
    endif()
    string(REGEX MATCH "privateDataSize = ByteOrder::swapIfBigEndian \\(privateDataSize\\);[^}]*}" body "${text}")
    if(NOT body MATCHES "privateDataSize > sizeBeforeSizeField - sizeof \\(uint64\\)\\)[ \n]*return;[ \n]*size -= privateDataSize")
        message(FATAL_ERROR "${where}'s setStateInformation takes the trailer's size without checking that it fits:\n${body}")
    endif()
endfunction()

# As installed (CRLF line endings and all): the patched copy, with every fix.
choose_wrapper(installed "${installed}" chosen)
if(NOT chosen STREQUAL "${WORK_DIR}/installed/out/juce_VST3_Wrapper.cpp")
    message(FATAL_ERROR "the installed wrapper was not patched: chose '${chosen}'")
endif()
file(READ "${chosen}" patched)
expect_every_fix("${patched}" "the patched copy")

# Already fixed (the patched text itself): compiled as it is.
choose_wrapper(fixed "${patched}" chosen)
if(NOT chosen STREQUAL "")
    message(FATAL_ERROR "a wrapper that already has every fix was patched again: chose '${chosen}'")
endif()

# One fix already there, the others not: the copy has every fix.
foreach(only run-loop restart trailer)
    if(only STREQUAL "run-loop")
        set(fix "${patch}")
    elseif(only STREQUAL "restart")
        set(fix "${restart_patch}")
    else()
        set(fix "${trailer_patch}")
    endif()
    string(REPLACE "\r\n" "\n" half "${installed}")
    file(WRITE "${WORK_DIR}/half.cpp" "${half}")
    execute_process(COMMAND patch --batch --silent "${WORK_DIR}/half.cpp" "${fix}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "could not make a wrapper with only the ${only} fix")
    endif()
    file(READ "${WORK_DIR}/half.cpp" half)
    choose_wrapper(only-${only} "${half}" chosen)
    if(NOT chosen STREQUAL "${WORK_DIR}/only-${only}/out/juce_VST3_Wrapper.cpp")
        message(FATAL_ERROR "a wrapper with only the ${only} fix was not patched: chose '${chosen}'")
    endif()
    file(READ "${chosen}" text)
    expect_every_fix("${text}" "the copy of a wrapper with only the ${only} fix")
endforeach()

# Neither, for each fix: the line that the patch changes reads otherwise.
string(REPLACE "hostRunLoops.erase (runLoop);" "hostRunLoops.clear();" other "${installed}")
make_modules(other "${other}" modules)
expect_configure_stops(wrapper "${modules}" "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp"
                       "juce-vst3-remove-one-run-loop.patch")

string(REPLACE "return Vst::EditController::setComponentState (stream);" "return kResultTrue;" other "${installed}")
make_modules(other-restart "${other}" modules)
expect_configure_stops(wrapper "${modules}" "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp"
                       "juce-vst3-deferred-param-values-restart.patch")

string(REPLACE "size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);"
               "size = jmax ((uint64) 0, size - privateDataSize);" other "${installed}")
make_modules(other-trailer "${other}" modules)
expect_configure_stops(wrapper "${modules}" "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp"
                       "juce-vst3-state-trailer-bounds.patch")

# juce_VST3Common.h, as installed: a patched copy in an include directory of its own, whose
# buses may be wider than the layout, on the input side and on the output side.
file(READ "${MODULES_DIR}/${common_header}" installed)
make_file(common-installed "${common_header}" "${installed}" modules)
zirno_choose_vst3_common_header("${modules}" "${common_patch}" "${WORK_DIR}/common-installed/out" chosen)
if(NOT chosen STREQUAL "${WORK_DIR}/common-installed/out/include")
    message(FATAL_ERROR "the installed juce_VST3Common.h was not patched: chose '${chosen}'")
endif()
file(READ "${chosen}/${common_header}" patched)
foreach(direction input output)
    if(NOT patched MATCHES "validateLayouts<HostBusDirection::${direction}, FloatType>")
        message(FATAL_ERROR "the patched juce_VST3Common.h does not check ${direction} buses as host buses")
    endif()
endforeach()

# Already fixed (the patched text itself): compiled as it is.
make_file(common-fixed "${common_header}" "${patched}" modules)
zirno_choose_vst3_common_header("${modules}" "${common_patch}" "${WORK_DIR}/common-fixed/out" chosen)
if(NOT chosen STREQUAL "" OR EXISTS "${WORK_DIR}/common-fixed/out/include/${common_header}")
    message(FATAL_ERROR "a juce_VST3Common.h that already has the fix was patched again: chose '${chosen}'")
endif()

# Neither: the check the patch changes reads otherwise.
string(REPLACE "(int) mapIterator->size() != it->numChannels" "(int) mapIterator->size() > it->numChannels"
       other "${installed}")
make_file(common-other "${common_header}" "${other}" modules)
expect_configure_stops(header "${modules}" "${common_header}" "juce-vst3-wider-host-buses.patch")

file(REMOVE_RECURSE "${WORK_DIR}")
