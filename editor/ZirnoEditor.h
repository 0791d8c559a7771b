#pragma once

#include "editor/Content.h"
#include "editor/WindowVisibility.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>

class ZirnoProcessor;

// The plug-in window: shows the content scaled as a whole, remembers the scale, switches GPU
// rendering and moves the needle meters at 30 Hz, repainting them while the window can be seen
// (the only repaints the editor asks for). While it cannot be seen, the mouse is let go of and
// the content's menu and dialogs are taken down.
class ZirnoEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit ZirnoEditor (ZirnoProcessor& processor);
    ~ZirnoEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Limits s to 0.6..1.5 and resizes the window to match.
    void setScale (float s);

    // Attaches or detaches the OpenGL context to match "gpu.txt".
    void applyGpuSetting();

    kui::Content* getContent() const noexcept { return content.get(); }
    float getScale() const noexcept { return scale; }
    bool isGpuAttached() const noexcept { return openGLContext.isAttached(); }

private:
    void timerCallback() override;
    void updateMeters();

    ZirnoProcessor& processorRef;
    std::unique_ptr<kui::Content> content;
    float scale = 0.8f;
    bool initialised = false;
    kui::WindowVisibility windowVisibility;
    juce::OpenGLContext openGLContext;

    // The tests run single timer ticks through this, so that a needle step can be checked
    // without waiting on the timer, and see which component the OpenGL context is bound to;
    // nothing else uses it.
    friend struct ZirnoEditorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZirnoEditor)
};
