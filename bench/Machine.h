#pragma once
// What the benchmarks read of the machine they run on: the monotonic clock,
// the load average (the load they put on it: client/BusyCore.h).

#include <QString>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>

namespace benchmachine {

inline int64_t monotonicUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

inline int64_t monotonicMs() { return monotonicUs() / 1000; }

// "1-min 5-min 15-min" from /proc/loadavg.
inline QString loadAverage()
{
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return QString::fromStdString(a + " " + b + " " + c);
}

} // namespace benchmachine
