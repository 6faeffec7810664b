// The parameter windows beside reads before a start, end to end on real
// serial ports with le-sim's LEs and the user's clicks: the FADEC window's
// "Write Settings" and the hardware-test window's "Start" act on the LE the
// window names while another LE's read selects that LE, and a read the user
// asked in the settings reader or the FADEC window outlives the withdrawal
// of a start's read of the same LE.
#include "e2e/UserRig.h"
#include "parameters/FadecParameters.h"
#include "parameters/TestsMateriel.h"
#include "parameters/ValeurDesParam.h"
#include "shell/LinkStatus.h"
#include "shell/MainMenus.h"
#include "support/Printing.h"

namespace {

using namespace startrig;

class ParamWindowPty : public UserRig {
protected:
    orv::State& s() { return rig->prog().s; }
    orv::FadecParameters& fadec() { return *rig->prog().form<orv::FadecParameters>(); }
    // LE n chosen by a right press on its label, then the FADEC window
    // opened from the menu, its commands enabled.
    void openFadecOn(int n)
    {
        pressLabel(n, Qt::RightButton);
        trigger(mainMenus(rig->log()).mnuParameters);
        ASSERT_EQ(fadec().Label64.caption(), QStringLiteral("Selected LE : %1").arg(n));
        ASSERT_TRUE(waitUntil([&] { return fadec().ReadConfig.enabled(); }));
    }
    // START LE, and `action` once le-sim has taken LE n's read request.
    void duringReadOf(int n, const std::function<void()>& action)
    {
        const qint64 pressedUs = monotonicUs();
        click(start().StartSortie);
        onReadRequest(n, pressedUs, action);
    }
};

// LE-3 chosen and its table read in the FADEC window; LE-2's window read
// on the line (its read-back 4 s late) when "Write Settings" is pressed:
// LE-3 alone gets the write, with the table the window shows. Once LE-2's
// read-back has come, the window still names LE-3, and a second press
// writes LE-2's values into no LE.
TEST_F(ParamWindowPty, WriteSettingsDuringAnotherLEsReadGoesOnlyToTheLETheWindowNames)
{
    ASSERT_NO_FATAL_FAILURE(startWith(3, {2, 3}, {"--fault", "2:readback=4000"}));
    ASSERT_NO_FATAL_FAILURE(allDayAsymByMouse(2));
    ASSERT_NO_FATAL_FAILURE(openFadecOn(3));
    const qint64 readUs = monotonicUs();
    click(fadec().ReadConfig);
    ASSERT_TRUE(waitUntil([&] { return sentTo(*sim, 3, readUs).readBackUs >= 0 && fadec().ParamPC(18) != "0"; }));
    std::vector<int> shown;
    for (int e = 1; e < 32; ++e) shown.push_back(fadec().ParamPC(e).toInt());

    qint64 writeUs = -1;
    int selectedAtPress = 0;
    ASSERT_NO_FATAL_FAILURE(duringReadOf(2, [&] {
        selectedAtPress = s().common->SelectedLE;
        writeUs = monotonicUs();
        click(fadec().WriteConfig);
    }));
    EXPECT_EQ(selectedAtPress, 2);   // the read on the line selected LE-2
    ASSERT_NO_FATAL_FAILURE(waitFrames(3, writeUs, 10));
    ASSERT_NO_FATAL_FAILURE(waitFrames(2, writeUs, 10));
    EXPECT_TRUE(taken(2, writeUs, le::pos::Bank, le::BankWriteParam).empty());
    const std::vector<QByteArray> written = taken(3, writeUs, le::pos::Bank, le::BankWriteParam);
    ASSERT_EQ(written.size(), 1u);
    std::vector<int> sent;
    for (int e = 1; e < 32; ++e) sent.push_back(uint8_t(written[0][e]));
    EXPECT_EQ(sent, shown);

    ASSERT_TRUE(waitUntil([&] { return started({2}); }));
    EXPECT_EQ(fadec().Label64.caption(), "Selected LE : 3");
    const size_t boxes = rig->dialogs.shown.size();
    const qint64 againUs = monotonicUs();
    click(fadec().WriteConfig);
    ASSERT_NO_FATAL_FAILURE(waitFrames(3, againUs, 20));
    ASSERT_NO_FATAL_FAILURE(waitFrames(2, againUs, 20));
    EXPECT_TRUE(taken(2, readUs, le::pos::Bank, le::BankWriteParam).empty());
    EXPECT_EQ(taken(3, readUs, le::pos::Bank, le::BankWriteParam).size(), 1u);
    EXPECT_EQ(rig->dialogs.shown.size(), boxes + 1);   // the user is told why nothing was written
}

// LE-4 chosen in the hardware-test window; LE-2's window read on the line
// selects LE-2: the window's button still reads "Start LE4", and it reads
// and starts LE-4, not LE-2.
TEST_F(ParamWindowPty, TheHardwareTestWindowKeepsTheLEChosenInIt)
{
    ASSERT_NO_FATAL_FAILURE(startWith(4, {2, 4}, {"--fault", "2:readback=3000"}));
    ASSERT_NO_FATAL_FAILURE(allDayAsymByMouse(2));
    pressLabel(4, Qt::RightButton);
    trigger(mainMenus(rig->log()).mnuTestMateriel);
    orv::TestsMateriel& tests = *rig->prog().form<orv::TestsMateriel>();
    click(tests.Option2[3]);
    ASSERT_TRUE(waitUntil([&] { return tests.StartTestLE.caption() == "Start LE4"; }));

    const qint64 pressedUs = monotonicUs();
    ASSERT_NO_FATAL_FAILURE(duringReadOf(2, [] {}));
    ASSERT_EQ(s().common->SelectedLE, 2);
    // The window's caption timer (500 ms) has run meanwhile.
    ASSERT_NO_FATAL_FAILURE(waitTicks(1));
    EXPECT_EQ(tests.StartTestLE.caption(), "Start LE4");
    click(tests.StartTestLE);   // LE-4's read waits behind LE-2's

    ASSERT_TRUE(waitUntil([&] { return started({2, 4}); })) << history().toStdString();
    const Sent le4 = sentTo(*sim, 4, pressedUs);
    EXPECT_EQ(le4.readRequests, 1);
    EXPECT_EQ(le4.readRequestStart, 1);
    EXPECT_EQ(sentTo(*sim, 2, pressedUs).readRequests, 1);
}

// The user's read of LE-3, in the settings reader ("Read LE3") or the FADEC
// window ("Read Settings"), asked while LE-3's window read waits on the line
// for the silent LE; then "Stop" on LE-3 withdraws the window's read. LE-3
// talks again: it is read once, for the user, and the window shows its
// table; nothing starts it.
struct UserRead {
    const char* name;
    bool fadecWindow;
};

void PrintTo(const UserRead& r, std::ostream* os) { *os << r.name; }

class WindowReadKeptPty : public ParamWindowPty, public ::testing::WithParamInterface<UserRead> {};

TEST_P(WindowReadKeptPty, AWindowsReadOutlivesTheWithdrawalOfTheStartsRead)
{
    ASSERT_NO_FATAL_FAILURE(startWith(3, {3}));
    ASSERT_NO_FATAL_FAILURE(allDayAsymByMouse(3));
    orv::ValeurDesParam& reader = *rig->prog().form<orv::ValeurDesParam>();
    if (GetParam().fadecWindow) {
        ASSERT_NO_FATAL_FAILURE(openFadecOn(3));
    } else {
        trigger(mainMenus(rig->log()).mnuVdesParam);
        ASSERT_TRUE(waitUntil([&] { return reader.LireLP3.enabled() && reader.LireLP3.visible(); }));
    }
    ASSERT_NO_FATAL_FAILURE(silence(3, true));
    ASSERT_NO_FATAL_FAILURE(waitSilent(3));
    const qint64 pressedUs = monotonicUs();
    click(start().StartSortie);
    // LE-3's read before a start on the line (its request normally waits for
    // LE-3's next frame, see below).
    ASSERT_TRUE(waitUntil([&] { return rig->prog().ParamReads->ParamReadQueued(2); }));
    click(GetParam().fadecWindow ? static_cast<plat::Control&>(fadec().ReadConfig) : reader.LireLP3);
    pressLabel(3, Qt::LeftButton, "MListeStop");
    ASSERT_FALSE(rig->prog().ParamReads->ParamReadQueued(2));

    // On a loaded machine the read request may still leave with a frame that
    // LE-3 sent before it fell silent and the program read late: le-sim takes
    // it and holds the read-back until LE-3 talks again.
    EXPECT_EQ(sentTo(*sim, 3, pressedUs).readBackUs, -1);
    const qint64 talkUs = monotonicUs();
    ASSERT_NO_FATAL_FAILURE(silence(3, false));
    ASSERT_TRUE(waitUntil([&] { return sentTo(*sim, 3, pressedUs).readBackUs >= 0; }))
        << "read request taken at " << sentTo(*sim, 3, pressedUs).readRequestUs << " us, pressed at " << pressedUs
        << " us, talking from " << talkUs << " us, read request " << int(s().request->ReadParamRequest[2]) << "\n"
        << history().toStdString();
    if (GetParam().fadecWindow) {
        ASSERT_TRUE(waitUntil([&] { return fadec().ParamPC(18) == "50"; }));   // le-sim's table
        EXPECT_EQ(fadec().Label64.caption(), "Selected LE : 3");
    } else {
        // The reader shows the tables kept at its next refill (every 1.2 s).
        EXPECT_TRUE(waitUntil([&] {
            for (int i = 0; i < reader.List3.listCount(); ++i)
                if (reader.List3.list(i) == "50    50") return true;   // le-sim's table
            return false;
        }));
    }
    ASSERT_NO_FATAL_FAILURE(waitFrames(3, talkUs, 40));
    EXPECT_EQ(readsTaken(3, pressedUs), 1);
    EXPECT_EQ(startsTaken(3, pressedUs), 0);
    EXPECT_FALSE(inHistory("LE3  Starting LE "));
    EXPECT_EQ(s().status->PhaseLP[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowReadKeptPty,
                         ::testing::Values(UserRead{"SettingsReader", false}, UserRead{"FadecWindow", true}),
                         [](const ::testing::TestParamInfo<UserRead>& i) { return std::string(i.param.name); });

} // namespace
