// A read queued behind START LE's read of another LE, end to end on real
// serial ports with le-sim's LEs and the user's clicks: when the read before
// it ends, START LE opens a box (a symmetric LE without a cycle) that the
// user leaves open; the queued read goes on the line then, and its LE's
// read-back completes it, with a notice of its own, while the box is open.
// The queued read is the hardware tests' "Start LE6" or the FADEC window's
// "Read Settings".
#include "e2e/UserRig.h"
#include "parameters/FadecParameters.h"
#include "parameters/OKTransfert.h"
#include "parameters/TestsMateriel.h"
#include "shell/MainMenus.h"
#include "support/Printing.h"

namespace {

using namespace startrig;

const QString NoCycleBox = QString::fromUtf8("Erreur, sélectionner un cycle complet en heure(s)   s.v.p ! ");
const QString Le6Notice = "Reading the settings on LE6 went well ! ";
constexpr qint64 kReadLimitUs = 6'000'000;   // a read's time limit
constexpr int kBoxHeldMs = 12000;            // past every time limit the box could meet

struct QueuedBehind {
    const char* name;
    bool fadecWindow;
};

void PrintTo(const QueuedBehind& q, std::ostream* os) { *os << q.name; }

class ReadBehindBoxPty : public UserRig, public ::testing::WithParamInterface<QueuedBehind> {
protected:
    orv::FadecParameters& fadec() { return *rig->prog().form<orv::FadecParameters>(); }
    orv::TestsMateriel& tests() { return *rig->prog().form<orv::TestsMateriel>(); }
    // LE-6 chosen in the window the read is asked from, by a right press
    // on its label and the menu.
    void openWindowOnLE6()
    {
        pressLabel(6, Qt::RightButton);
        if (GetParam().fadecWindow) {
            trigger(mainMenus(rig->log()).mnuParameters);
            ASSERT_TRUE(waitUntil([&] { return fadec().ReadConfig.enabled(); }));
            ASSERT_EQ(fadec().Label64.caption(), "Selected LE : 6");
        } else {
            trigger(mainMenus(rig->log()).mnuTestMateriel);
            click(tests().Option2[5]);
            ASSERT_TRUE(waitUntil([&] { return tests().StartTestLE.caption() == "Start LE6"; }));
        }
    }
    void askLE6sRead() { click(GetParam().fadecWindow ? static_cast<plat::Control&>(fadec().ReadConfig) : tests().StartTestLE); }
};

TEST_P(ReadBehindBoxPty, TheReadAfterTheBoxOpensIsMadeAndCompletedWithItsOwnNotice)
{
    ASSERT_NO_FATAL_FAILURE(startWith(6, {2, 6}, {"--fault", "2:readback=3000"}));
    pressLabel(2, Qt::LeftButton, "MListeNormal");
    pressLabel(3, Qt::LeftButton, "MListeSymetrique");   // no cycle drawn
    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(1).caption() == "Normal" && start().modeLabel(2).caption() == "Sym"; }));
    ASSERT_NO_FATAL_FAILURE(openWindowOnLE6());

    // The notices as they open; the box held open until LE-6's notice has
    // come and gone (or long past every time limit).
    bool boxOpen = false;
    qint64 boxOpenedUs = -1, boxClosedUs = -1;
    QStringList notices, noticesInBox;
    rig->dialogs.onModal = [&](plat::Form& f) {
        auto* notice = dynamic_cast<orv::OKTransfert*>(&f);
        if (!notice) return;
        notices << notice->Label1.caption();
        if (boxOpen) noticesInBox << notice->Label1.caption();
    };
    rig->dialogs.onMsgBox = [&](const plat::ScriptedDialogs::Box& box) {
        if (box.text != NoCycleBox) return;
        boxOpen = true;
        boxOpenedUs = monotonicUs();
        waitUntil([&] { return noticesInBox.contains(Le6Notice) && !rig->prog().form<orv::OKTransfert>().isLoaded(); },
                  kBoxHeldMs);
        // Whatever ends LE-6's read (its notice posted to the event loop, or its time limit) has had its turn.
        waitUntil([&] { return !rig->prog().ParamReads->ParamReadQueued(5) && monotonicUs() - boxOpenedUs > 500'000; }, 2000);
        boxOpen = false;
        boxClosedUs = monotonicUs();
    };

    const qint64 pressedUs = monotonicUs();
    bool le6Waited = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sentTo(*sim, 2, pressedUs).readRequestUs < 0) return;
        watch.stop();
        askLE6sRead();   // LE-6's read waits behind LE-2's
        le6Waited = readsTaken(6, pressedUs) == 0;
    });
    watch.start();
    click(start().StartSortie);   // LE-2's read goes on the line
    ASSERT_TRUE(waitUntil([&] { return boxClosedUs >= 0; }, 60000));
    EXPECT_TRUE(le6Waited);

    const Sent le2 = sentTo(*sim, 2, pressedUs);
    const Sent le6 = sentTo(*sim, 6, pressedUs);
    ASSERT_GE(le2.readBackUs, 0);
    EXPECT_TRUE(started({2}));
    // LE-6's read went on the line as LE-2's ended, before LE-2's time limit
    // would have run out, and LE-6 answered while the box was open.
    EXPECT_EQ(le6.readRequests, 1);
    ASSERT_GE(le6.readRequestUs, boxOpenedUs);
    EXPECT_LT(le6.readRequestUs, le2.readBackUs + kReadLimitUs);
    ASSERT_GE(le6.readBackUs, 0);
    EXPECT_LT(le6.readBackUs, boxClosedUs);
    // Its own notice, in the box's time.
    EXPECT_EQ(noticesInBox, QStringList{Le6Notice});
    EXPECT_EQ(notices.filter(Le6Notice).size(), 1);
    EXPECT_FALSE(inHistory("Parameters could not be read"));
    EXPECT_FALSE(inHistory("Started without its parameters"));
    if (GetParam().fadecWindow) {
        EXPECT_EQ(fadec().ParamPC(18), "50");   // le-sim's table
        EXPECT_FALSE(inHistory("LE6  Starting LE "));
    } else {
        EXPECT_TRUE(started({6}));
        EXPECT_EQ(le6.readRequestStart, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadBehindBoxPty,
                         ::testing::Values(QueuedBehind{"HardwareTestsStartLE6", false}, QueuedBehind{"FadecReadSettings", true}),
                         [](const ::testing::TestParamInfo<QueuedBehind>& i) { return std::string(i.param.name); });

} // namespace
