// The end of an asymmetric window whose LE could not be read from its
// opening to its end, end to end on a real serial port with le-sim's LE and
// the user's clicks: the window is disarmed at its end, writes no restart
// line, and does not run again when its hours come round, the LE talking.
//
// The rig runs on the wall clock, which it cannot set: the window opens at
// once (it covers the whole day), and its end is brought to the tick's
// minute in the armed window's times; its hours coming round again (the
// next day) are its end put back to 24:00.
#include "e2e/UserRig.h"
#include "link/ConfigurationRS232.h"
#include "scheduler/SchedulerState.h"
#include "shell/LinkStatus.h"
#include "shell/ScheduleFlags.h"
#include "support/Printing.h"

namespace {

using namespace startrig;

// How LE-2 is kept unreadable: silent, its marker cleared by the port
// window's OK; or its port closed there.
struct Unreadable {
    const char* name;
    bool portClosed;
};

void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class WindowEndPty : public UserRig, public ::testing::WithParamInterface<Unreadable> {
protected:
    orv::State& s() { return rig->prog().s; }
    // OK in the port window, LE-2's "Activated" box clicked first or not.
    void okInPortWindow(bool toggleLE2)
    {
        orv::ConfigurationRS232& ports = *rig->prog().form<orv::ConfigurationRS232>();
        ports.show();
        if (toggleLE2) click(ports.Check1[1]);
        click(ports.Command1);
    }
    void windowEndsAt(const QString& hh, const QString& mm)
    {
        s().scheduler->HeureFinAsym[1] = hh;
        s().scheduler->MinuteFinAsym[1] = mm;
    }
};

TEST_P(WindowEndPty, AWindowWhoseLEStaysUnreadableUntilItsEndIsDisarmed)
{
    const bool portClosed = GetParam().portClosed;
    ASSERT_NO_FATAL_FAILURE(startWith(2, {2}));
    ASSERT_NO_FATAL_FAILURE(allDayAsymByMouse(2));
    if (!portClosed) {
        ASSERT_NO_FATAL_FAILURE(silence(2, true));
    }
    okInPortWindow(portClosed);
    ASSERT_EQ(s().status->SynchroRS232[1], 0);
    ASSERT_EQ(rig->log().MSComm(1).portOpen(), !portClosed);

    const qint64 armedUs = monotonicUs();
    click(start().StartSortie);
    ASSERT_EQ(s().schedule->FlagSymBlocage[1], 1);
    ASSERT_NO_FATAL_FAILURE(waitTicks(3));   // inside the window, LE-2 unreadable at every tick
    EXPECT_EQ(s().schedule->FlagSymEtat[1], 0);
    windowEndsAt(s().scheduler->HeureTick, s().scheduler->MinuteTick);
    ASSERT_NO_FATAL_FAILURE(waitTicks(2));
    EXPECT_EQ(s().schedule->FlagSymBlocage[1], 0);
    EXPECT_FALSE(rig->log().ParamReadEntry->ParamReadQueued(1));

    // LE-2 can be read again, and its window's hours come round.
    if (portClosed) {
        okInPortWindow(true);
    } else {
        ASSERT_NO_FATAL_FAILURE(silence(2, false));
    }
    ASSERT_TRUE(waitUntil([&] { return linked({2}); }));
    windowEndsAt("24", "00");
    const qint64 againUs = monotonicUs();
    ASSERT_NO_FATAL_FAILURE(waitTicks(5));
    ASSERT_NO_FATAL_FAILURE(waitFrames(2, againUs, 40));

    EXPECT_EQ(readsTaken(2, armedUs), 0);
    EXPECT_EQ(startsTaken(2, armedUs), 0);
    EXPECT_FALSE(inHistory("LE2  Starting LE "));
    const plat::ListBox& events = mainPanels(rig->log()).List4;
    for (int i = 0; i < events.listCount(); ++i) EXPECT_FALSE(events.list(i).startsWith(" ------>  restart")) << events.list(i).toStdString();
    EXPECT_EQ(s().status->PhaseLP[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Unreadable, WindowEndPty,
                         ::testing::Values(Unreadable{"Silent", false}, Unreadable{"PortClosed", true}),
                         [](const ::testing::TestParamInfo<Unreadable>& i) { return std::string(i.param.name); });

} // namespace
