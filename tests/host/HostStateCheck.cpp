/*
 * Judges a state against a marked baseline. The constructor moves three parameters away from their
 * first settings and saves that as the marked state. check reloads the marked state, loads the
 * given bytes, and accepts either an unchanged marked state or one whose parameters all read
 * within 0..1 and that reloads to itself.
 */
#include "tests/host/HostStateCheck.h"

namespace hosttest
{
HostStateCheck::HostStateCheck (const juce::File& pluginModule) : host (pluginModule, nullptr)
{
    host.setParameter (host.parameterId ("Umbral"), 0.25);
    host.setParameter (host.parameterId ("Mezcla"), 0.37);
    host.setParameter (host.parameterId ("Bypass"), 1.0);
    marked = saved();
}

std::vector<char> HostStateCheck::saved()
{
    SizedStream stream;
    host.saveState (stream);
    return stream.bytes;
}

void HostStateCheck::load (const std::vector<char>& state)
{
    SizedStream stream (state);
    host.loadPreset (stream);
}

std::string HostStateCheck::check (const void* data, std::size_t numBytes)
{
    load (marked);

    // If the baseline itself does not round-trip, no verdict on the input could be told apart from
    // that.
    if (saved() != marked)
        return "the marked state did not restore";

    const auto* bytes = static_cast<const char*> (data);
    load (std::vector<char> (bytes, bytes + numBytes));
    const auto after = saved();

    // An unchanged state means the input was refused whole.
    if (after == marked)
        return {};

    for (const auto id : host.parameterIds())
    {
        const auto value = host.parameterValue (id);

        // The negated form also catches NaN, which fails both comparisons.
        if (! (value >= 0.0 && value <= 1.0))
            return "parameter " + std::to_string (id) + " reads " + std::to_string (value);
    }

    load (after);

    if (saved() != after)
        return "the state saved after a restore does not load back to itself";

    return {};
}
} // namespace hosttest
