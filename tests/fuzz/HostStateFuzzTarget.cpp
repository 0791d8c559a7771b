// libFuzzer entry point for states handed to the built plug-in's IComponent::setState as a host
// hands them over (see tests/host/HostStateCheck.h). Built only with clang (see the
// CMakeLists.txt beside this file); any broken invariant aborts so the fuzzer keeps the input.
#include "tests/host/HostStateCheck.h"
#include "tests/host/ZirnoBundle.h"
#include "tests/support/TemporaryHome.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
hosttest::HostStateCheck* checker = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    testsupport::useTemporaryHome();

    // The plug-in's module is opened before the first input, so that the fuzzer counts its
    // coverage from the start. The check is never destroyed: the fuzzer leaves through exit() at
    // any moment.
    checker = new hosttest::HostStateCheck (hosttest::zirnoModule());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto problem = checker->check (data, size);

    if (! problem.empty())
    {
        std::fprintf (stderr, "%s\n", problem.c_str());
        std::abort();
    }

    return 0;
}
