#pragma once

#include <juce_graphics/juce_graphics.h>

// Where every control of the editor sits in its 1600 x 1000 design space. Hit testing, the live
// painting and the build-time artwork all take their numbers from here, so the three can never
// drift apart.
namespace kui
{
inline constexpr float designWidth = 1600.0f;
inline constexpr float designHeight = 1000.0f;

// Control ids: what the mouse can land on. -1 is no control.
namespace ControlIds
{
    inline constexpr int none = -1;
    inline constexpr int firstLargeKnob = 100;  // 100..103: thresh, attack, ratio, release
    inline constexpr int outKnob = 110;
    inline constexpr int mixKnob = 111;
    inline constexpr int trimKnob = 112;
    inline constexpr int linkKnob = 113;
    inline constexpr int firstChoiceButton = 200;  // 200 + 3 group + index
    inline constexpr int autogainOnButton = 210;
    inline constexpr int autogainOffButton = 211;
    inline constexpr int analogSwitch = 220;
    inline constexpr int firstMeterTab = 230;  // 230..232: gain reduction, output, input
    inline constexpr int presetName = 900;
    inline constexpr int previousPreset = 901;
    inline constexpr int nextPreset = 902;
    inline constexpr int abButton = 920;
    inline constexpr int saveButton = 921;
    inline constexpr int bypassButton = 922;
    inline constexpr int menuButton = 923;
}

// One knob of the control map. A null parameterId means "not a knob".
struct KnobInfo
{
    const char* parameterId = nullptr;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
    bool inverted = false;
};

// The knobs in painting order, and their ids.
inline constexpr int knobIds[] = { 100, 101, 102, 103, 110, 111, 112, 113 };

// The knob of a control id; all zeros for an id that is no knob.
KnobInfo getKnobInfo (int controlId);

// Knobs drawn as growing from 12 o'clock towards either side.
bool isBipolarKnob (int controlId);

// The parameter of each choice group: 0 "curva", 1 "empuje", 2 "tipo".
const char* getChoiceGroupParameterId (int group);

inline const juce::Rectangle<float> meterPanelBounds { 55.0f, 145.0f, 1190.0f, 280.0f };
inline const juce::Rectangle<float> presetBoxBounds { 635.0f, 27.5f, 410.0f, 65.0f };

inline const juce::Point<float> analogSwitchCentre { 1417.5f, 830.0f };
inline constexpr float analogSwitchHitRadius = 28.0f;

// Centre of large knob i (0..3).
juce::Point<float> getKnobCentre (int i);

// Drawn rectangles of the buttons and tabs.
juce::Rectangle<float> getChoiceButtonBounds (int group, int index);
juce::Rectangle<float> getAutogainButtonBounds (int which);  // 0 the on button, 1 the off button
juce::Rectangle<float> getTopButtonBounds (int i);           // 0 A/B, 1 save, 2 bypass, 3 menu
juce::Rectangle<float> getMeterTabBounds (int k);

// The header's preset-name area and arrows (their drawn rectangles are their hit areas).
juce::Rectangle<float> getPresetNameArea();
juce::Rectangle<float> getPresetArrowBounds (int which);  // 0 previous, 1 next

// Output peak columns: column c (0 left, 1 right), segment j (0 the lowest .. 21).
inline constexpr int peakSegmentCount = 22;
juce::Rectangle<float> getPeakSegmentBounds (int column, int segment);

// The control under a position in design units, or -1. Hit areas never overlap; the order of
// the tests is fixed all the same.
int hitTestControlAt (juce::Point<float> position) noexcept;
}
