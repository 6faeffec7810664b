// Lines that run on, end to end: tools/le-sim plays LEs whose line runs on
// while the program's port is closed (what reaches a closed port is lost),
// writing digits with leading zeros or with leading blanks. A frame one
// character short, one too long, or stray bytes before a frame take the LE
// out of step: the program tells it once in the history, answers nothing
// from the frames before the slip and answers later frames again. Eight
// ports opened in the middle of their LEs' frames all come in step, without
// a history line and without the port watchdog closing one. Frames are
// numbered and the answers echo the numbers, so every answer names the frame
// it answers. How soon the answers come is the link benchmark's to measure.
#include "e2e/LinePty.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "link/ConfigurationRS232.h"
#include "shell/Log.h"
#include "shell/LogTimers.h"
#include "shell/RunShared.h"
#include "shell/State.h"
#include "support/Printing.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using lesim::monotonicUs;

using lesim::LeSimProcess;
using lesim::waitUntil;
using linepty::echoed;
using linepty::expectNoCommunicationLost;
using linepty::history;
using linepty::increasing;

constexpr char OutOfStep[] = "  Frame out of step ";

// Frames the LE finished on the line before its first answer, from its
// event `from` on.
int framesBeforeFirstAnswer(LeSimProcess& sim, int le, size_t from)
{
    int frames = 0;
    const std::vector<LeSimProcess::Event>& events = sim.events(le);
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].kind == LeSimProcess::Event::Command) return frames;
        ++frames;
    }
    return -1;
}

} // namespace

// The LE's period (250 ms as at rest, 84 ms back to back at line rate) and
// whether it writes digits with leading zeros or with leading blanks.
class ResyncPty : public testing::TestWithParam<std::tuple<int, bool>> {
protected:
    QStringList padding() const { return std::get<1>(GetParam()) ? QStringList{"--zeros"} : QStringList{}; }
};

INSTANTIATE_TEST_SUITE_P(Periods, ResyncPty,
                         testing::Combine(testing::Values(250, 84), testing::Values(true, false)),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return QStringLiteral("%1ms_%2")
                                 .arg(std::get<0>(info.param))
                                 .arg(std::get<1>(info.param) ? "zeros" : "blanks")
                                 .toStdString();
                         });

TEST_P(ResyncPty, AnLEThatSlipsIsToldOnceAndAnsweredAgainFromLaterFrames)
{
    const int period = std::get<0>(GetParam());
    LeSimProcess sim(QStringList{"--count", "4", "--period", QString::number(period), "--run-on", "--number"} + padding());
    ASSERT_TRUE(sim.ready());
    for (int n = 1; n <= 4; ++n) qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim.device(n).toLocal8Bit());
    lesim::RealProgram rig;
    ASSERT_TRUE(rig.startUp());
    rig.validatePorts({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 4; ++n)
            if (echoed(sim, n).size() < 3) return false;
        return true;
    }));

    // LE-1 loses a character, LE-2 gains one, LE-3 picks up 23 stray bytes;
    // LE-4 stays whole.
    const char* faults[] = {"short", "long", "stray 23"};
    std::vector<size_t> answersBefore(5);
    std::vector<int> lastBefore(5);
    for (int n = 1; n <= 3; ++n) {
        const std::vector<int> e = echoed(sim, n);
        answersBefore[size_t(n)] = e.size();
        lastBefore[size_t(n)] = e.back();
        ASSERT_TRUE(sim.request(n, QString::fromLatin1(faults[n - 1])));
    }
    // The frame changed is at most the second after the last one answered:
    // from the third on, frames were sent after the slip.
    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 3; ++n) {
            const std::vector<int> e = echoed(sim, n);
            if (e.empty() || e.back() < lastBefore[size_t(n)] + 3) return false;
        }
        return true;
    }));

    const QByteArray histo = history(rig);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(faults[n - 1]);
        const std::vector<int> e = echoed(sim, n);
        // Never an answer from the row of the frames before the slip.
        EXPECT_TRUE(increasing(e, answersBefore[size_t(n)] - 1)) << testing::PrintToString(e);
        EXPECT_EQ(histo.count(QStringLiteral("LE%1").arg(n).toLatin1() + OutOfStep), 1);
    }
    EXPECT_EQ(histo.count(QByteArray("LE4") + OutOfStep), 0);
    EXPECT_TRUE(increasing(echoed(sim, 4), 0));
    expectNoCommunicationLost(rig);
}

TEST_P(ResyncPty, EightPortsOpenedInTheMiddleOfFramesAllComeInStep)
{
    const int period = std::get<0>(GetParam());
    LeSimProcess sim(QStringList{"--period", QString::number(period), "--run-on", "--number"} + padding());
    ASSERT_TRUE(sim.ready());
    for (int n = 1; n <= 8; ++n) qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim.device(n).toLocal8Bit());
    lesim::RealProgram rig;
    ASSERT_TRUE(rig.startUp());
    // LE-1's port, opened for a while, shows when the LEs' frames end (they
    // all keep the same time); then it is closed again, and OK opens all
    // eight ports 40 ms before the end of a frame, in the middle of it.
    rig.validatePorts({{1, 1}});
    ASSERT_TRUE(waitUntil([&] { return sim.events(1).size() >= 3; }));
    orv::ConfigurationRS232& window = *rig.prog().form<orv::ConfigurationRS232>();
    window.Check1[0].userClick();
    window.Command1.click();
    qint64 frameEndUs = 0;
    for (const LeSimProcess::Event& e : sim.events(1))
        if (e.kind != LeSimProcess::Event::Command) frameEndUs = e.us;
    const qint64 periodUs = qint64(period) * 1000;
    qint64 openAtUs = frameEndUs - 40'000;
    while (openAtUs < monotonicUs() + 10'000) openAtUs += periodUs;
    waitUntil([&] { return monotonicUs() >= openAtUs; }, 5000);
    std::vector<lesim::RealProgram::PortChoice> ports;
    for (int n = 1; n <= 8; ++n) ports.push_back({n, n});
    rig.validatePorts(ports);
    const size_t probeEvents = sim.events(1).size();
    const size_t echoedBefore1 = echoed(sim, 1).size();

    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 8; ++n)
            if (echoed(sim, n).size() < (n == 1 ? echoedBefore1 : 0) + 4) return false;
        return true;
    }));
    // Past the port watchdog's first pass (two seconds after the ports
    // opened) and any re-test it started.
    const orv::State& s = rig.prog().s;
    orv::LogTimers& timers = logTimers(rig.log());
    ASSERT_TRUE(waitUntil([&] { return !timers.Timer57.enabled() && !timers.Timer58.enabled() && !timers.Timer59.enabled(); }));

    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GE(framesBeforeFirstAnswer(sim, n, n == 1 ? probeEvents : 0), 0);
        std::vector<int> e = echoed(sim, n);
        if (n == 1) e.erase(e.begin(), e.begin() + std::ptrdiff_t(echoedBefore1));
        EXPECT_TRUE(increasing(e, 0)) << testing::PrintToString(e);
        for (const QByteArray& c : sim.commands(n)) EXPECT_EQ(uint8_t(c[22]), n);   // the LE's own frames
        EXPECT_EQ(s.runShared->ComptageCOM[size_t(n - 1)], 0);
    }
    EXPECT_FALSE(history(rig).contains(OutOfStep));
    expectNoCommunicationLost(rig);
}
