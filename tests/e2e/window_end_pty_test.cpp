// The end of a window, asymmetric or a planning's, whose LE could not be
// read from its opening to its end, end to end on a real serial port with
// le-sim's LE and the user's clicks: the asymmetric window is disarmed and
// the planning unlocked at its end, and neither runs again when a window of
// theirs comes round, the LE talking. (Restart lines come only after a
// 250 s wait inside the window: virtual time covers them.)
//
// The rig runs on the wall clock, which it cannot set: the window opens at
// once (it covers the whole day), and its end is brought to the tick's
// minute in the armed window's times; a window coming round again (the
// next day's, the planning's second) is put around the tick's time there.
#include "e2e/UserRig.h"
#include "link/ConfigurationRS232.h"
#include "scheduler/SchedulerState.h"
#include "shell/LinkStatus.h"
#include "shell/ScheduleFlags.h"
#include "support/Printing.h"

namespace {

using namespace startrig;

// LE-2's window, asymmetric or a planning's first, and how LE-2 is kept
// unreadable: silent, its marker cleared by the port window's OK; or its
// port closed there.
struct Unreadable {
    const char* name;
    bool planning;
    bool portClosed;
};

void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class WindowEndPty : public UserRig, public ::testing::WithParamInterface<Unreadable> {
protected:
    orv::State& s() { return rig->prog().s; }
    orv::SchedulerState& sc() { return *rig->prog().s.scheduler; }
    bool planning() const { return GetParam().planning; }
    // OK in the port window, LE-2's "Activated" box clicked first or not.
    void okInPortWindow(bool toggleLE2)
    {
        orv::ConfigurationRS232& ports = *rig->prog().form<orv::ConfigurationRS232>();
        ports.show();
        if (toggleLE2) click(ports.Check1[1]);
        click(ports.Command1);
    }
    // LE-2's mode chosen in its label's pop-up; its (first) window all day,
    // a planning's second one empty.
    void chooseWindow()
    {
        pressLabel(2, Qt::LeftButton, planning() ? "MListePlanning" : "MListeAsymetrique");
        const char* times[4][2] = {{"00", "00"}, {"24", "00"}, {"24", "00"}, {"24", "00"}};
        for (int t = 0; t < 4; ++t) transition(2, t, times[t][0], times[t][1]);
        const char* caption = planning() ? "Plan" : "Asym";
        ASSERT_TRUE(waitUntil([&] { return start().modeLabel(1).caption() == caption; }));
    }
    // The armed asymmetric window, or the planning's first, ends at hh:mm.
    void windowEndsAt(const QString& hh, const QString& mm)
    {
        (planning() ? sc().HeureFinPlan1 : sc().HeureFinAsym)[1] = hh;
        (planning() ? sc().MinuteFinPlan1 : sc().MinuteFinAsym)[1] = mm;
    }
    // The asymmetric window disarmed, or the planning unlocked.
    uint8_t armed() { return planning() ? s().schedule->FlagVerouillage[1] : s().schedule->FlagSymBlocage[1]; }
};

TEST_P(WindowEndPty, AWindowWhoseLEStaysUnreadableUntilItsEndIsDisarmed)
{
    const bool portClosed = GetParam().portClosed;
    ASSERT_NO_FATAL_FAILURE(startWith(2, {2}));
    ASSERT_NO_FATAL_FAILURE(chooseWindow());
    if (!portClosed) {
        ASSERT_NO_FATAL_FAILURE(silence(2, true));
    }
    okInPortWindow(portClosed);
    ASSERT_EQ(s().status->SynchroRS232[1], 0);
    ASSERT_EQ(rig->log().MSComm(1).portOpen(), !portClosed);

    const qint64 armedUs = monotonicUs();
    click(start().StartSortie);
    ASSERT_EQ(armed(), 1);
    ASSERT_NO_FATAL_FAILURE(waitTicks(3));   // inside the window, LE-2 unreadable at every tick
    EXPECT_EQ(planning() ? s().schedule->FlagEtat[1] : s().schedule->FlagSymEtat[1], 0);
    windowEndsAt(sc().HeureTick, sc().MinuteTick);
    ASSERT_NO_FATAL_FAILURE(waitTicks(2));
    EXPECT_EQ(armed(), 0);
    EXPECT_FALSE(rig->prog().ParamReads->ParamReadQueued(1));

    // LE-2 can be read again, and a window comes round: the asymmetric
    // window's hours, or the planning's second window, entered only while
    // the planning is locked.
    if (portClosed) {
        okInPortWindow(true);
    } else {
        ASSERT_NO_FATAL_FAILURE(silence(2, false));
    }
    ASSERT_TRUE(waitUntil([&] { return linked({2}); }));
    if (planning()) {
        sc().HeureDebutPlan2[1] = "00";
        sc().MinuteDebutPlan2[1] = "00";
    } else {
        windowEndsAt("24", "00");
    }
    const qint64 againUs = monotonicUs();
    ASSERT_NO_FATAL_FAILURE(waitTicks(5));
    ASSERT_NO_FATAL_FAILURE(waitFrames(2, againUs, 40));

    expectNeitherReadNorStarted(2, armedUs);
}

INSTANTIATE_TEST_SUITE_P(Unreadable, WindowEndPty,
                         ::testing::Values(Unreadable{"AsymmetricSilent", false, false},
                                           Unreadable{"AsymmetricPortClosed", false, true},
                                           Unreadable{"PlanningSilent", true, false}),
                         [](const ::testing::TestParamInfo<Unreadable>& i) { return std::string(i.param.name); });

} // namespace
