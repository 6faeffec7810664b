// The 500 ms status timer (Log.Timer12): what the main window shows of the
// selected LE, redrawn from the stores on every tick, with the two link
// watchdog steps in between. Everything here is display except those steps.
//
// The I/O monitor lists on Picture22 the 32 positions of the selected LE's
// last frame in the direction the monitor's pop-up chose, under the position
// names of ListeIO; the positions of absent sensors (255) are left out, and
// the tachometer positions carry their speed. A hidden panel is not drawn
// on: it lists the frame of the moment it is shown, then follows the ticks.

#include "link/LinkState.h"
#include "link/LogLink.h"
#include "platform/Canvas.h"
#include "platform/VbText.h"
#include "shell/LinkStatus.h"
#include "shell/MainPanels.h"
#include "shell/Program.h"
#include "shell/State.h"
#include "shell/TracesShared.h"
#include "shell/WindowLabels.h"

namespace orv {

namespace {

constexpr int TachyFirst = 27;    // positions 27, 28, 29: motor M, fan V1, fan V2
constexpr int NoSensor = 255;     // a sensor position holding this has no sensor
constexpr int MonitorX = 5, MonitorFirstY = 150, MonitorLineStep = 200;
constexpr int BarBase = 3840, BarPerDegree = 30;

bool sensorPosition(int p) { return p == 11 || (p >= 16 && p <= 19); }

// Byte p of a frame copy; a copy not written yet reads as zeros.
int frameByte(const QByteArray& frame, int p) { return p < frame.size() ? uint8_t(frame.at(p)) : 0; }

} // namespace

void LogLink::Timer12_Timer()
{
    const State& s = p.s;
    const int sel = s.common->SelectedLE - 1;
    const bool selected = sel >= 0 && sel < LeCount;   // SelectedLE is set at start-up

    // The texts are compared before any is built: a tick that changes
    // nothing allocates nothing.
    if (selected) {
        windowLabels(L).Label7.setCaption(plat::ShortText().text(u"Ph = ").number(s.status->PhaseLP[sel]).view());
        windowLabels(L).Label5.setCaption(plat::ShortText().text(u"Step = ").number(s.status->StartStep[sel]).view());
        IOMonitor();
    }

    NoCommunicationStep();
    VanishedLineStep();

    if (!selected)
        return;
    plat::Canvas& bar = mainPanels(L).Picture1.canvas();
    bar.cls();
    const bool sht = s.common->TempSel != 0;
    const int t = sht ? s.status->TempSHT[sel] : s.status->TempMAT[sel];
    if (sht && t == NoSensor) {
        windowLabels(L).Label68.setCaption(QStringLiteral("---"));
        return;
    }
    if (s.status->FlagCommPerdue[sel] == 1)
        windowLabels(L).Label68.setCaption(QStringLiteral("---"));
    else
        windowLabels(L).Label68.setCaption(plat::ShortText().vbStr(t).text(u"°C").view());
    bar.line(1, BarBase, 90, BarBase - BarPerDegree * t, plat::colors::Cyan, plat::Canvas::BoxFilled);
}

void LogLink::IOMonitorShown()
{
    const int sel = p.s.common->SelectedLE - 1;
    if (sel >= 0 && sel < LeCount) IOMonitor();
}

void LogLink::IOMonitor()
{
    const State& s = p.s;
    const int sel = s.common->SelectedLE - 1;
    const std::array<int32_t, 161>& received = s.status->FadecIO[sel];
    const QByteArray& listed = s.tracesShared->IOMonitorPCToStamp != 0 ? s.link->IOPCToStamp[sel] : s.link->IOStampToPC[sel];
    const uint8_t tachy[3] = {s.status->TachyM[sel], s.status->TachyV1[sel], s.status->TachyV2[sel]};

    // The speed follows the received value whichever direction is listed;
    // the hardware tests' speed read-out of a position without one is empty.
    const std::array<plat::Label*, 3> speedLabels = p.s.link->ParamWindows.SpeedLabels();
    const char16_t* const speedPrefixes[3] = {u"M  ", u"V1 ", u"V2 "};
    plat::ShortText speeds[3];
    for (int k = 0; k < 3; ++k) {
        if (received[TachyFirst + k] <= 1) {
            speedLabels[k]->setCaption(QString());
            continue;
        }
        speeds[k].text(u"= ").vbStr(tachy[k] * 30).text(u" tr/min");
        speedLabels[k]->setCaption(plat::ShortText().text(speedPrefixes[k]).text(speeds[k].view()).view());
    }

    const auto listedAt = [&](int pos) { return !(sensorPosition(pos) && received[pos] == NoSensor); };
    const auto lineOf = [&](int pos, plat::ShortText& line) {
        line.clear();
        line.text(u" ").zeroPadded(pos, 2).text(u"   ").zeroPadded(frameByte(listed, pos), 3).text(u"   ");
        line.text(s.link->ListeIONames[pos]).text(u" ");
        const int k = pos - TachyFirst;
        if (k >= 0 && k < 3) line.text(speeds[k].view());
    };

    // Nobody sees a hidden panel: its lines are drawn when it is shown.
    if (!mainPanels(L).Picture22.visible()) return;

    // The lines are drawn again only when they changed or the panel's image
    // was touched since they were drawn; they are compared as they are
    // built, on the stack.
    plat::Canvas& monitor = mainPanels(L).Picture22.canvas();
    LinkState& link = *p.s.link;
    plat::ShortText line;
    bool same = monitor.revision() == link.IOMonitorRevision;
    qsizetype drawn = 0;
    for (int pos = 0; pos < FieldCount && same; ++pos) {
        if (!listedAt(pos)) continue;
        lineOf(pos, line);
        same = drawn < link.IOMonitorLines.size() && line.view() == link.IOMonitorLines.at(drawn);
        ++drawn;
    }
    if (same && drawn == link.IOMonitorLines.size()) return;

    QStringList lines;
    for (int pos = 0; pos < FieldCount; ++pos) {
        if (!listedAt(pos)) continue;
        lineOf(pos, line);
        lines << line.toString();
    }
    monitor.setForeColor(plat::colors::White);
    monitor.cls();
    int y = MonitorFirstY;
    for (const QString& text : lines) {
        monitor.setCurrentX(MonitorX);
        monitor.setCurrentY(y);
        monitor.print(text);
        y += MonitorLineStep;
    }
    link.IOMonitorLines = lines;
    link.IOMonitorRevision = monitor.revision();
}

} // namespace orv
