#pragma once
// A busy PC, as the end-to-end tests and the benchmarks make one: processes
// that spin on the program's core, the program's threads at a lower
// priority than theirs, and le-sim kept on the other cores so that the LEs'
// lines keep their rate.

#include <QtGlobal>

#include <vector>
#include <sys/types.h>

namespace lesim {

// `count` processes that spin on the CPU from construction until
// destruction (or until this process dies). They inherit this thread's
// cores: pin it first to load those cores alone.
class BusyLoops {
public:
    explicit BusyLoops(int count);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> pids_;
};

// Pins the calling thread (and what it starts later) to the core it runs
// on; returns that core, or -1 when it could not.
int pinToThisCore();

// Keeps process `pid` on the cores this thread is not pinned to (every core
// when it may use them all), away from the program and its load.
void placeApart(qint64 pid);

// Every thread of this process at nice `nice` (nice is a thread's own; the
// threads started later take their starter's). False where one refused.
bool reniceAll(int nice);

} // namespace lesim
