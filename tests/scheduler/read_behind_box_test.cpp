// A read queued behind START LE's read of another LE, which START LE follows
// with a box (a symmetric LE without a cycle) the user leaves open: the
// queued read goes on the line as soon as the read before it has ended, not
// when that read's time limit runs out, and its LE's read-back completes it,
// with a notice of its own, while the box is still open. The queued read is
// the hardware tests' "Start" or the FADEC window's "Read Settings".
#include "parameters/FadecParameters.h"
#include "parameters/OKTransfert.h"
#include "parameters/TestsMateriel.h"
#include "run/LogRun.h"
#include "scheduler/SchedulerFixture.h"
#include "shell/State.h"

using namespace orv;

namespace {

struct QueuedBehind {
    const char* name;
    bool fadecWindow;
};

void PrintTo(const QueuedBehind& q, std::ostream* os) { *os << q.name; }

const QString NoCycle = QString::fromUtf8("Erreur, sélectionner un cycle complet en heure(s)   s.v.p ! ");
const QString Le6Notice = "Reading the settings on LE6 went well ! ";

class ReadBehindBoxTest : public SchedulerTest, public ::testing::WithParamInterface<QueuedBehind> {};

// LE-2 in normal mode answers its read 3 s late; LE-3 is symmetric without a
// cycle; LE-6's read is asked while LE-2's is on the line. The box that
// follows LE-2's read stays open 10 s.
TEST_P(ReadBehindBoxTest, TheNextReadGoesOnAtTheEndOfTheLastAndCompletesWhileTheBoxIsOpen)
{
    FakeLE& le2 = linkedFake(1);
    FakeLE& le6 = linkedFake(5);
    le2.model.setReadBackDelayMs(3000);
    choose(1, "MListeNormal");
    choose(2, "MListeSymetrique");

    bool boxOpen = false;
    int64_t boxOpenedMs = -1, boxClosedMs = -1, le6AskedMs = -1;
    QStringList notices, noticesInBox;
    t.dialogs.onModal = [&](plat::Form& f) {
        auto* notice = dynamic_cast<OKTransfert*>(&f);
        if (!notice) return;
        notices << notice->Label1.caption();
        if (boxOpen) noticesInBox << notice->Label1.caption();
    };
    t.dialogs.onMsgBox = [&](const plat::ScriptedDialogs::Box& box) {
        if (box.text != NoCycle) return;
        boxOpen = true;
        boxOpenedMs = t.time.nowMs();
        t.time.waitUntil([&] {
            if (le6AskedMs < 0 && le6.readRequests() > 0) le6AskedMs = t.time.nowMs();
            return t.time.nowMs() - boxOpenedMs >= 10000;
        });
        boxOpen = false;
        boxClosedMs = t.time.nowMs();
    };

    start().StartSortie.click();
    ASSERT_TRUE(t.time.runUntil([&] { return le2.readRequests() == 1; }, 2000));
    if (GetParam().fadecWindow) {
        FadecParameters& w = *prog->form<FadecParameters>();
        w.ShowSelectedLE(6);
        w.ReadConfig.click();
    } else {
        TestsMateriel& tests = *prog->form<TestsMateriel>();
        tests.Option2[5].setValue(true);
        tests.StartTestLE.click();
        EXPECT_TRUE(log->run->ParamReadQueued(5));
    }
    ASSERT_TRUE(t.time.runUntil([&] { return boxClosedMs >= 0; }, 30000));
    t.time.advance(8000);

    EXPECT_EQ(le6.readRequests(), 1);
    // LE-2's read ended as the box opened: LE-6's went on the line then.
    ASSERT_GE(le6AskedMs, boxOpenedMs);
    EXPECT_LT(le6AskedMs - boxOpenedMs, 1000);
    EXPECT_EQ(noticesInBox, QStringList{Le6Notice});
    EXPECT_EQ(notices.filter(Le6Notice).size(), 1);
    EXPECT_FALSE(histo().contains("Parameters could not be read"));
    EXPECT_FALSE(histo().contains("Started without its parameters"));
    EXPECT_TRUE(histoMessages().contains("LE2  Starting LE "));
    EXPECT_EQ(histoMessages().contains("LE6  Starting LE "), !GetParam().fadecWindow);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadBehindBoxTest,
                         ::testing::Values(QueuedBehind{"HardwareTestsStart", false}, QueuedBehind{"FadecReadSettings", true}),
                         [](const ::testing::TestParamInfo<QueuedBehind>& i) { return std::string(i.param.name); });

} // namespace
