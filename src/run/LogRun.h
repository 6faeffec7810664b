#pragma once
// Run control's part of the main window: start and stop of one LE, the
// parameter read before a start, the rest countdowns, the power set-points,
// the QTH lamp button, the LE selection and the run-mode pop-up, the
// start-all and stop-all sequencers. The scheduler reaches the procedures
// through the window's part: log.run->StartLERoutine(n).

#include "run/ParamRead.h"
#include "run/RunState.h"
#include "run/ScheduleProgress.h"
#include "shell/Owned.h"

#include <functional>

namespace plat {
class FormTimer;
}

namespace orv {

class Log;
class Program;

class LogRun {
public:
    // Hooks the handlers below, sets the design state of the power slider
    // and the QTH button, and builds the parameter read (ParamRead), which
    // ends with this part of the window.
    LogRun(Log& L, Program& p);
    ~LogRun();
    LogRun(const LogRun&) = delete;
    LogRun& operator=(const LogRun&) = delete;

    // n is the LE number 1-8. StartLERoutine(0) only restores the alarm menu
    // captions; StopLERoutine with any n switches the QTH lamps off.
    // StartLERoutine prepares a new run of LE n and then queues its read
    // before a start (ParamReadService::LectParamStampLE); `then` runs at
    // the read's end, and not at all when n is no LE.
    void StartLERoutine(int n, std::function<void(ReadEnd)> then = {}, ReadWish wish = {});
    void StopLERoutine(int n);
    // The parameter read before a start, the one object that writes the
    // read request.
    ParamRead& reads() const { return *reads_; }
    // True while LE index `le` has a read before a start queued or under way.
    bool ParamReadQueued(int le) const { return reads_->ParamReadQueued(le); }
    // The start request of LE index `le`, shown by its selector label turning green.
    void RequestStart(int le);
    // A stop-all's part in run control: every read before a start withdrawn,
    // its LE held (StoppedByStopAll), a start sequence under way ended
    // (StopAllCount).
    void StopAllStarts();
    // A stop-all's stop request to LE index `le`, holding the LE when it was
    // running or asked to start.
    void StopAllStop(int le);
    // Holds LE index `le` as stopped by a stop-all, noting whether its
    // window was open then; the user's start or arming releases it.
    void MarkStoppedByStopAll(int le);
    void ReleaseStopAll(int le);
    // The schedule a stop-all asks what is under way; none until the
    // assembly hands it over (nothing is under way then).
    void AskSchedule(const ScheduleProgress& schedule) { schedule_ = &schedule; }
    // The rest timer of LE index `le` (Timer36..41, 53, 69).
    plat::FormTimer& RestTimer(int le);
    // Power set-points: "Single LE" applies the slider to the selected LE.
    // False when nothing was applied (no LE selected, set-point file that
    // cannot be read or written).
    bool ValeurPWPh5();

    void CommHalOperator_Click();   // QTH lamp button
    // 20 s after start-up (Timer15, armed by start-up when StartHalogen.ini
    // is there): the QTH lamps on again when they were on at the last quit.
    void Timer15_Timer();
    // Tick of the rest timer of LE index `le` (Timer36..41, 53, 69).
    void RestTimer_Timer(int le);
    // Power slider, control state, "Set All LE" colour back.
    void VScroll1_Change();
    void VScroll1_Scroll();
    // "Set All LE", "Single LE", "PWR in" (LogSetPoints.cpp).
    void CopiePWSlider_Click();
    void PWIndividuel_Click();
    void Label17_Click();
    void Timer47_Timer();   // control state: power panel, QTH button, relay clearing
    void Timer55_Timer();   // "Set All LE" colour back
    // LE selection (LogSelection.cpp): opens the run-mode pop-up mnuMListe,
    // whose items the scheduler serves.
    void Label26_MouseDown(int Index, int Button, int Shift, double X, double Y);
    // Start-all (Timer14) and stop-all (Timer16) sequencers, one LE per
    // second; enabling the timer starts them (LogSequencers.cpp).
    void Timer14_Timer();
    void Timer16_Timer();
    // Starts the stop-all sequencer: run control's entry for the alarms and
    // the stop alarm (Log::StopAllEntry).
    void StartStopAll();

private:
    // StartLERoutine's first part: alarm captions, report marks, alarm
    // windows loaded, settings reader closed; false when n is no LE.
    bool prepareNewRun(int n);
    // The start-all sequencer's step once LE index `le`'s read has ended.
    void startAllStep(int le, ReadEnd end);
    // The start-all sequencer goes on with the LE after `le`, or ends after LE-8.
    void startAllNext(int le);
    void endStartAll();
    ScheduleNow underWay(int le) const { return schedule_ ? schedule_->UnderWay(le) : ScheduleNow::Nothing; }

    Log& L;
    Program& p;
    Owned<ParamRead> reads_;
    const ScheduleProgress* schedule_ = nullptr;
};

// Builds this part of main window `log`; the program's assembly (src/app)
// calls it right after the main window's own part is built.
Owned<LogRun> makeLogRun(Log& log, Program& p);

} // namespace orv
