# What the deliverables embed: the three fonts that scripts/fetch-fonts.sh places in the build
# tree, and the background artwork that the build draws with tools/artwork. JUCE's resource
# embedding names each "Jura-Light.ttf" -> "JuraLight_ttf" and generates getNamedResource.
set(ZIRNO_RESOURCE_DIR "${CMAKE_BINARY_DIR}/resources")
set(ZIRNO_FONT_FILES
    "${ZIRNO_RESOURCE_DIR}/Jura-Light.ttf"
    "${ZIRNO_RESOURCE_DIR}/Jura-Medium.ttf"
    "${ZIRNO_RESOURCE_DIR}/GeistMono-Regular.ttf")
set(ZIRNO_ARTWORK_FILE "${ZIRNO_RESOURCE_DIR}/bg.jpg")

foreach(font ${ZIRNO_FONT_FILES})
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "${font} is missing: run scripts/setup.sh (it fetches the fonts)")
    endif()
endforeach()

# JUCE wants every embedded file to exist when the build is configured; the artwork is drawn
# later, so a fresh tree starts from an empty stand-in that the drawing step replaces.
if(NOT EXISTS "${ZIRNO_ARTWORK_FILE}")
    file(TOUCH "${ZIRNO_ARTWORK_FILE}")
endif()

add_subdirectory("${CMAKE_SOURCE_DIR}/tools/artwork" "${CMAKE_BINARY_DIR}/tools/artwork")

add_custom_command(
    OUTPUT "${ZIRNO_ARTWORK_FILE}"
    COMMAND zirno_artwork "${ZIRNO_RESOURCE_DIR}" "${ZIRNO_ARTWORK_FILE}"
    DEPENDS zirno_artwork ${ZIRNO_FONT_FILES}
    COMMENT "Drawing the editor's background artwork"
    VERBATIM)
add_custom_target(zirno_artwork_image DEPENDS "${ZIRNO_ARTWORK_FILE}")

juce_add_binary_data(ZirnoResources
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES ${ZIRNO_FONT_FILES} "${ZIRNO_ARTWORK_FILE}")
add_dependencies(ZirnoResources zirno_artwork_image)
set_target_properties(ZirnoResources PROPERTIES POSITION_INDEPENDENT_CODE ON)

# JUCE regenerates the embedded data only when the list of files changes, not their contents:
# make a redrawn artwork or a replaced font reach the deliverables too.
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_ZirnoResources/JuceLibraryCode/BinaryData1.cpp"
    APPEND
    DEPENDS ${ZIRNO_FONT_FILES} "${ZIRNO_ARTWORK_FILE}")
