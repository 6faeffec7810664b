// A stop of an LE while START LE's sequence waits on another LE's read takes
// that LE out of the sequence, whichever way the user stops it (the trace
// pane's "Stop LE", the run-mode pop-up's "Stop", the hardware tests'
// "Stop"): a normal-mode LE is neither read nor started, a symmetric LE's
// cycle is not begun, an asymmetric window is not armed; the LEs not stopped
// go on as before.
#include "parameters/TestsMateriel.h"
#include "run/LogRun.h"
#include "scheduler/SchedulerFixture.h"
#include "shell/LeStrips.h"
#include "shell/LinkRequest.h"
#include "shell/MainPanels.h"
#include "shell/ScheduleFlags.h"
#include "shell/State.h"

using namespace orv;

namespace {

enum class StopWay { TracePane, PopUp, HardwareTests };

struct StopCase {
    const char* name;
    StopWay way;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

int startsTo(const FakeLE& fake)
{
    int n = 0;
    for (const le::Fields& f : fake.commands()) n += f[le::pos::StartStop] == 1;
    return n;
}

class StopInStartLETest : public SchedulerTest, public ::testing::WithParamInterface<StopCase> {
protected:
    // The user stops LE index `le` the way under test.
    void stopByUser(int le)
    {
        switch (GetParam().way) {
        case StopWay::TracePane: {
            // A press on the LE's pane (four columns, two rows) and "Stop LE".
            t.dialogs.popupChoices.push_back("mnuStopLEx");
            mainPanels(*log).Picture13.onMouseDown({plat::LeftButton, 0, 2343.0 * (le % 4) + 5, 2107.0 * (le / 4) + 5});
            break;
        }
        case StopWay::PopUp: choose(le, "MListeStop"); break;
        case StopWay::HardwareTests: {
            TestsMateriel& tests = *prog->form<TestsMateriel>();
            tests.Option2[le].setValue(true);
            tests.StoptTestLE.click();
            break;
        }
        }
    }
};

// LE-1 answers its read 3 s late; LE-2 and LE-3 are in normal mode, LE-5
// symmetric with a cycle drawn, LE-7 asymmetric. While LE-1's read is on
// the line, LE-3, LE-5 and LE-7 are stopped: LE-1 and LE-2 are read and
// started; LE-3 is never asked to read or start, LE-5's cycle does not
// begin, LE-7's window is not armed, and each keeps the stop.
TEST_P(StopInStartLETest, AStopDuringTheSequenceTakesTheLEOutOfIt)
{
    FakeLE& le1 = linkedFake(0);
    FakeLE& le2 = linkedFake(1);
    FakeLE& le3 = linkedFake(2);
    FakeLE& le5 = linkedFake(4);
    linkedFake(6);
    le1.model.setReadBackDelayMs(3000);
    choose(0, "MListeNormal");
    choose(1, "MListeNormal");
    choose(2, "MListeNormal");
    choose(4, "MListeSymetrique");
    sc->HeuresCycleSym[4] = 2;
    choose(6, "MListeAsymetrique");
    sc->HeuresTransition[6][0] = "16";
    sc->MinutesTransition[6][0] = "00";
    sc->HeuresTransition[6][1] = "19";
    sc->MinutesTransition[6][1] = "00";

    start().StartSortie.click();
    ASSERT_TRUE(t.time.runUntil([&] { return le1.readRequests() == 1; }, 2000));
    for (int le : {2, 4, 6}) stopByUser(le);
    ASSERT_NO_FATAL_FAILURE(runStartLE());
    t.time.advance(5000);

    EXPECT_TRUE(histoMessages().contains("LE1  Starting LE "));
    EXPECT_TRUE(histoMessages().contains("LE2  Starting LE "));
    EXPECT_EQ(le2.readRequests(), 1);

    EXPECT_EQ(le3.readRequests(), 0);
    EXPECT_EQ(startsTo(le3), 0);
    EXPECT_FALSE(histoMessages().contains("LE3  Starting LE "));
    EXPECT_EQ(lastRequest(le3), 2);

    EXPECT_EQ(le5.readRequests(), 0);
    EXPECT_EQ(startsTo(le5), 0);
    EXPECT_EQ(s->schedule->FlagCycleSym[4], 0);
    EXPECT_FALSE(start().symTimer(4).enabled());
    EXPECT_EQ(lastRequest(le5), 2);

    EXPECT_EQ(s->schedule->FlagSymBlocage[6], 0);
    EXPECT_NE(leStrips(*log).Label26[6].backColor(), plat::rgb(0xFF, 0xC0, 0x80));
    for (int le : {2, 4, 6}) EXPECT_EQ(s->status->PhaseLP[le], 0) << le;
}

INSTANTIATE_TEST_SUITE_P(Ways, StopInStartLETest,
                         ::testing::Values(StopCase{"TracePane", StopWay::TracePane}, StopCase{"PopUp", StopWay::PopUp},
                                           StopCase{"HardwareTests", StopWay::HardwareTests}),
                         [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

} // namespace
