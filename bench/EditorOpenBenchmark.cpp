// Time to open the editor window: the first one of the process (fonts loaded and the 2400 x 1500
// background decoded) and one more while another is open (the loaded assets shared). The two
// loading steps are timed alone as well, to show where the first opening spends its time.
#include "editor/Assets.h"
#include "editor/ZirnoEditor.h"
#include "processor/ZirnoProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void openEditor (benchmark::State& state, bool anotherIsOpen)
{
    ZirnoProcessor processor;
    std::unique_ptr<ZirnoEditor> alreadyOpen;
    if (anotherIsOpen)
        alreadyOpen = std::make_unique<ZirnoEditor> (processor);

    for (auto _ : state)
    {
        auto editor = std::make_unique<ZirnoEditor> (processor);
        benchmark::DoNotOptimize (editor.get());

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

void openFirstEditor (benchmark::State& state) { openEditor (state, false); }
void openSecondEditor (benchmark::State& state) { openEditor (state, true); }

void decodeBackground (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (loadBackgroundImage());
}

void loadTypefaces (benchmark::State& state)
{
    for (auto _ : state)
        for (const auto* name : { "JuraLight_ttf", "JuraMedium_ttf", "GeistMonoRegular_ttf" })
            benchmark::DoNotOptimize (loadTypeface (name));
}
} // namespace

BENCHMARK (openFirstEditor)->Unit (benchmark::kMillisecond);
BENCHMARK (openSecondEditor)->Unit (benchmark::kMillisecond);
BENCHMARK (decodeBackground)->Unit (benchmark::kMillisecond);
BENCHMARK (loadTypefaces)->Unit (benchmark::kMillisecond);
