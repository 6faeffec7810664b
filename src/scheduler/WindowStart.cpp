// The start of an LE when its asymmetric or planning window opens: its
// parameter read first, then the start request, as a command would, except
// that the tick does not wait: the rest runs when the read has ended. A read
// that waits its turn is judged again when its turn comes.
#include "run/LogRun.h"
#include "run/RunState.h"
#include "scheduler/SchedulerState.h"
#include "scheduler/SchedulerTick.h"
#include "scheduler/SelectionStart.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/ParamReadService.h"
#include "shell/Program.h"
#include "shell/ScheduleFlags.h"
#include "shell/State.h"

namespace orv {

namespace {
constexpr plat::Color PaleGreen = plat::rgb(0xC0, 0xFF, 0xC0);
} // namespace

bool heldByStopAllInWindow(const State& s, int i)
{
    return s.run->StoppedByStopAll[i] == 1 && s.run->StopAllInWindow[i] == 1;
}

void windowClosed(Program& p, int i)
{
    if (p.s.run->StopAllInWindow[i] == 1) p.Log->run->ReleaseStopAll(i);
}

bool windowEnds(Program& p, int i, uint8_t started)
{
    SchedulerState& sc = *p.s.scheduler;
    if (started != 1 && sc.WindowEntered[i] != 1) return false;
    // A read still waiting for its turn does not start the LE after its window.
    if (sc.WindowEntered[i] == 1 && started != 1 && p.Log->ParamReadEntry) p.Log->ParamReadEntry->WithdrawParamRead(i);
    sc.WindowEntered[i] = 0;
    sc.WindowStartFailed[i] = 0;
    return true;
}

void windowArmed(State& s, int i)
{
    s.scheduler->WindowEntered[i] = 0;
    s.scheduler->WindowStartFailed[i] = 0;
}

void windowStart(Program& p, int le, PerLE<uint8_t> ScheduleFlags::*started, std::function<bool()> windowWants)
{
    Log& log = *p.Log;
    ParamReadService* reads = log.ParamReadEntry;
    if (!reads || reads->ParamReadQueued(le) || heldByStopAllInWindow(p.s, le) || !windowWants()) return;
    // Judged again when the read's turn comes, as the tick would judge the
    // section then: the window still wants the start, and no stop-all came.
    auto stillWanted = [&p, le, started, windowWants = std::move(windowWants)] {
        const State& s = p.s;
        return windowWants() && ((*s.schedule).*started)[le] == 0 && !heldByStopAllInWindow(s, le);
    };
    reads->LectParamStampLE(le, [&p, le, started](ReadEnd end) {
        State& s = p.s;
        // Withdrawn, or an LE that cannot be read now (port closed, no
        // marker): the window starts nothing, and its section tries again at
        // its next tick.
        if (end == ReadEnd::Withdrawn) return;
        if (end == ReadEnd::Refused && s.status->PhaseLP[le] == 0) return;
        // Read and started; or refused as not idle: the start request goes
        // out, which a running LE ignores.
        s.scheduler->WindowStartFailed[le] = end == ReadEnd::Failed ? 1 : 0;
        if (end != ReadEnd::Failed) {
            if (Log* main = p.Log.ifLoaded()) main->run->RequestStart(le);
            if (SelectionStart* w = p.form<SelectionStart>().ifLoaded()) w->StartSortie.setBackColor(PaleGreen);
        }
        ((*s.schedule).*started)[le] = 1;
    }, ReadWish{false, std::move(stillWanted)});
}

} // namespace orv
