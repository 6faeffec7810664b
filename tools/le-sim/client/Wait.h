#pragma once
// Waiting on the real Qt event loop for a condition, with a deadline that is
// only a guard: the wait ends as soon as the condition holds.

#include <cstdint>
#include <ctime>
#include <functional>

namespace lesim {

// The machine's monotonic clock in microseconds, as le-sim's trace stamps
// its events.
inline int64_t monotonicUs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

// Generous enough for a loaded machine; a wait that needs it has failed.
constexpr int kGuardMs = 30000;

// Handles events until `done` holds (true) or `timeoutMs` has passed (false;
// `done` is asked once more at the end). `done` is asked again after every
// batch of events and at least every 10 ms.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = kGuardMs);

} // namespace lesim
