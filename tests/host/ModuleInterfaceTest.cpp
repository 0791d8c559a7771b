// What the VST3 module itself tells a host, below JUCE's hosting layer: the factory's vendor
// and classes, and the unit and program list that JUCE's plug-in instance does not surface.
#include "tests/host/HostedPlugin.h"
#include "tests/host/Vst3Interfaces.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using hosttest::componentOf;
using hosttest::Released;

namespace
{
// Reinterprets the UTF-16 code units of a VST3 String128 as JUCE's UTF-16 character type and
// copies them up to the first zero unit.
juce::String fromString128 (const Vst::String128 text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}
} // namespace

TEST (VST3Module, FactoryNamesVendorAndBothClasses)
{
    // Opens the shared library itself rather than going through a plug-in format, so each exported
    // entry point can be checked on its own.
    juce::DynamicLibrary module;
    ASSERT_TRUE (module.open (hosttest::zirnoModule().getFullPathName()));

    // EXPECT rather than ASSERT, so a missing export is reported by name and the remaining ones
    // are still checked.
    for (const char* entry : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_NE (module.getFunction (entry), nullptr) << entry;

    using GetFactory = IPluginFactory* (PLUGIN_API*) ();
    auto getFactory = reinterpret_cast<GetFactory> (module.getFunction ("GetPluginFactory"));
    ASSERT_NE (getFactory, nullptr);

    // The factory comes straight from the module's GetPluginFactory export; no ModuleEntry call is
    // made first.
    Released<IPluginFactory> factory { getFactory() };
    ASSERT_NE (factory.pointer, nullptr);

    PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "VANTUR");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");

    // The second factory interface is asked of the same object because only PClassInfo2 carries
    // the subcategories and version checked below.
    Released<IPluginFactory2> factory2;
    ASSERT_EQ (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2.pointer)), kResultOk);
    ASSERT_EQ (factory2->countClasses(), 2);

    juce::StringArray categories;

    // The bound of 2 matches the count asserted just above, so both indexes are valid for
    // getClassInfo2.
    for (int32 index = 0; index < 2; ++index)
    {
        PClassInfo2 classInfo {};
        ASSERT_EQ (factory2->getClassInfo2 (index, &classInfo), kResultOk);
        categories.add (classInfo.category);
        EXPECT_STREQ (classInfo.name, "ZIRNO");
        EXPECT_STREQ (classInfo.vendor, "VANTUR");
        EXPECT_STREQ (classInfo.version, "1.0.0");

        // Only the audio-effect class is expected to carry these subcategories; the controller
        // class's subcategories are left unchecked.
        if (juce::String (classInfo.category) == kVstAudioEffectClass)
        {
            EXPECT_STREQ (classInfo.subCategories, "Fx|Dynamics");
        }
    }

    // Checked as a set, so the test holds whichever order the factory lists its two classes in.
    EXPECT_TRUE (categories.contains ("Audio Module Class"));
    EXPECT_TRUE (categories.contains ("Component Controller Class"));
}

TEST (VST3Module, OneUnitWithOneProgramNamedAfterTheProduct)
{
    auto plugin = hosttest::loadZirno();
    auto* component = componentOf (*plugin);
    ASSERT_NE (component, nullptr);

    Released<Vst::IUnitInfo> units;
    // The unit interface is asked of the component that the JUCE instance wraps, since JUCE's
    // instance offers no access to units or program lists.
    ASSERT_EQ (component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units.pointer)), kResultOk);

    EXPECT_EQ (units->getUnitCount(), 1);
    ASSERT_EQ (units->getProgramListCount(), 1);

    Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), kResultOk);
    EXPECT_EQ (list.programCount, 1);

    Vst::String128 name {};
    // The program name is read by the list's id, not its index, with program index 0 as the only
    // program the list holds.
    ASSERT_EQ (units->getProgramName (list.id, 0, name), kResultOk);
    EXPECT_EQ (fromString128 (name), "ZIRNO");

    // No MIDI buses in either direction.
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 0);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kOutput), 0);
}
