# The plug-in. juce_add_plugin makes the target ZIRNO: the one static library that holds the
# system's own code (processor/, editor/) with the JUCE modules it needs. ZIRNO_VST3 and
# ZIRNO_Standalone wrap it; the tests and the benchmarks link it too.
juce_add_plugin(ZIRNO
    PRODUCT_NAME "ZIRNO"
    COMPANY_NAME "VANTUR"
    COMPANY_WEBSITE ""
    COMPANY_EMAIL ""
    PLUGIN_MANUFACTURER_CODE VNTR
    PLUGIN_CODE ZRNO
    VERSION 1.0.0
    FORMATS VST3 Standalone
    VST3_CATEGORIES Fx Dynamics
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

include(SourceFiles)
include(EmbeddedResources)

target_sources(ZIRNO PRIVATE ${ZIRNO_SOURCES})
zirno_warn_on_sources(${ZIRNO_SOURCES})

target_include_directories(ZIRNO PUBLIC "${CMAKE_SOURCE_DIR}")

target_compile_definitions(ZIRNO PUBLIC ${ZIRNO_JUCE_DEFINITIONS})

target_link_libraries(ZIRNO
    PRIVATE
        ZirnoResources
        juce::juce_audio_utils
        juce::juce_opengl
        juce::juce_cryptography
    PUBLIC
        juce::juce_recommended_config_flags)

# The editor asks the display whether its window can be seen over an XCB connection of its own.
find_package(X11 REQUIRED COMPONENTS xcb)
target_link_libraries(ZIRNO PRIVATE X11::xcb)

# JUCE's headers are not ours to warn about.
foreach(module juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
               juce_gui_extra juce_opengl juce_audio_basics juce_audio_devices juce_audio_formats
               juce_audio_processors juce_audio_utils juce_cryptography juce_audio_plugin_client)
    if(TARGET ${module})
        set_target_properties(${module} PROPERTIES SYSTEM TRUE)
    endif()
endforeach()

if(ZIRNO_LIBFUZZER)
    # clang links its sanitizer runtimes into executables only: the plug-in's module takes them
    # from the fuzz target that loads it, so it may leave their symbols undefined, which JUCE's
    # --no-undefined refuses.
    target_link_options(ZIRNO_VST3 PRIVATE -Wl,-z,undefs)
endif()
