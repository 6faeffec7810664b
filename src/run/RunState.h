#pragma once
// Run control's own state: the start-all / stop-all records and the QTH
// lamp button's state. Written and read by run control; the scheduler reads
// the stop-all records.

#include "shell/StateParts.h"

#include <cstdint>

namespace orv {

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
    // Counts the stop-alls (menu item, alarms, stop alarm): a start sequence
    // under way ends when it changes.
    uint32_t StopAllCount = 0;
    // Counts each LE's stops by the user or an alarm, all of which go
    // through the parameter read's StopLE: a start sequence under way (START
    // LE, the start-all sequencer) leaves out an LE whose count has changed
    // since it began.
    PerLE<uint32_t> StopCount{};
    // The start-all sequence under way: 1 from its first tick to its end,
    // with the stop counts and the stop-all count it began with.
    uint8_t StartAllUnderWay = 0;
    PerLE<uint32_t> StartAllStops{};
    uint32_t StartAllStopAlls = 0;
    int MenuLE = 0;                  // LE number whose label opened the run-mode pop-up, while it is open
    uint8_t FlagCommHal = 0;          // QTH lamp button: 1 while the lamps are on as far as the button knows
};

// The part p.s.run, built by the program's assembly (src/app).
Owned<RunState> makeRunState();

} // namespace orv
