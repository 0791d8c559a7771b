#!/usr/bin/env bash
# Builds and runs tests under the sanitizers, each in its own build directory beside the
# Release one (build-address, build-thread):
#   address  AddressSanitizer with UndefinedBehaviorSanitizer and leak checks: every test
#   thread   ThreadSanitizer: the concurrency stress test, the real-time and the state tests
# Any report fails the run. The arguments choose the sanitizers; without any, both run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
release_build="${ZIRNO_BUILD_DIR:-$root/build}"
suppressions="$root/tests/sanitizers"

if [ $# -eq 0 ]; then
    set -- address thread
fi

for sanitizer in "$@"; do
    build="$release_build-$sanitizer"
    targets=()
    tests=()
    gl_window_tests=""

    case "$sanitizer" in
        address)
            export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
            export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
            export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
            # The tests that draw the editor through a real OpenGL context on the virtual display.
            # JUCE 7.0.5's X11 context never frees the visual it takes from
            # glXGetVisualFromFBConfig, and the Mesa driver it loads loses memory whose frames
            # cannot be named (the driver is unloaded before the leak check): these run with
            # every check but the leak check.
            gl_window_tests='^(Standalone\.StartsShowsItsWindowAndQuitsCleanly|Standalone\.ShowsTheEditorWithGpuRendering_on|Editor\.OnScreen)$'
            ;;
        thread)
            # The stress test runs the processor on a host's threads; the real-time and state
            # tests cover what those threads call. Building only their programs keeps the
            # stage short.
            targets=(--target zirno_stress_tests zirno_unit_tests zirno_realtime_tests)
            tests=(--tests-regex '^(Concurrency|RealTime|PluginState)\.')
            export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan.supp:print_suppressions=0"
            ;;
        *)
            echo "test-sanitizers: unknown sanitizer '$sanitizer' (address or thread)" >&2
            exit 2
            ;;
    esac

    echo "== $sanitizer sanitizer: $build"

    # The build embeds the editor's fonts from its own resources folder: the Release build's
    # copies when there are any (set-up checks them by their SHA-256 and fetches what is missing).
    mkdir -p "$build/resources"
    cp -n "$release_build"/resources/*.ttf "$build/resources/" 2> /dev/null || true
    ZIRNO_BUILD_DIR="$build" "$root/scripts/setup.sh"

    if [ ! -f "$build/CMakeCache.txt" ]; then
        # -O1 and line tables: readable reports at a fraction of a full debug build's size.
        cmake -S "$root" -B "$build" -DZIRNO_SANITIZER="$sanitizer" -DZIRNO_BUILD_BENCHMARKS=OFF \
              -DCMAKE_BUILD_TYPE=RelWithDebInfo \
              -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
              -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
    fi

    cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
    # GCC 12's sanitizer runtimes expect the memory layout of kernels that randomise mmap with
    # at most 28 bits; newer kernels default to more, and the runtime then fails at start-up.
    # Without address randomisation (setarch -R, for ctest and the tests it starts) they always work.
    if [ -z "$gl_window_tests" ]; then
        (cd "$build" && setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$(nproc)" "${tests[@]}")
    else
        (cd "$build" && setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$(nproc)" \
                            --exclude-regex "$gl_window_tests")
        (cd "$build" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
                            setarch "$(uname -m)" -R ctest --output-on-failure --parallel "$(nproc)" \
                            --tests-regex "$gl_window_tests")
    fi
done
