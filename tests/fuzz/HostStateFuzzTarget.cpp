// libFuzzer entry point for states handed to the built plug-in's IComponent::setState as a host
// hands them over (see tests/host/HostStateCheck.h). Built only with clang (see the
// CMakeLists.txt beside this file); any broken invariant aborts so the fuzzer keeps the input.
#include "tests/host/HostStateCheck.h"
#include "tests/host/ZirnoBundle.h"
#include "tests/support/TemporaryHome.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    testsupport::useTemporaryHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Made once and never destroyed: the fuzzer leaves through exit() at any moment.
    static auto* const checker = new hosttest::HostStateCheck (hosttest::zirnoModule());
    const auto problem = checker->check (data, size);

    if (! problem.empty())
    {
        std::fprintf (stderr, "%s\n", problem.c_str());
        std::abort();
    }

    return 0;
}
