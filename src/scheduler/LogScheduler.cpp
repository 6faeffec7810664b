/*
 * Builds the scheduler's part of the main window and answers run control's stop-all question. The
 * constructor ties the run-mode pop-up items and the LFC value labels to LogScheduler's handlers.
 * It also hands lower subsystems a way to read an LE's mode and fills the main window's start-up
 * entries with the scheduler's own steps. UnderWay reports from the start-selection window's state
 * what of an LE's schedule is running, so a stop-all knows which LEs it holds.
 */
#include "scheduler/LogScheduler.h"
#include "scheduler/SchedulerStartup.h"
#include "scheduler/DayStripImages.h"
#include "scheduler/SchedulerTick.h"
#include "scheduler/SelectionStart.h"
#include "shell/Log.h"
#include "shell/Program.h"

namespace orv {

Owned<LogScheduler> makeLogScheduler(Log& log, Program& p) { return Owned<LogScheduler>::make(log, p); }

LogScheduler::LogScheduler(Log& log, Program& prog) : L(log), p(prog)
{
    L.MListeNormal.onClick = [this] { MListeNormal_Click(); };
    L.MListeSymetrique.onClick = [this] { MListeSymetrique_Click(); };
    L.MListeAsymetrique.onClick = [this] { MListeAsymetrique_Click(); };
    L.MListePlanning.onClick = [this] { MListePlanning_Click(); };
    L.MListeStop.onClick = [this] { MListeStop_Click(); };
    L.MListeStartAllLE.onClick = [this] { MListeStartAllLE_Click(); };
    L.MListeStopAllLE.onClick = [this] { MListeStopAllLE_Click(); };
    for (int i = 0; i < LeCount; ++i) {
        L.Label37[i].onMouseDown = [this, i](const plat::MouseArgs& a) { Label37_MouseDown(i, a.button, a.shift, a.x, a.y); };
        L.Label42[i].onMouseDown = [this, i](const plat::MouseArgs& a) { Label42_MouseDown(i, a.button, a.shift, a.x, a.y); };
    }
    // Read afresh at each call, so callers see the caption the start-selection window shows at
    // that moment, not a copy taken at construction.
    L.ModeShown = [this](int le) { return p.form<SelectionStart>()->modeLabel(le).caption(); };

    // Start-up and quit steps.
    Program& program = p;
    // The step lambdas capture the Program itself, through this reference, rather than this
    // LogScheduler.
    StartupEntries& su = L.startup;
    su.SelectionHeight = [&program] { program.form<SelectionStart>()->setHeight(9105); };
    su.WindowPosition = [&program] { startupWindowPosition(program); };
    su.TodayImages = [&program] { startupTodayImages(program); };
    su.Lfc2Reference = [&program] { startupLfc2Reference(program); };
    su.Lfc3Trigger = [&program] { startupLfc3Trigger(program); };
    su.SaveDayStrips = [&program] { saveDayStripImages(program); };
}

// A window wins over a cycle: an LE in "Asym" inside its open window answers Window even while its
// symmetric timer is enabled.
ScheduleNow LogScheduler::UnderWay(int le) const
{
    // ifLoaded is used so that a stop-all asked while the window is absent answers Nothing.
    SelectionStart* w = p.form<SelectionStart>().ifLoaded();
    if (!w) return ScheduleNow::Nothing;
    if (asymWindowWants(p, le) || planWindowWants(p, le)) return ScheduleNow::Window;
    return w->symTimer(le).enabled() ? ScheduleNow::Cycle : ScheduleNow::Nothing;
}

} // namespace orv
