// processBlock must neither allocate nor lock. This program replaces the global allocation
// functions and interposes the pthread locking calls, and counts both while the watching
// thread is inside processBlock.
#include "tests/unit/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

using namespace testsupport;

namespace
{
// Thread-local, so only the thread running inside watch adds to the counters. Allocations or locks
// made at the same moment by any other thread leave the shared totals unchanged, because the flag
// stays false on that thread.
thread_local bool watching = false;
// Running totals shared by all threads. watch reads them before and after its function and reports
// only the difference.
std::atomic<long> allocations { 0 };
std::atomic<long> deallocations { 0 };
std::atomic<long> locks { 0 };

// Every plain and nothrow operator new comes here. A zero size is raised to 1 because malloc(0)
// may return null, while a successful new must return a usable non-null pointer. A null result
// throws bad_alloc as operator new requires, and the nothrow forms below turn that into nullptr.
void* allocate (std::size_t size)
{
    if (watching)
        ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (watching)
        ++allocations;

    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded up.
    // For example, 10 bytes at alignment 32 becomes 32, and 40 becomes 64. A zero size rounds to 0
    // and is replaced by one alignment unit.
    const std::size_t rounded = (size + align - 1) / align * align;

    if (auto* p = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return p;

    throw std::bad_alloc();
}

// Every operator delete ends here, the aligned forms included, since aligned_alloc memory is
// released with free. Null pointers are not counted, so deleting nullptr inside processBlock does
// not register.
void release (void* p) noexcept
{
    if (watching && p != nullptr)
        ++deallocations;

    std::free (p);
}

// Finds the next definition of name after this program's own one, the C library's, and caches it
// so each interposed call can forward to it. The void* from dlsym is copied bytewise into the
// function pointer type. Threads racing on the first call each look up and store the same address.
template <typename Function>
Function realFunction (std::atomic<Function>& cache, const char* name) noexcept
{
    auto f = cache.load();

    if (f == nullptr)
    {
        void* symbol = dlsym (RTLD_NEXT, name);
        std::memcpy (&f, &symbol, sizeof (f));
        cache.store (f);
    }

    return f;
}

using MutexFunction = int (*) (pthread_mutex_t*);
using RwLockFunction = int (*) (pthread_rwlock_t*);
std::atomic<MutexFunction> realMutexLock { nullptr };
std::atomic<MutexFunction> realMutexTryLock { nullptr };
std::atomic<RwLockFunction> realReadLock { nullptr };
std::atomic<RwLockFunction> realWriteLock { nullptr };

// Called before forwarding, so every attempt counts whether or not it succeeds, trylock included.
void countLock() noexcept
{
    if (watching)
        ++locks;
}

struct Counts
{
    long allocations, deallocations, locks;
};

// Runs f with the counters on for this thread and returns what it did.
template <typename Function>
Counts watch (Function&& f)
{
    // The snapshot is taken before the flag goes up and the difference after it comes down.
    // Anything f's locals do when they are destroyed at the end of f is therefore counted.
    const Counts before { allocations.load(), deallocations.load(), locks.load() };
    watching = true;
    f();
    watching = false;
    return { allocations.load() - before.allocations, deallocations.load() - before.deallocations, locks.load() - before.locks };
}
} // namespace

// Replacing the global operators routes every new and delete in the program, including those made
// inside JUCE and the standard library, through the counting helpers.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, a); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, a); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }

// Defining these C symbols in the executable makes calls to them resolve here before the C
// library's versions.
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    countLock();
    return realFunction (realMutexLock, "pthread_mutex_lock") (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    countLock();
    return realFunction (realMutexTryLock, "pthread_mutex_trylock") (mutex);
}

extern "C" int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    countLock();
    return realFunction (realReadLock, "pthread_rwlock_rdlock") (lock);
}

extern "C" int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    countLock();
    return realFunction (realWriteLock, "pthread_rwlock_wrlock") (lock);
}

// Checks the instruments themselves. If a new/delete pair, a std::mutex, a juce::CriticalSection
// and a heap-backed juce::String did not register, the zeros expected in the next test would prove
// nothing.
TEST (RealTime, TheCountersSeeAllocationsAndLocks)
{
    std::mutex stdMutex;
    juce::CriticalSection juceLock;

    const auto counts = watch ([&] {
        delete new int (3);
        std::lock_guard<std::mutex> a (stdMutex);
        const juce::ScopedLock b (juceLock);
        juce::String text ("not a short string literal kept inline");
        text << 42;
    });

    // The String's buffer and the int are both freed before the lambda returns, still inside
    // watch, which gives at least two allocations and two deallocations.
    EXPECT_GE (counts.allocations, 2);
    EXPECT_GE (counts.deallocations, 2);
    EXPECT_GE (counts.locks, 2);
}

TEST (RealTime, ProcessBlockNeitherAllocatesNorLocks)
{
    namespace id = ParameterIds;
    ZirnoProcessor processor;
    setBaselineParameters (processor);
    // Preparation runs outside watch, as do all the parameter changes below: only the processBlock
    // calls themselves are measured.
    processor.prepareToPlay (48000.0, 512);

    auto stereo = makeTestBuffer (2, 512, 48000.0);
    auto mono = makeTestBuffer (1, 512, 48000.0);
    // A zero-length stereo block and a mono block go through the same processor prepared for 512
    // samples, so those edge paths are measured too.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    Counts total { 0, 0, 0 };
    int blocks = 0;

    const auto run = [&] (juce::AudioBuffer<float>& buffer) {
        const auto counts = watch ([&] { processor.processBlock (buffer, midi); });
        total.allocations += counts.allocations;
        total.deallocations += counts.deallocations;
        total.locks += counts.locks;
        ++blocks;
    };

    // 3 × 3 × 2 = 18 combinations of tipo, empuje and analog, with knee, release mode and make-up
    // derived from the loop indices.
    for (int tipo = 0; tipo < 3; ++tipo)
        for (int empuje = 0; empuje < 3; ++empuje)
            for (int analog = 0; analog < 2; ++analog)
            {
                setBaselineParameters (processor, { { id::tipo, static_cast<float> (tipo) },
                                                    { id::empuje, static_cast<float> (empuje) },
                                                    { id::analog, static_cast<float> (analog) },
                                                    { id::curva, static_cast<float> ((tipo + empuje) % 3) },
                                                    { id::release, analog == 0 ? 0.2f : 1.0f },
                                                    { id::autogain, static_cast<float> (empuje % 2) } });

                for (int i = 0; i < 8; ++i)
                {
                    // Ramps under way: bypass, mix and output gain change between blocks.
                    setPlain (processor, id::bypass, static_cast<float> ((i / 2) % 2));
                    // Mix steps 100, 85, … down to -5 at i = 7, and output gain runs -4 to +3 dB.
                    // Bypass follows (i / 2) % 2: off for rounds 0–1, on for 2–3, off for 4–5, on
                    // for 6–7.
                    setPlain (processor, id::mix, static_cast<float> (100 - 15 * i));
                    setPlain (processor, id::out, static_cast<float> (i) - 4.0f);
                    run (stereo);
                    run (mono);
                    run (empty);
                }
            }

    // 18 settings × 8 rounds × 3 buffers = 432 watched calls. This confirms that every call ran
    // before the zero counts are trusted.
    EXPECT_EQ (blocks, 18 * 8 * 3);
    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.deallocations, 0);
    EXPECT_EQ (total.locks, 0);
}
