// Real LE data on lines that run on, end to end: tools/le-sim --number plays
// LEs whose frames hold 123 in other fields, take any value in the fields
// the LE does not restrict, garble a frame now and then, or lose the start
// of a frame. Every answer must be built from a frame the LE sent (its
// numbers increasing, its own LE number in field 22), a shifted status frame
// is never taken as the parameter table, a single bad frame costs only
// itself, and clean lines never lose step.
#include "e2e/LinePty.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "parameters/FadecParameters.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/State.h"
#include "support/Printing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using lesim::LeSimProcess;
using lesim::waitUntil;
using linepty::echoed;
using linepty::history;
using linepty::increasing;
using linepty::ownFrames;

// le-sim with `args` playing `count` LEs, and the program with their ports
// opened through the port window; ok() once both are up.
class LineRun {
public:
    LineRun(const QStringList& args, int count) : sim(args)
    {
        if (!sim.ready()) return;
        std::vector<lesim::RealProgram::PortChoice> ports;
        for (int n = 1; n <= count; ++n) {
            qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim.device(n).toLocal8Bit());
            ports.push_back({n, n});
        }
        rig_ = std::make_unique<lesim::RealProgram>();
        if (!rig_->startUp()) return;
        rig_->validatePorts(ports);
        ok_ = true;
    }
    bool ok() const { return ok_; }
    lesim::RealProgram& rig() { return *rig_; }

    LeSimProcess sim;

private:
    std::unique_ptr<lesim::RealProgram> rig_;
    bool ok_ = false;
};

bool answeredAtLeast(LeSimProcess& sim, int count, size_t answers)
{
    for (int n = 1; n <= count; ++n)
        if (echoed(sim, n).size() < answers) return false;
    return true;
}

} // namespace

// Seven LEs at rest, each holding 123 in other fields, digits with blanks or
// with zeros; the eighth holds none. Then each LE's line slips.
class Held123Pty : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Padding, Held123Pty, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "zeros" : "blanks"; });

TEST_P(Held123Pty, EveryAnswerIsBuiltFromAFrameTheLESent)
{
    QStringList args{"--period", "250", "--run-on", "--number"};
    if (GetParam()) args << "--zeros";
    const char* held[] = {"4:123", "10:123", "16:123", "24:123", "26:123", "12:123", "5:123"};
    for (int n = 1; n <= 7; ++n) args << "--fault" << QStringLiteral("%1:hold=%2").arg(n).arg(held[n - 1]);
    args << "--fault" << "7:hold=10:123";
    LineRun run(args, 8);
    ASSERT_TRUE(run.ok());
    LeSimProcess& sim = run.sim;
    ASSERT_TRUE(waitUntil([&] { return answeredAtLeast(sim, 8, 3); }));

    const char* slips[] = {"short", "stray 7", "lose 5", "long", "lose 30", "stray 25", "short", "long"};
    std::vector<int> lastBefore(9);
    for (int n = 1; n <= 8; ++n) {
        lastBefore[size_t(n)] = echoed(sim, n).back();
        ASSERT_TRUE(sim.request(n, QString::fromLatin1(slips[n - 1])));
    }
    // Answered again from frames sent after the slip.
    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 8; ++n)
            if (echoed(sim, n).back() < lastBefore[size_t(n)] + 4) return false;
        return true;
    }));
    const QByteArray histo = history(run.rig());
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(slips[n - 1]);
        EXPECT_TRUE(ownFrames(sim, n));
        EXPECT_TRUE(increasing(echoed(sim, n), 0)) << testing::PrintToString(echoed(sim, n));
        EXPECT_LE(histo.count(QStringLiteral("LE%1  Frame out of step ").arg(n).toLatin1()), 1);
        // Where the port saw no quiet spell in time (a busy machine), two
        // places fit: said once, and nothing answered meanwhile.
        EXPECT_LE(histo.count(QStringLiteral("LE%1  Frame boundary uncertain ").arg(n).toLatin1()), 1);
    }
    linepty::expectNoCommunicationLost(run.rig());
}

// An LE at rest whose LPC reads 2 loses the first 60 characters of a frame:
// at the old boundary its frames read as parameter read-backs (field 0 = 2).
// The line quiet between frames or back to back, the program never takes
// one as the LE's parameter table.
class ShiftedReadBackPty : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Periods, ShiftedReadBackPty, testing::Values(250, 84),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

TEST_P(ShiftedReadBackPty, AShiftedStatusFrameIsNeverTakenAsTheParameterTable)
{
    LineRun run({"--count", "1", "--period", QString::number(GetParam()), "--run-on", "--number", "--fault",
                 "1:hold=12:2"},
                1);
    ASSERT_TRUE(run.ok());
    LeSimProcess& sim = run.sim;
    const orv::State& s = run.rig().prog().s;
    const auto stampBefore = s.status->ParamStamp[0];
    const QString pcBefore = run.rig().prog().form<orv::FadecParameters>()->ParamPC(0);
    ASSERT_TRUE(waitUntil([&] { return answeredAtLeast(sim, 1, 3); }));

    // The table as it stands before the slip.
    const int last = echoed(sim, 1).back();
    ASSERT_TRUE(sim.request(1, "lose 60"));
    ASSERT_TRUE(waitUntil([&] { return echoed(sim, 1).back() >= last + 6; }));
    EXPECT_EQ(s.status->ParamStamp[0], stampBefore);
    EXPECT_EQ(run.rig().prog().form<orv::FadecParameters>()->ParamPC(0), pcBefore);
    EXPECT_FALSE(s.status->MessageTransfert.contains("went well"));
    EXPECT_TRUE(ownFrames(sim, 1));
    EXPECT_TRUE(increasing(echoed(sim, 1), 0));
}

// LE-1 garbles one frame: it is not answered, the line stays in step, every
// other frame is answered, and nothing is written in the history. LE-2 garbles every fifth frame: the history tells
// it once, and never of a slip.
TEST(BadFramePty, OneCorruptedFrameCostsOnlyItselfAndAGarblingLineIsToldOnce)
{
    LineRun run({"--count", "2", "--period", "250", "--run-on", "--number", "--fault", "2:garbage"}, 2);
    ASSERT_TRUE(run.ok());
    LeSimProcess& sim = run.sim;
    ASSERT_TRUE(waitUntil([&] { return answeredAtLeast(sim, 2, 3); }));

    const int last = echoed(sim, 1).back();
    ASSERT_TRUE(sim.request(1, "garble"));
    ASSERT_TRUE(waitUntil([&] { return echoed(sim, 1).back() >= last + 5 && echoed(sim, 2).size() >= 14; }));

    // The frames LE-1 put on the line after the last answer before the
    // request, and what was answered: the garbled one (the first or second
    // after the request) alone is missing.
    const std::vector<int> e = echoed(sim, 1);
    std::vector<int> after;
    for (int n : e)
        if (n > last) after.push_back(n);
    ASSERT_GE(after.size(), 4u);
    const int garbled = after.front() == last + 1 ? last + 2 : last + 1;
    for (int n = last + 1; n <= after.back(); ++n)
        EXPECT_EQ(std::count(after.begin(), after.end(), n), n == garbled ? 0 : 1) << n;

    const QByteArray histo = history(run.rig());
    EXPECT_FALSE(histo.contains("LE1  ")) << histo.toStdString();
    EXPECT_EQ(histo.count("LE2  Bad frames on the line "), 1);
    EXPECT_FALSE(histo.contains("Frame out of step"));
    EXPECT_TRUE(ownFrames(sim, 2));
    EXPECT_TRUE(increasing(echoed(sim, 2), 0));
}

// Eight LEs whose frames carry any value 0-255 in every field the LE does
// not restrict, a frame every 100 ms (the line quiet only 17 ms between
// frames), handed over as UART FIFOs, USB adapters and a few characters at a
// time do: no line loses step or is told uncertain, and every answer is
// built from a frame the LE sent.
TEST(AnyValuesPty, EightLinesWithAnyValuesNeverLoseStep)
{
    QStringList args{"--period", "100", "--run-on", "--number", "--delivery", "mix"};
    for (int n = 1; n <= 8; ++n) args << "--fault" << QStringLiteral("%1:noise").arg(n);
    LineRun run(args, 8);
    ASSERT_TRUE(run.ok());
    LeSimProcess& sim = run.sim;
    ASSERT_TRUE(waitUntil([&] { return answeredAtLeast(sim, 8, 100); }, 60000));
    const QByteArray histo = history(run.rig());
    EXPECT_FALSE(histo.contains("Frame out of step")) << histo.toStdString();
    EXPECT_FALSE(histo.contains("uncertain")) << histo.toStdString();
    EXPECT_FALSE(histo.contains("Bad frames")) << histo.toStdString();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(ownFrames(sim, n));
        EXPECT_TRUE(increasing(echoed(sim, n), 0));
    }
}
