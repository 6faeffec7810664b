// Pulling and putting back an LE's line while the program runs, on the real
// Qt event loop and real serial ports: LE-1 and LE-2 are tools/le-sim on its
// pseudo-terminals, LE-3 is played by the test on a pseudo-terminal reached
// through a stable link name, as an adapter's by-id name is. Closing LE-3's
// far side and later making a new line under the same name ends with LE-3
// answered again, while LE-1 and LE-2 get every frame answered throughout.
#include "e2e/Answers.h"
#include "e2e/InThreadLE.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "shell/LeStrips.h"
#include "shell/LogPorts.h"
#include "shell/LogTimers.h"
#include "shell/RunShared.h"
#include "support/Printing.h"
#include "support/Pty.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using lesim::LeSimProcess;
using lesim::waitUntil;

constexpr int kUnplugPeriodMs = 200;

} // namespace

TEST(UnplugPty, AnLEPulledAndPutBackComesBackWhileTheOthersLoseNoFrame)
{
    LeSimProcess sim({"--count", "2", "--period", QString::number(kUnplugPeriodMs)});
    ASSERT_TRUE(sim.ready());
    QTemporaryDir links;
    const QString le3Link = links.filePath("le3");
    auto plugLine = [&] {
        auto pty = std::make_unique<testsupport::Pty>();
        QFile::remove(le3Link);
        EXPECT_TRUE(pty->ok() && QFile::link(pty->slavePath(), le3Link));
        return pty;
    };
    auto first = plugLine();
    qputenv("ORVANE_COM1", sim.device(1).toLocal8Bit());
    qputenv("ORVANE_COM2", sim.device(2).toLocal8Bit());
    qputenv("ORVANE_COM3", le3Link.toLocal8Bit());

    lesim::RealProgram rig;
    orv::Program& prog = rig.prog();
    orv::Log& log = rig.log();
    ASSERT_TRUE(rig.startUp());

    e2e::InThreadLE le3(logPorts(log).MSComm3, kUnplugPeriodMs, std::move(first));
    rig.validatePorts({{1, 1}, {2, 2}, {3, 3}});
    ASSERT_TRUE(logPorts(log).MSComm1.portOpen() && logPorts(log).MSComm2.portOpen() && logPorts(log).MSComm3.portOpen());
    ASSERT_TRUE(waitUntil([&] { return le3.answers() >= 3 && leStrips(log).Label21[2].caption() == "yes"; }));
    ASSERT_TRUE(waitUntil([&] { return !logTimers(log).Timer57.enabled() && !logTimers(log).Timer58.enabled() && !logTimers(log).Timer59.enabled(); }));

    // Pulled: the program finds the line gone and tries it again and again.
    le3.unplug();
    QFile::remove(le3Link);
    ASSERT_TRUE(waitUntil([&] { return !logPorts(log).MSComm3.portOpen(); }));
    ASSERT_TRUE(waitUntil([&] { return prog.s.runShared->ComptageCOM[2] >= 2; }));
    EXPECT_FALSE(logPorts(log).MSComm3.portOpen());

    // Put back under the same name: the next re-test opens it and LE-3 is answered.
    le3.plug(plugLine());
    const int before = le3.answers();
    ASSERT_TRUE(waitUntil([&] { return le3.answers() >= before + 3 && leStrips(log).Label21[2].caption() == "yes"; }));
    ASSERT_TRUE(waitUntil([&] { return !logTimers(log).Timer57.enabled() && !logTimers(log).Timer58.enabled() && !logTimers(log).Timer59.enabled(); }));
    EXPECT_EQ(leStrips(log).Label21[2].caption(), "yes");
    EXPECT_LT(prog.s.runShared->ComptageCOM[2], 11);

    // LE-1 and LE-2: one answer to every marked frame, their lines open
    // throughout.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(waitUntil([&] { return e2e::matchAnswers(sim.events(n)).waiting == 0; }));
        const e2e::AnswerMatch m = e2e::matchAnswers(sim.events(n));
        EXPECT_EQ(m.unmarked, 0);
        EXPECT_EQ(m.unasked, 0);
        EXPECT_GT(m.marked, 0);
        EXPECT_EQ(sim.stderrLog().count(QStringLiteral("LE%1: port opened").arg(n)), 1);
        EXPECT_EQ(sim.stderrLog().count(QStringLiteral("LE%1: port closed").arg(n)), 0);
    }
    EXPECT_TRUE(rig.dialogs.shown.empty());
}
