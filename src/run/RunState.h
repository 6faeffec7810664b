#pragma once
// Run control's own state: the start-all / stop-all records, the queue of
// parameter reads before a start, the QTH lamp button's state. Written and
// read by run control; the scheduler reads the stop-all records.

#include "shell/ParamReadService.h"
#include "shell/StateParts.h"

#include <deque>
#include <functional>
#include <vector>

namespace orv {

// The parameter read before a start ends without a start when no read-back
// has come this long after the request, or no transfer notice has closed
// this long after the read-back (it takes 2.2 s).
constexpr int ParamReadTimeoutMs = 6000;

// What of an LE's schedule is under way: nothing (at most armed), its
// symmetric cycle, or its asymmetric or planning window, open now.
enum class ScheduleNow { Nothing, Cycle, Window };

// One caller of a queued read: what it asked and what it does at the end.
struct ReadCaller {
    ReadWish wish;
    std::function<void(ReadEnd)> then;
};

// One LE's place in the queue of parameter reads, with its callers.
struct ParamRead {
    int le = 0;
    std::vector<ReadCaller> callers;
    // Once its turn has come and its request is made: no read-back, then no
    // closed notice, by deadlineMs fails it; readBacksAtRequest is the LE's
    // ReadBacks count then, readBack true once the count has moved on.
    bool onLine = false;
    bool readBack = false;
    int64_t deadlineMs = 0;
    uint32_t readBacksAtRequest = 0;
};

struct RunState {
    PerLE<uint8_t> StartLELogged{};
    PerLE<uint8_t> OffLELogged{};
    uint8_t StopAllIndex = 0;        // LE index the stop-all sequencer handles at its next tick
    uint8_t StartAllIndex = 0;       // the same for the start-all sequencer
    uint8_t StartAllWaiting = 0;     // 1 while a start-all tick waits for its parameter transfer
    // 1 once a stop-all has stopped the LE (it was running or asked to
    // start, or its schedule was under way) or withdrawn its read or start,
    // until the user starts or arms it again (a run mode chosen, START LE,
    // "Start All LE"): the scheduler's cycles, restarts and light trigger
    // leave it stopped. StopAllInWindow tells that its asymmetric or
    // planning window was open then: that window neither starts nor restarts
    // it, and the mark ends when the window closes. A mark made outside a
    // window holds back no window, so armed schedules that were not under
    // way run.
    PerLE<uint8_t> StoppedByStopAll{};
    PerLE<uint8_t> StopAllInWindow{};
    // What of LE index le's schedule is under way now, registered by the
    // scheduler; asked when a stop-all comes.
    std::function<ScheduleNow(int le)> ScheduleUnderWay;
    // Counts the stop-alls (menu item, alarms, stop alarm): a start sequence
    // under way ends when it changes.
    uint32_t StopAllCount = 0;
    int MenuLE = 0;                  // LE number whose label opened the run-mode pop-up, while it is open
    // The parameter reads before a start, one at a time in the order they
    // were asked for: only the first goes on the line; the others wait for
    // it to end.
    std::deque<ParamRead> ParamReads;
    uint8_t FlagCommHal = 0;          // QTH lamp button: 1 while the lamps are on as far as the button knows
};

// The part p.s.run, built by the program's assembly (src/app).
Owned<RunState> makeRunState();

} // namespace orv
