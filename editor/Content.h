#pragma once

#include "editor/Assets.h"
#include "editor/ControlMap.h"
#include "editor/JuceCompat.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

class ZirnoProcessor;

namespace kui
{
// The editor's whole user interface in one component: no child widgets, everything drawn and
// hit-tested by hand in the 1600 x 1000 design space. The editor window scales it as a whole,
// so mouse positions arrive in design units. It never repaints itself: the editor's timer does.
// When it goes, it leaves nothing open behind it: a knob drag's gesture is ended, and its menu
// and dialogs are taken down. The editor takes them down too while its window cannot be seen.
class Content : public juce::Component
{
public:
    explicit Content (ZirnoProcessor& processor);
    ~Content() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Control map and parameters.
    int hitTestControl (juce::Point<float> position) const;
    float getKnobValue (const KnobInfo& knob) const;
    void setKnobValue (const KnobInfo& knob, float displayed);
    void setParameterValue (const juce::String& parameterId, float plainValue);
    void toggleParameter (const juce::String& parameterId);
    int getMeterMode() const;

    // A/B comparison.
    void switchAbSnapshot();

    // Menus and the save-preset dialog.
    void showPresetMenu();
    void showMainMenu();
    void handlePresetMenuResult (int result, const juce::Array<juce::File>& files);
    void handleMainMenuResult (int result);

    // The menus' result callbacks: they reach this content only while it exists.
    std::function<void (int)> makePresetMenuCallback (const juce::Array<juce::File>& files);
    std::function<void (int)> makeMainMenuCallback();
    void showSavePresetDialog();

    // Takes down what it opened that is still open: its menu is dismissed with nothing chosen,
    // the save dialog is cancelled (nothing is written) and the About box closes.
    void closeWhatItOpened();

    // Header bar and meter panel painting.
    void drawHeader (juce::Graphics& g);
    void drawMeterPanel (juce::Graphics& g);
    void drawVuMeter (juce::Graphics& g, juce::Point<float> centre, float radius, float value,
                      const juce::String& label, bool labelOnLeft);

    std::function<void (float)> onScaleChange;
    ZirnoProcessor& processor;
    std::shared_ptr<Assets> assets;
    juce::Image cachedBackground;
    float cachedBackgroundScale = -1.0f;
    float gainReductionNeedle = 0.84f;
    float levelNeedle = 0.0f;
    int hoveredControl = -1;
    int dragControl = -1;
    float dragStartValue = 0.0f;
    float dragStartY = 0.0f;
    std::uint32_t savedFlashUntil = 0;

private:
    juce::RangedAudioParameter* findParameter (const juce::String& parameterId) const;

    // A parameter's plain value from the atomic the audio thread reads; 0 for an unknown id.
    float getPlainValue (const juce::String& parameterId) const;

    // Switches ("autogain", "analog", "bypass") count as on above 0.5.
    bool isSwitchOn (const juce::String& parameterId) const;

    // Ends the knob drag in progress, if any: its gesture ends and the value stays.
    void endKnobDrag();

    // A change to a knob's parameter by a double click or the wheel, wrapped in a gesture.
    using KnobChange = std::function<void (juce::RangedAudioParameter&, const KnobInfo&)>;
    void changeKnobInGesture (int controlId, float eventY, const KnobChange& change);

    // The meter panel in two layers: what never moves (its glow, the needle scales, the graph's
    // frame, grid and title), then what does. Neither overlaps what the other draws after it,
    // so the two in this order give the pixels of drawMeterPanel, which draws both.
    void drawMeterPanelStatic (juce::Graphics& g);
    void drawMeterPanelLive (juce::Graphics& g);

    // The cached background with the panel's static layer drawn on it at exactly
    // cachedBackgroundScale: a frame at that scale starts from it instead of drawing that layer
    // anew. Null until such a frame; dropped with the background cache.
    juce::Image cachedBackdrop;

    // What the content opened that outlives a press. The answers hold the content weakly, but a
    // dialog also lays itself out around it, and a menu left open would answer a window that is
    // gone: the content takes them down when it goes. At most one menu is open at a time, since
    // a press anywhere else dismisses it. The dialogs are modal, and JUCE keeps one modal state
    // for the whole process: one left open over a window nobody can see would hold every other
    // window of the process, other instances' editors too.
    bool menuShowing = false;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog;
    compat::ScopedMessageBox aboutBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Content)
};
}
