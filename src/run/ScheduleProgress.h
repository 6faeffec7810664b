#pragma once
// What run control asks of the schedule, which lies above it: a stop-all
// holds an LE whose symmetric cycle or window is under way. The scheduler's
// part of the main window provides it; the program's assembly hands it to
// run control (LogRun::AskSchedule).

namespace orv {

// What of an LE's schedule is under way: nothing (at most armed), its
// symmetric cycle, or its asymmetric or planning window, open now.
enum class ScheduleNow { Nothing, Cycle, Window };

class ScheduleProgress {
public:
    // What of LE index le's schedule is under way now.
    virtual ScheduleNow UnderWay(int le) const = 0;

protected:
    ~ScheduleProgress() = default;
};

} // namespace orv
