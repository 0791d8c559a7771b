# JUCE comes from Debian's juce-modules-source package (scripts/setup.sh installs it).
find_package(JUCE 7.0.5 CONFIG REQUIRED)

# Compile definitions every JUCE build of this project shares. Debian strips the FLAC and Ogg
# sources; nothing here reads compressed audio, browses the web or fetches URLs. The VST2 SDK
# is not available, so the VST3 cannot declare itself a replacement for a VST2 plug-in.
set(ZIRNO_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)
