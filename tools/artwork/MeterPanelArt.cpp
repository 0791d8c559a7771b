#include "tools/artwork/Parts.h"

#include "editor/ControlMap.h"
#include "tools/artwork/Materials.h"
#include "tools/artwork/Palette.h"

namespace artwork
{
void drawMeterPanelArt (juce::Graphics& g)
{
    // Only the recess: scales, needles, graph, tabs and labels are all drawn live on it. The
    // live glow fills the inner panel square-cornered, so the rounding stays in the 2-unit rim.
    const auto panel = kui::meterPanelBounds;
    drawRecess (g, panel, 8.0f, juce::Colour (0xFF080706));

    juce::Graphics::ScopedSaveState state (g);
    juce::Path clip;
    clip.addRoundedRectangle (panel, 8.0f);
    g.reduceClipRegion (clip);

    // The floor of the panel darkens towards its lower corners, away from the light.
    g.setGradientFill (juce::ColourGradient (palette::shadow.withAlpha (0.0f), panel.getCentreX(), panel.getY() + 60.0f,
                                             palette::shadow.withAlpha (0.35f), panel.getX(), panel.getBottom(), true));
    g.fillRect (panel);
}
}
