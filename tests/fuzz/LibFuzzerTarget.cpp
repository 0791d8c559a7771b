// libFuzzer entry point for one reader of outside data; ZIRNO_FUZZ_PRESET_FILE selects the
// preset file reader, otherwise the state block reader. Built only with clang (see the
// CMakeLists.txt beside this file); any broken invariant aborts so the fuzzer keeps the input.
#include "tests/fuzz/FuzzChecks.h"
#include "tests/support/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    testsupport::useTemporaryHome();
    // Never shut down: the fuzzer leaves through exit() at any moment, and JUCE must not be torn
    // down under the shared processor.
    static auto* const juceForTheWholeRun = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceForTheWholeRun);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
#if ZIRNO_FUZZ_PRESET_FILE
    const auto problem = fuzzchecks::checkPresetFile (data, size);
#else
    const auto problem = fuzzchecks::checkStateBlock (data, size);
#endif

    if (! problem.empty())
    {
        std::fprintf (stderr, "%s\n", problem.c_str());
        std::abort();
    }

    return 0;
}
