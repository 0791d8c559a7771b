# The system's own sources, compiled once into the ZIRNO static library.
set(ZIRNO_SOURCES
    processor/KnobMapping.cpp
    processor/ValueTexts.cpp
    processor/ParameterLayout.cpp
    processor/FactoryPresets.cpp
    processor/UserDataFolder.cpp
    processor/UntrustedXml.cpp
    processor/UserPresetFile.cpp
    processor/PresetManager.cpp
    processor/ZirnoProcessor.cpp
    processor/ZirnoProcessorAudio.cpp
    processor/ChannelDetector.cpp
    processor/OutputStage.cpp
    processor/MeterAccumulator.cpp
    processor/HistoryRing.cpp
    processor/ZirnoProcessorState.cpp)
list(TRANSFORM ZIRNO_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/")
