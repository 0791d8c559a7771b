/*
 * Holds the design-space geometry of the editor's controls and turns a point into the control
 * under it. Knob centres and radii come from a switch on the control id. Button, tab, arrow and
 * segment rectangles are computed from an index, and the painting code draws with these same
 * functions. hitTestControlAt runs through them in a fixed order and returns the first control
 * whose hit area contains the point; for most controls that area is the drawn shape grown by a
 * small margin.
 */
#include "editor/ControlMap.h"

#include <cmath>

namespace kui
{
namespace
{
    constexpr float largeKnobRadius = 47.5f;
    constexpr float smallKnobRadius = 31.0f;
    constexpr float largeKnobX[] = { 210.0f, 505.0f, 800.0f, 1095.0f };
    constexpr float largeKnobY = 580.0f;

    constexpr float topButtonY = 42.5f;
    constexpr float topButtonHeight = 35.0f;
    constexpr float topButtonWidth[] = { 85.0f, 85.0f, 85.0f, 55.0f };
    constexpr float topButtonCentreX[] = { 1170.0f, 1280.0f, 1390.0f, 1515.0f };

    // The knob hit area reaches 10 units beyond the drawn body.
    constexpr float knobHitMargin = 10.0f;

    // Strict on every side: left <= x < right, top <= y < bottom.
    bool inside (juce::Rectangle<float> area, juce::Point<float> p) noexcept
    {
        return p.x >= area.getX() && p.x < area.getRight() && p.y >= area.getY() && p.y < area.getBottom();
    }

    float distance (juce::Point<float> a, float cx, float cy) noexcept
    {
        const auto dx = a.x - cx;
        const auto dy = a.y - cy;
        return std::sqrt (dx * dx + dy * dy);
    }
}

KnobInfo getKnobInfo (int controlId)
{
    // Ids match knobIds; only thresh is marked inverted, and any other id gets the default
    // KnobInfo with a null parameterId.
    switch (controlId)
    {
        case 100: return { "thresh", largeKnobX[0], largeKnobY, largeKnobRadius, true };
        case 101: return { "attack", largeKnobX[1], largeKnobY, largeKnobRadius, false };
        case 102: return { "ratio", largeKnobX[2], largeKnobY, largeKnobRadius, false };
        case 103: return { "release", largeKnobX[3], largeKnobY, largeKnobRadius, false };
        case 110: return { "out", 1417.5f, 390.0f, 65.0f, false };
        case 111: return { "mix", 1350.0f, 655.0f, smallKnobRadius, false };
        case 112: return { "trim", 1485.0f, 655.0f, smallKnobRadius, false };
        case 113: return { "link", 1115.0f, 860.0f, smallKnobRadius, false };
        default: return {};
    }
}

bool isBipolarKnob (int controlId)
{
    return controlId == ControlIds::outKnob || controlId == ControlIds::trimKnob;
}

const char* getChoiceGroupParameterId (int group)
{
    static constexpr const char* ids[] = { "curva", "empuje", "tipo" };
    // group must be 0, 1 or 2.
    return ids[group];
}

juce::Point<float> getKnobCentre (int i)
{
    return { largeKnobX[i], largeKnobY };
}

juce::Rectangle<float> getChoiceButtonBounds (int group, int index)
{
    // Groups sit 325 units apart and buttons 95 apart within a group, each 80 wide around its
    // centre: group 1, index 2 has its centre at 325 + 135 + 190 = 650 and spans 610..690.
    return { 325.0f * (float) group + 135.0f + 95.0f * (float) index - 40.0f, 860.0f, 80.0f, 40.0f };
}

juce::Rectangle<float> getAutogainButtonBounds (int which)
{
    // Any which other than 0 gives the off button; at 100 wide, on spans 1300..1400 and off
    // 1435..1535.
    return { which == 0 ? 1300.0f : 1435.0f, 507.5f, 100.0f, 35.0f };
}

juce::Rectangle<float> getTopButtonBounds (int i)
{
    // Example: the menu button, i = 3, spans 1515 - 27.5 = 1487.5 to 1542.5.
    return { topButtonCentreX[i] - topButtonWidth[i] / 2.0f, topButtonY, topButtonWidth[i], topButtonHeight };
}

juce::Rectangle<float> getMeterTabBounds (int k)
{
    return { meterPanelBounds.getX() + 490.0f + 70.0f * (float) k, meterPanelBounds.getY() + 257.0f, 62.0f, 15.0f };
}

juce::Rectangle<float> getPresetNameArea()
{
    return { presetBoxBounds.getX() + 6.0f, presetBoxBounds.getY() + 16.0f, 300.0f, 44.0f };
}

juce::Rectangle<float> getPresetArrowBounds (int which)
{
    const auto fromRight = which == 0 ? 72.0f : 38.0f;
    // With the box's right edge at 1045, previous spans 973..1001 and next 1007..1035, both right
    // of the name area's 641..941.
    return { presetBoxBounds.getRight() - fromRight, presetBoxBounds.getY() + 20.0f, 28.0f, 36.0f };
}

juce::Rectangle<float> getPeakSegmentBounds (int column, int segment)
{
    // Segment 0 is the lowest, at y 712.75, and each next one is 6 units higher, so segment 21 is
    // at 586.75.
    return { 1217.5f + 18.0f * (float) column, 712.75f - 6.0f * (float) segment, 5.0f, 4.5f };
}

int hitTestControlAt (juce::Point<float> position) noexcept
{
    for (const auto id : knobIds)
    {
        const auto knob = getKnobInfo (id);
        // A knob is hit within 10 units beyond its radius: the out knob, radius 65, reacts up to
        // 75 from its centre.
        if (distance (position, knob.centreX, knob.centreY) < knob.radius + knobHitMargin)
            return id;
    }

    // Ids 200..208 are split into group and index as (id - 200) / 3 and (id - 200) % 3, the same
    // split the hover ring uses.
    for (int id = 200; id <= 208; ++id)
        if (inside (getChoiceButtonBounds ((id - 200) / 3, (id - 200) % 3).expanded (3.0f), position))
            return id;

    for (int which = 0; which < 2; ++which)
        if (inside (getAutogainButtonBounds (which).expanded (3.0f), position))
            return ControlIds::autogainOnButton + which;

    if (distance (position, analogSwitchCentre.x, analogSwitchCentre.y) < analogSwitchHitRadius)
        return ControlIds::analogSwitch;

    for (int k = 0; k < 3; ++k)
        if (inside (getMeterTabBounds (k).expanded (3.0f), position))
            return ControlIds::firstMeterTab + k;

    if (inside (getPresetArrowBounds (0), position))
        return ControlIds::previousPreset;
    if (inside (getPresetArrowBounds (1), position))
        return ControlIds::nextPreset;
    if (inside (getPresetNameArea(), position))
        return ControlIds::presetName;

    for (int i = 0; i < 4; ++i)
        if (inside (getTopButtonBounds (i).expanded (2.0f), position))
            return ControlIds::abButton + i;

    return ControlIds::none;
}
}
