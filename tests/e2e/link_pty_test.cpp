// The link end to end on the real Qt event loop: the program validates its
// port configuration in the port window, opens real serial ports on the
// pseudo-terminals of tools/le-sim (run as a process), and answers every
// marked frame with one command frame, in order, and an unmarked frame with
// none.
#include "e2e/Answers.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "shell/LinkRequest.h"
#include "shell/LogPorts.h"
#include "support/Printing.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using e2e::matchAnswers;
using lesim::LeSimProcess;
using lesim::waitUntil;

} // namespace

TEST(LinkPty, EveryMarkedFrameGetsOneAnswerAndAnUnmarkedOneNone)
{
    // LE-2 leaves the marker out of every fifth frame.
    LeSimProcess sim({"--count", "2", "--period", "300", "--pace", "--fault", "2:unmarked"});
    ASSERT_TRUE(sim.ready());
    qputenv("ORVANE_COM1", sim.device(1).toLocal8Bit());
    qputenv("ORVANE_COM2", sim.device(2).toLocal8Bit());

    lesim::RealProgram rig;
    orv::Program& prog = rig.prog();
    orv::Log& log = rig.log();
    ASSERT_TRUE(rig.startUp());

    prog.s.request->Vmot[0] = 100;   // a request for LE-1 (3000 rpm) rides in every answer

    // The user validates COM1 for LE-1 and COM2 for LE-2.
    rig.validatePorts({{1, 1}, {2, 2}});
    ASSERT_TRUE(logPorts(log).MSComm1.portOpen());
    ASSERT_TRUE(logPorts(log).MSComm2.portOpen());
    QFile file(rig.drive.hostPath("C:\\LightCtl\\ParamComx2.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expectedFile = "\"1\"\r\n\"1\"\r\n\"2\"\r\n\"1\"\r\n";
    for (int i = 0; i < 12; ++i)
        expectedFile += "\"0\"\r\n";
    EXPECT_EQ(file.readAll(), expectedFile);

    ASSERT_TRUE(waitUntil([&] {
        const auto le1 = matchAnswers(sim.events(1));
        const auto le2 = matchAnswers(sim.events(2));
        return le1.marked >= 6 && le2.marked >= 6 && le2.unmarked >= 2;
    }));
    // Until the program has answered every marked frame so far but one: the
    // first after the port opened may go unanswered, as the opening says
    // nothing of where a frame starts and a loaded PC may hand that frame's
    // first characters over late. A program that missed another never
    // catches up: the LEs go on sending, and it stays two behind.
    auto caughtUp = [&](int le) { return matchAnswers(sim.events(le)).waiting <= 1; };
    ASSERT_TRUE(waitUntil([&] { return caughtUp(1) && caughtUp(2); }));
    const int markedThen = matchAnswers(sim.events(1)).marked;
    ASSERT_TRUE(waitUntil([&] { return matchAnswers(sim.events(1)).marked >= markedThen + 4; }));
    ASSERT_TRUE(waitUntil([&] { return caughtUp(1) && caughtUp(2); }));

    const struct {
        int le;
        int vmot;
    } les[] = {{1, 100}, {2, 0}};
    for (const auto& l : les) {
        SCOPED_TRACE(l.le);
        const e2e::AnswerMatch m = matchAnswers(sim.events(l.le));
        EXPECT_EQ(m.unasked, 0);   // nothing unasked, nothing for an unmarked frame
        for (size_t i = 0; i < m.answers.size(); ++i) {
            SCOPED_TRACE(i);
            const QByteArray& r = m.answers[i];
            ASSERT_EQ(r.size(), 34);
            EXPECT_EQ(r.right(2), QByteArray("\r\n"));
            EXPECT_EQ(uint8_t(r[30]), 123);   // the marker echoed
            EXPECT_EQ(uint8_t(r[1]), 0);      // the phase echoed
            EXPECT_EQ(uint8_t(r[24]), l.vmot);
        }
    }
    EXPECT_TRUE(rig.dialogs.shown.empty());
}
