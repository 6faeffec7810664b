// START LE end to end, on the real Qt event loop and real serial ports, with
// one LE that talks but never sends its parameter read-back: LE-1 is played
// by the test on a pseudo-terminal, LE-2 and LE-3 are tools/le-sim. LE-1's
// read ends after its time limit with its red line, LE-2 and LE-3 are read
// and started after it, and the scheduler tick runs on throughout. An LE
// that took the start beside a read that then failed is recorded as started.
#include "e2e/InThreadLE.h"
#include "e2e/UserRig.h"
#include "run/LogRun.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "model/Frames.h"
#include "run/RunState.h"
#include "scheduler/SelectionStart.h"
#include "shell/LeStrips.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"
#include "shell/LogTimers.h"
#include "shell/MainPanels.h"
#include "shell/State.h"
#include "support/Printing.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using lesim::waitUntil;

constexpr int kPeriodMs = 100;

} // namespace

TEST(ParamReadPty, StartLEGoesOnPastAnLEThatNeverSendsItsReadBack)
{
    lesim::LeSimProcess sim({"--count", "2", "--period", QString::number(kPeriodMs), "--start-scale", "0.02"});
    ASSERT_TRUE(sim.ready());
    qputenv("ORVANE_COM2", sim.device(1).toLocal8Bit());
    qputenv("ORVANE_COM3", sim.device(2).toLocal8Bit());

    lesim::RealProgram rig;
    orv::Program& prog = rig.prog();
    orv::Log& log = rig.log();
    orv::State& s = prog.s;
    ASSERT_TRUE(rig.startUp());
    e2e::InThreadLE le1(logPorts(log).MSComm1, kPeriodMs);
    ASSERT_TRUE(le1.ok());
    qputenv("ORVANE_COM1", le1.device().toLocal8Bit());

    rig.validatePorts({{1, 1}, {2, 2}, {3, 3}});
    ASSERT_TRUE(logPorts(log).MSComm1.portOpen() && logPorts(log).MSComm2.portOpen() && logPorts(log).MSComm3.portOpen());
    // Every LE talks, and the port watchdog's first pass (2 s after the ports
    // opened), which closes for a second a port without a marked frame yet, is over.
    orv::LogTimers& timers = logTimers(log);
    ASSERT_TRUE(waitUntil([&] {
        return s.status->SynchroRS232[0] == 123 && s.status->SynchroRS232[1] == 123 && s.status->SynchroRS232[2] == 123
            && !timers.Timer57.enabled() && !timers.Timer58.enabled() && !timers.Timer59.enabled();
    }));

    // The user picks "Normal" for the three LEs in their labels' pop-up.
    for (int le = 0; le < 3; ++le) {
        rig.dialogs.popupChoices.push_back("MListeNormal");
        plat::Label& label = leStrips(log).Label26[le];
        label.raiseMouse(label.onMouseDown, {plat::LeftButton, 0, 300, 120});
    }
    orv::SelectionStart& start = *prog.form<orv::SelectionStart>();
    ASSERT_TRUE(waitUntil([&] { return start.modeLabel(2).caption() == "Normal"; }));
    auto tickTime = [&] {
        const QStringList texts = start.Picture1.canvas().printedTexts();
        return texts.isEmpty() ? QString() : texts.back();
    };

    // While START LE waits, note when LE-2's read is asked for and what the
    // tick shows then.
    int64_t le2AskedAt = -1;
    QString tickAtLe2;
    bool le1Queued = false;
    size_t le1TakenAtEnd = 0;   // the frames LE-1 had taken when its read ended
    bool le1Ended = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (log.run->ParamReadQueued(0)) le1Queued = true;
        else if (le1Queued && !le1Ended) {
            le1Ended = true;
            le1TakenAtEnd = le1.taken().size();
        }
        if (le2AskedAt < 0 && s.common->SelectedLE == 2) {
            le2AskedAt = rig.time.nowMs();
            tickAtLe2 = tickTime();
        }
    });
    watch.start();
    const QString tickAtPress = tickTime();
    const int64_t pressed = rig.time.nowMs();
    start.StartSortie.click();
    // The press returns at once; the sequence goes on from each read's end.
    ASSERT_TRUE(waitUntil([&] {
        return le1Ended && !log.run->ParamReadQueued(1) && !log.run->ParamReadQueued(2);
    }));
    watch.stop();

    EXPECT_GE(le1.readRequests(), 1);
    ASSERT_GE(le2AskedAt, 0);
    EXPECT_GE(le2AskedAt - pressed, orv::ParamReadTimeoutMs);
    EXPECT_NE(tickAtLe2, tickAtPress);   // the tick ran during LE-1's read

    bool red = false;
    for (int i = 0; i < mainPanels(log).List4.listCount(); ++i) red = red || mainPanels(log).List4.list(i) == "LE1  Parameters could not be read ";
    EXPECT_TRUE(red);
    EXPECT_FALSE(log.run->ParamReadQueued(0));

    // LE-2 and LE-3 start; LE-1 stays idle.
    ASSERT_TRUE(waitUntil([&] { return s.status->PhaseLP[1] >= 1 && s.status->PhaseLP[2] >= 1; }));
    EXPECT_EQ(s.status->PhaseLP[0], 0);
    // START LE's start request went out beside the read request, and is
    // taken back when the read fails: from the read request on, LE-1's
    // frames carry it up to some frame and never after it, and frames LE-1
    // took after the read ended came without it.
    ASSERT_TRUE(le1Ended);
    ASSERT_TRUE(waitUntil([&] { return le1.taken().size() > le1TakenAtEnd + 2; }));
    std::vector<int> startStop;
    bool fromRead = false;
    for (const QByteArray& c : le1.taken()) {
        fromRead = fromRead || uint8_t(c[le::pos::Bank]) == le::BankReadParam;
        if (fromRead) startStop.push_back(uint8_t(c[le::pos::StartStop]));
    }
    ASSERT_FALSE(startStop.empty());
    EXPECT_EQ(startStop.front(), 1) << "the read request without the start request";
    size_t carried = 0;
    while (carried < startStop.size() && startStop[carried] == 1) ++carried;
    for (size_t i = carried; i < startStop.size(); ++i) EXPECT_NE(startStop[i], 1) << "frame " << i << " after the read request";
    EXPECT_NE(startStop.back(), 1);
    QFile histo(rig.drive.hostPath("C:\\LightCtl\\Histo.txt"));
    ASSERT_TRUE(histo.open(QIODevice::ReadOnly));
    const QByteArray lines = histo.readAll();
    EXPECT_TRUE(lines.contains("LE1  Parameters could not be read \r\n"));
    EXPECT_FALSE(lines.contains("LE1  Starting LE "));
    EXPECT_TRUE(lines.contains("LE2  Starting LE \r\n"));
    EXPECT_TRUE(lines.contains("LE3  Starting LE \r\n"));
}

// START LE for LE-2 in normal mode, the user's clicks; LE-2 takes the start
// request sent beside its read request and falls silent at once (le-sim is
// told so as soon as it has taken the request; at a frame every 1.5 s, its
// next frame is far off): no frame shows its start, and its read fails at
// 6 s. The history says that LE-2 started without its parameters.
namespace {
class StartedSilentPty : public startrig::UserRig {};
} // namespace

TEST_F(StartedSilentPty, AnLEThatTookTheStartBesideAFailedReadIsRecordedAsStarted)
{
    ASSERT_NO_FATAL_FAILURE(startWith(2, {2}, {"--period", "1500", "--fault", "2:readback=never"}));
    pressLabel(2, Qt::LeftButton, "MListeNormal");
    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(1).caption() == "Normal"; }));
    const qint64 pressedUs = lesim::monotonicUs();
    click(start().StartSortie);
    ASSERT_NO_FATAL_FAILURE(onReadRequest(2, pressedUs, [this] { silence(2, true); }));

    ASSERT_TRUE(waitUntil([&] { return inHistory("LE2  Parameters could not be read "); })) << history().toStdString();
    EXPECT_EQ(startrig::sentTo(*sim, 2, pressedUs).readRequestStart, 1);
    EXPECT_TRUE(inHistory("LE2  Started without its parameters ")) << history().toStdString();
    EXPECT_FALSE(inHistory("LE2  Starting LE "));
}
