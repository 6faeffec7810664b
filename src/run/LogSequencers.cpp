// The start-all (Timer14) and stop-all (Timer16) sequencers: each tick
// handles one LE, LE-1 to LE-8, then the sequencer stops itself. Enabling a
// running sequencer leaves it where it is.
//
// Stop-all first ends every start under way or waiting (StopAllStarts), then
// requests every LE's stop (StopAllStop: an LE running, asked to start or
// with its schedule under way is held until its window closes or the user
// starts or arms it again) and records each stop once (history, event list)
// for the LEs activated in the settings. Start-all reads each idle LE's
// parameters through the read queue, with its time limit, and requests its
// start once the read has ended (at once on a closed port, not after a
// failed read); it stays on an LE that is not idle or cannot be read now,
// leaves out an LE stopped since it began, and a stop-all ends it.
#include "link/StampFrame.h"
#include "parameters/ValeurDesParam.h"
#include "run/LogRun.h"
#include "run/ParamRead.h"
#include "run/ParamReadList.h"
#include "run/RunInstances.h"
#include "run/RunState.h"
#include "shell/LinkRequest.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/ParamLogicielVB.h"
#include "shell/ParametersShared.h"
#include "shell/Program.h"
#include "shell/ScheduleFlags.h"
#include "shell/State.h"
#include "traces/TraceInstances.h"

#include <algorithm>

namespace orv {

namespace {

constexpr uint8_t StartRequest = 1;
constexpr uint8_t NoMoreRestarts = 4;   // the scheduler restarts only below 3

} // namespace

void LogRun::StopAllStarts()
{
    ++p.s.run->StopAllCount;
    // Each LE whose read or start this withdraws is held; a window's own
    // read stays.
    reads_->WithdrawStartReads([this](int le) { MarkStoppedByStopAll(le); });
}

void LogRun::StartStopAll()
{
    StopAllStarts();
    L.Timer16.setEnabled(true);
}

void LogRun::StopAllStop(int le)
{
    State& s = p.s;
    // Running, asked to start, or its schedule under way: the stop-all
    // stops it, and holds it. An LE only armed is not held.
    const bool held = underWay(le) != ScheduleNow::Nothing;
    if (s.status->PhaseLP[le] != 0 || s.request->StartStopPC[le] == 1 || reads_->ParamReadQueued(le) || held)
        MarkStoppedByStopAll(le);
    reads_->StopLE(le);
}

void LogRun::MarkStoppedByStopAll(int le)
{
    RunState& r = *p.s.run;
    r.StoppedByStopAll[le] = 1;
    r.StopAllInWindow[le] = underWay(le) == ScheduleNow::Window ? 1 : 0;
}

void LogRun::ReleaseStopAll(int le)
{
    RunState& r = *p.s.run;
    r.StoppedByStopAll[le] = 0;
    r.StopAllInWindow[le] = 0;
}

void LogRun::Timer16_Timer()
{
    State& s = p.s;
    const int le = std::min<int>(s.run->StopAllIndex, LeCount - 1);

    StopAllStop(le);
    if (s.run->OffLELogged[le] == 0 && p.form<ParamLogicielVB>()->LEActivated(le)) {
        for (int i = 0; i < LeCount; ++i) s.schedule->CompteursNorm[i] = NoMoreRestarts;
        L.WriteHisto(QStringLiteral("LE%1  Off LE ").arg(le + 1), QStringLiteral("0"), plat::colors::Orange);
        s.run->OffLELogged[le] = 1;
    }
    L.Label26[le].setBackColor(plat::ButtonFace);

    if (le < LeCount - 1) {
        s.run->StopAllIndex = uint8_t(le + 1);
    } else {
        s.run->StopAllIndex = 0;
        L.Timer16.setEnabled(false);
    }
}

void LogRun::Timer14_Timer()
{
    State& s = p.s;
    RunState& r = *s.run;
    // A tick whose LE's read has not ended keeps the sequencer on its LE: no
    // second tick acts on the same LE meanwhile.
    if (r.StartAllWaiting) return;

    ValeurDesParam::Close(p);

    // The first tick of a sequence notes the stops it begins with; a
    // stop-all since ends it.
    if (!r.StartAllUnderWay) {
        r.StartAllUnderWay = 1;
        r.StartAllStops = r.StopCount;
        r.StartAllStopAlls = r.StopAllCount;
    } else if (r.StopAllCount != r.StartAllStopAlls) {
        endStartAll();
        return;
    }

    const int le = std::min<int>(r.StartAllIndex, LeCount - 1);
    // An LE stopped since the sequence began is left out of it.
    if (r.StopCount[le] != r.StartAllStops[le]) {
        startAllNext(le);
        return;
    }
    if (s.status->PhaseLP[le] != 0) return;   // the same LE again at the next tick

    // A closed port has nothing to wait for. Otherwise the LE is read
    // through the read queue, with its time limit; the sequencer goes on
    // when the read has ended.
    if (!L.MSComm(le).portOpen()) {
        s.common->SelectedLE = runInstances()[le].number;
        s.paramShared->TransfertDone = 1;
        startAllStep(le, ReadEnd::Refused);
        return;
    }
    s.run->StartAllWaiting = 1;
    ReadWish wish;
    wish.callerStarts = true;
    reads_->LectParamStampLE(le, [this, le](ReadEnd end) { startAllStep(le, end); }, std::move(wish));
}

void LogRun::startAllStep(int le, ReadEnd end)
{
    State& s = p.s;
    s.run->StartAllWaiting = 0;
    const RunInstance& inst = runInstances()[le];
    const bool closed = !L.MSComm(le).portOpen();
    if (end == ReadEnd::Withdrawn) {
        // A stop-all ends the sequence; a stop of this LE leaves it out.
        if (s.run->StopAllCount != s.run->StartAllStopAlls)
            endStartAll();
        else
            startAllNext(le);
        return;
    }
    // Not readable now (no marker, not idle) with its port open: the same LE
    // again at the next tick. A failed read starts nothing; the service has
    // said so, and the sequencer goes on.
    if (end == ReadEnd::Refused && !closed) return;

    // Listed once read, or from the table last read when the port is closed
    // and the last frame was marked.
    if (end == ReadEnd::Completed || (closed && s.status->SynchroRS232[le] == SynchroMarker)) {
        listParamsRead(L, inst);
        (L.*traceInstance(le).restartTimer).setEnabled(true);
    }
    if (end != ReadEnd::Failed) {
        s.request->StartStopPC[le] = StartRequest;
        if (s.run->StartLELogged[le] == 0 && p.form<ParamLogicielVB>()->LEActivated(le)) {
            L.WriteHisto(inst.name() + QStringLiteral("  Start LE "));
            s.run->StartLELogged[le] = 1;
        }
    }

    startAllNext(le);
}

void LogRun::startAllNext(int le)
{
    if (le + 1 >= LeCount) {
        endStartAll();
        return;
    }
    p.s.run->StartAllIndex = uint8_t(le + 1);
}

void LogRun::endStartAll()
{
    RunState& r = *p.s.run;
    r.StartAllIndex = 0;
    r.StartAllUnderWay = 0;
    L.Timer14.setEnabled(false);
}

} // namespace orv
