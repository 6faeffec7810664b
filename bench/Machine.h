#pragma once
// What the benchmarks read of the machine they run on, and the load they put
// on it: the monotonic clock, the load average, processes that spin.

#include <QString>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Processes that spin on the CPU until killed (or until this one dies).
inline std::vector<pid_t> startLoad(int count)
{
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
        if (pid > 0) pids.push_back(pid);
    }
    return pids;
}

inline void stopLoad(const std::vector<pid_t>& pids)
{
    for (pid_t pid : pids) kill(pid, SIGKILL);
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
}

} // namespace benchmachine
