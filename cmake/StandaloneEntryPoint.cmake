# The standalone program starts from an entry point of ours, which refuses to start, with a
# clear message, where no display can be opened, then hands over to JUCE's own.
find_package(X11 REQUIRED)
target_sources(ZIRNO_Standalone PRIVATE "${CMAKE_SOURCE_DIR}/editor/StandaloneMain.cpp")
zirno_warn_on_sources("${CMAKE_SOURCE_DIR}/editor/StandaloneMain.cpp")
target_compile_definitions(ZIRNO_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1)
target_link_libraries(ZIRNO_Standalone PRIVATE X11::X11)
