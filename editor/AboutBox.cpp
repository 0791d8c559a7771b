#include "editor/AboutBox.h"

namespace kui
{
namespace
{
constexpr const char* productVersion = "1.0.0";

// The maker has no web address; its name stands on the line where one would go.
constexpr const char* makerName = "VANTUR";
}

juce::MessageBoxOptions makeAboutBoxOptions (juce::Component* associatedComponent)
{
    const auto message = juce::String (juce::CharPointer_UTF8 ("Compresor vocal \xc2\xb7 versi\xc3\xb3n "))
                         + productVersion + "\n\n" + makerName;

    return compat::makeOptionsOk (juce::MessageBoxIconType::InfoIcon, "ZIRNO", message, "OK", associatedComponent);
}

compat::ScopedMessageBox showAboutBox (juce::Component& associatedComponent)
{
    return compat::showScopedAsync (makeAboutBoxOptions (&associatedComponent));
}
}
