// Bounded, deterministic fuzzing of states as a host hands them over: through the plug-in's own
// IComponent::setState, so that JUCE's reading of its trailer is in reach as well as the
// plug-in's reading of its own part. Every input starts from a state as the plug-in saves it and
// is damaged anywhere, or in the trailer's size field; the checks of HostStateCheck must hold
// for each.
#include "tests/fuzz/Mutator.h"
#include "tests/host/HostStateCheck.h"
#include "tests/host/ZirnoBundle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST (HostStateFuzz, DamagedStatesThroughSetStateAreTakenWholeOrNotAtAll)
{
    hosttest::HostStateCheck checker (hosttest::zirnoModule());
    const std::string valid (checker.markedState().begin(), checker.markedState().end());
    ASSERT_EQ (checker.check (valid.data(), valid.size()), "");

    // The size field sits before "JUCEPrivateData" at the state's end; the values near what fits
    // are where a bounds check goes wrong.
    const auto sizeField = valid.size() - 15 - 8;
    const std::uint64_t nearBounds[] = { 0, 1, sizeField - 9, sizeField - 8, sizeField - 7, sizeField, sizeField + 1,
                                         std::uint64_t { 1 } << 32, std::uint64_t { 1 } << 63, ~std::uint64_t { 0 } };

    fuzzing::Mutator mutator (0x5eed0003u);
    int failures = 0;

    for (int i = 0; i < 6000 && failures < 5; ++i)
    {
        auto input = valid;

        if (i % 2 == 0)
        {
            mutator.mutate (input);
        }
        else
        {
            auto value = mutator.below (2) == 0 ? nearBounds[mutator.below (std::size (nearBounds))]
                                                : (std::uint64_t (mutator.rng()) << 32) | mutator.rng();

            for (std::size_t byte = 0; byte < 8; ++byte, value >>= 8)
                input[sizeField + byte] = static_cast<char> (value & 0xffu);

            if (mutator.below (4) == 0)
                mutator.mutate (input);
        }

        const auto problem = checker.check (input.data(), input.size());

        if (! problem.empty())
        {
            ++failures;
            ADD_FAILURE() << "input " << i << ": " << problem << "\n" << ::testing::PrintToString (input);
        }
    }
}
