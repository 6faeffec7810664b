// The read before a start and what may end it besides its read-back: a
// waiting read its caller no longer wants at its turn asks nothing, a
// withdrawal takes back the start beside it, a window's own read of the LE
// outlives it, a window's read waits for a read of another LE, a stop from a
// trace pane withdraws the read, and a parameter write goes only to the LE
// whose table the FADEC window shows and names. Each read completes on its
// own LE's transfer notice: the late read-back of a withdrawn read opens
// none, and a notice that opened before a read-back (a write's) completes
// nothing.
#include "link/CommandFrame.h"
#include "parameters/FadecParameters.h"
#include "parameters/OKTransfert.h"
#include "parameters/ValeurDesParam.h"
#include "run/LogRun.h"
#include "run/RunFixture.h"
#include "scheduler/SelectionStart.h"
#include "shell/LeStrips.h"
#include "shell/LinkRequest.h"
#include "shell/Log.h"
#include "shell/MainMenus.h"
#include "shell/ParamReadService.h"

#include <QFileInfo>

using namespace orv;

namespace {

class ReadWithdrawTest : public RunTest {
protected:
    FakeLE& linked(int le)
    {
        FakeLE& fake = addFake(le);
        EXPECT_TRUE(t.time.runUntil([&] { return s->status->SynchroRS232[le] == 123; }, 5000));
        return fake;
    }
    // The frames the fake took from `from` on: read requests, and frames
    // carrying a start request.
    static int reads(const FakeLE& f, size_t from)
    {
        int n = 0;
        for (size_t i = from; i < f.commands().size(); ++i) n += f.commands()[i][le::pos::Bank] == le::BankReadParam;
        return n;
    }
    static int starts(const FakeLE& f, size_t from)
    {
        int n = 0;
        for (size_t i = from; i < f.commands().size(); ++i) n += f.commands()[i][le::pos::StartStop] == 1;
        return n;
    }
    static bool sentReadRequest(const FakeLE& f, size_t from) { return reads(f, from) > 0; }
    // LE number le+1 took no start from `from` on, the history has no start
    // of it, and it stands at rest.
    void expectNotStarted(int le, const FakeLE& f, size_t from)
    {
        EXPECT_EQ(starts(f, from), 0);
        EXPECT_FALSE(histoMessages().contains(QStringLiteral("LE%1  Starting LE ").arg(le + 1)));
        EXPECT_EQ(s->status->PhaseLP[le], 0);
    }
    void startRead(int le) { prog->ParamReads->LectParamStampLE(le, nullptr, ReadWish{true, {}}); }
    void pressLabel(int le, const char* item = nullptr)
    {
        if (item) t.dialogs.popupChoices.push_back(item);
        plat::Label& label = leStrips(*log).Label26[le];
        label.raiseMouse(label.onMouseDown, {plat::LeftButton, 0, 300, 120});
    }
    ValeurDesParam& reader()
    {
        mainMenus(*log).mnuVdesParam.click();
        return *prog->form<ValeurDesParam>();
    }
    void withdrawnBeforeItWentOut(const std::function<void()>& withdraw);
    // Virtual times seen from the event loop, per LE index: when the LE took
    // its first read request, when its read-back reached the program, when
    // its "Starting LE" was written; and the transfer notices that opened.
    struct Times {
        std::array<int64_t, 8> request, readBack, started;
        std::vector<std::pair<int64_t, QString>> notices;
        qint64 historySize = -1;   // the history file's size when it was last read
        Times() { request.fill(-1), readBack.fill(-1), started.fill(-1); }
    };
    std::unique_ptr<plat::Timer> watch;
    void record(Times& times, const std::vector<std::pair<int, FakeLE*>>& fakes)
    {
        std::vector<std::pair<size_t, uint32_t>> at;
        for (const auto& [le, fake] : fakes) at.push_back({fake->commands().size(), s->status->ReadBacks[le]});
        watch = std::make_unique<plat::Timer>(t.time, "watch", 1, true);
        watch->onTimer = [this, &times, fakes, at] {
            const int64_t now = t.time.nowMs();
            const qint64 size = QFileInfo(t.host("C:\\LightCtl\\Histo.txt")).size();
            const QStringList lines = size != times.historySize ? histoMessages() : QStringList();
            times.historySize = size;
            for (size_t k = 0; k < fakes.size(); ++k) {
                const int le = fakes[k].first;
                if (times.request[le] < 0 && fakes[k].second->readRequests(at[k].first) > 0) times.request[le] = now;
                if (times.readBack[le] < 0 && s->status->ReadBacks[le] != at[k].second) times.readBack[le] = now;
                if (times.started[le] < 0 && lines.contains(QStringLiteral("LE%1  Starting LE ").arg(le + 1)))
                    times.started[le] = now;
            }
        };
        t.dialogs.onModal = [this, &times](plat::Form& f) {
            if (auto* n = dynamic_cast<OKTransfert*>(&f)) times.notices.push_back({t.time.nowMs(), n->Label1.caption()});
        };
    }
    static QString notice(int le) { return QStringLiteral("Reading the settings on LE%1 went well ! ").arg(le + 1); }
    void windowReadBehindAnother(bool fadecWindow);
    // Gives the fake LE a parameter table whose entries 18-20 are `z`.
    static void giveTable(FakeLE& fake, int z)
    {
        le::Fields write{};
        write[0] = le::BankWriteParam;
        for (int e = 1; e < 32; ++e) write[e] = e;
        write[18] = z;
        write[19] = z + 1;
        write[20] = z + 2;
        fake.model.receive(le::composeCommand(write));
    }
};

// LE-3 falls silent with its read before a start on the line, the start
// request beside it; the read is withdrawn (a new run mode, an alarm's
// stop-all) before either went out. When LE-3 talks again it gets neither:
// no start without its read, and no "Starting LE".
void ReadWithdrawTest::withdrawnBeforeItWentOut(const std::function<void()>& withdraw)
{
    FakeLE& fake = linked(2);
    fake.setRunning(false);
    const size_t from = fake.commands().size();
    startRead(2);
    ASSERT_TRUE(prog->ParamReads->ParamReadQueued(2));
    ASSERT_EQ(s->request->StartStopPC[2], 1);
    withdraw();
    EXPECT_NE(s->request->StartStopPC[2], 1);
    fake.setRunning(true);
    t.time.advance(1500);
    EXPECT_EQ(reads(fake, from), 0);
    EXPECT_EQ(starts(fake, from), 0);
    t.time.advance(10000);
    expectNotStarted(2, fake, from);
}

// LE-2's read waits behind LE-1's, which is answered 2 s late; its caller
// stops wanting it meanwhile (as a window that closed or a trigger untied):
// at its turn it is withdrawn, and LE-2 is asked neither to read nor start.
TEST_F(ReadWithdrawTest, AWaitingReadNoLongerWantedAtItsTurnAsksNothing)
{
    FakeLE& first = linked(0);
    FakeLE& second = linked(1);
    first.model.setReadBackDelayMs(2000);
    const size_t from = second.commands().size();
    startRead(0);
    bool wanted = true;
    std::optional<ReadEnd> end;
    prog->ParamReads->LectParamStampLE(1, [&](ReadEnd e) { end = e; }, ReadWish{true, [&] { return wanted; }});
    t.time.advance(500);
    ASSERT_FALSE(end.has_value());
    wanted = false;
    ASSERT_TRUE(t.time.runUntil([&] { return end.has_value(); }, 15000));
    EXPECT_EQ(*end, ReadEnd::Withdrawn);
    EXPECT_TRUE(histoMessages().contains("LE1  Starting LE "));
    t.time.advance(2000);
    EXPECT_EQ(reads(second, from), 0);
    expectNotStarted(1, second, from);
}

TEST_F(ReadWithdrawTest, ANewRunModeTakesBackTheStartBesideTheRead)
{
    withdrawnBeforeItWentOut([this] { pressLabel(2, "MListeSymetrique"); });
}

TEST_F(ReadWithdrawTest, AnAlarmsStopAllTakesBackTheStartBesideTheRead)
{
    withdrawnBeforeItWentOut([this] { log->StopAllEntry(); });
}

// "Read LE3" in the settings reader while LE-3's start read waits for its
// frame: the start's withdrawal leaves the user's read, which is made
// (without the start) once LE-3 talks again.
TEST_F(ReadWithdrawTest, AWindowsReadOfTheLEOutlivesTheWithdrawalOfItsStartRead)
{
    FakeLE& fake = linked(2);
    giveTable(fake, 43);
    ValeurDesParam& w = reader();
    t.time.advance(500);
    fake.setRunning(false);
    const size_t from = fake.commands().size();
    startRead(2);
    w.LireLP3.click();
    log->StopAllEntry();
    EXPECT_EQ(s->request->ReadParamRequest[2], 1);
    const uint32_t backs = s->status->ReadBacks[2];
    fake.setRunning(true);
    ASSERT_TRUE(t.time.runUntil([&] { return s->status->ReadBacks[2] != backs; }, 10000));
    EXPECT_EQ(reads(fake, from), 1);
    EXPECT_EQ(s->status->ParamStamp[2][18], 43);
    t.time.advance(5000);
    expectNotStarted(2, fake, from);
}

// A window's own read of LE-3 ("Read LE3", FADEC's "Read Settings") asked
// while LE-2's read before a start is on the line, LE-2 answering 3 s late:
// LE-3 is asked once LE-2's read has ended; both tables arrive, LE-2 is
// started and LE-3 only read, and the FADEC window shows LE-3's table.
void ReadWithdrawTest::windowReadBehindAnother(bool fadecWindow)
{
    FakeLE& le2 = linked(1);
    FakeLE& le3 = linked(2);
    giveTable(le2, 60);
    giveTable(le3, 43);
    le2.model.setReadBackDelayMs(3000);
    FadecParameters& fadec = *prog->form<FadecParameters>();
    if (fadecWindow) {
        pressLabel(2);   // the pop-up closes with nothing chosen
        mainMenus(*log).mnuParameters.click();
        ASSERT_EQ(fadec.Label64.caption(), "Selected LE : 3");
    }
    ValeurDesParam& w = reader();
    t.time.advance(500);
    const size_t from3 = le3.commands().size();
    startRead(1);
    ASSERT_TRUE(t.time.runUntil([&] { return s->request->ReadParamRequest[1] == 0; }, 5000));   // on the line
    if (fadecWindow)
        fadec.ReadConfig.click();
    else
        w.LireLP3.click();
    t.time.advance(1000);
    EXPECT_EQ(reads(le3, from3), 0);
    ASSERT_TRUE(t.time.runUntil([&] { return histoMessages().contains("LE2  Starting LE "); }, 15000));
    ASSERT_TRUE(t.time.runUntil([&] { return s->status->ParamStamp[2][18] == 43; }, 15000));
    t.time.advance(3000);
    EXPECT_EQ(reads(le3, from3), 1);
    EXPECT_EQ(starts(le3, from3), 0);
    if (fadecWindow) {
        EXPECT_EQ(fadec.ParamPC(18), "43");
        EXPECT_EQ(fadec.Label64.caption(), "Selected LE : 3");
    }
}

TEST_F(ReadWithdrawTest, TheSettingsReadersReadWaitsForTheReadOnTheLineAndIsMade) { windowReadBehindAnother(false); }

TEST_F(ReadWithdrawTest, TheFadecWindowsReadWaitsForTheReadOnTheLineAndIsMade) { windowReadBehindAnother(true); }

// "Stop LE" on LE-4's trace pane while LE-4's read is on the line, LE-4
// answering 3.5 s late (started through "Start All LE"): the read-back
// that comes after the stop starts nothing.
TEST_F(ReadWithdrawTest, StopLEOnATracePaneWithdrawsTheReadOnTheLine)
{
    FakeLE& fake = linked(3);
    fake.model.setReadBackDelayMs(3500);
    const size_t from = fake.commands().size();
    // The pane's "Stop LE" 1.5 s into the read, its request gone out.
    at(1500, [this] {
        t.dialogs.popupChoices.push_back("mnuStopLEx");
        log->Picture13.onMouseDown({plat::LeftButton, 0, 2343 * 3 + 5, 5});
    });
    pressLabel(3, "MListeStartAllLE");
    ASSERT_TRUE(log->run->ParamReadQueued(3));
    ASSERT_TRUE(t.time.runUntil([&] { return !log->run->ParamReadQueued(3); }));
    EXPECT_TRUE(sentReadRequest(fake, from));
    EXPECT_EQ(s->request->StartStopPC[3], 2);
    t.time.advance(10000);
    size_t stopAt = from;
    for (size_t i = from; i < fake.commands().size(); ++i)
        if (fake.commands()[i][le::pos::StartStop] == 2) { stopAt = i; break; }
    expectNotStarted(3, fake, stopAt);
}

// START LE over LE-2 to LE-6 in normal mode, LE-2 answering its read 4.5 s
// late and LE-3 3 s late; "Stop LE" on LE-2's trace pane once its request
// has gone out. LE-2's late read-back opens no notice and starts nothing;
// LE-3 to LE-6 are each completed by their own notice, so each next read
// request goes out the notice's 200 ms + 2 s after the read-back before it.
TEST_F(ReadWithdrawTest, AStopDuringAReadLeavesEachNextReadToItsOwnNotice)
{
    std::vector<std::pair<int, FakeLE*>> fakes;
    for (int le = 1; le <= 5; ++le) {
        fakes.push_back({le, &linked(le)});
        pressLabel(le, "MListeNormal");
    }
    fakes[0].second->model.setReadBackDelayMs(4500);
    fakes[1].second->model.setReadBackDelayMs(3000);
    Times times;
    record(times, fakes);
    bool stopped = false;
    const auto sentStop = watch->onTimer;
    watch->onTimer = [&, sentStop] {
        sentStop();
        if (stopped || times.request[1] < 0) return;
        stopped = true;
        t.dialogs.popupChoices.push_back("mnuStopLEx");
        log->Picture13.onMouseDown({plat::LeftButton, 0, 2343 + 5, 5});
    };
    prog->form<SelectionStart>()->StartSortie.click();
    ASSERT_TRUE(t.time.runUntil([&] { return times.started[5] >= 0; }, 40000)) << histo().toStdString();
    ASSERT_TRUE(t.time.runUntil([&] { return times.readBack[1] >= 0; }, 10000));
    t.time.advance(3000);

    EXPECT_LT(times.readBack[2], times.readBack[1]);   // LE-3 answered first
    EXPECT_EQ(s->request->StartStopPC[1], 2);
    std::vector<QString> texts;
    for (const auto& n : times.notices) texts.push_back(n.second);
    EXPECT_EQ(texts, (std::vector<QString>{notice(2), notice(3), notice(4), notice(5)}));
    for (int le = 2; le <= 5; ++le) {
        SCOPED_TRACE(le);
        EXPECT_GE(times.started[le], times.readBack[le] + 2200);
        if (le < 5) {
            EXPECT_GE(times.request[le + 1], times.readBack[le] + 2200);
        }
    }
}

// LE-2's read on the line, LE-2 answering 1.5 s late; a parameter write
// that went out 1 s into the read opens its notice before LE-2's read-back
// comes. That notice completes nothing: LE-2 is started at the close of its
// own, the notice's 2.2 s after its read-back.
TEST_F(ReadWithdrawTest, ANoticeOpenedBeforeAReadBackDoesNotCompleteItsRead)
{
    FakeLE& le2 = linked(1);
    le2.model.setReadBackDelayMs(1500);
    Times times;
    record(times, {{1, &le2}});
    at(1000, [this] {   // as the transmit routine does once a write has gone out
        s->status->MessageTransfert = QStringLiteral("Backup completed successfully ! ");
        log->Timer44.setEnabled(true);
    });
    startRead(1);
    ASSERT_TRUE(t.time.runUntil([&] { return times.started[1] >= 0; }, 20000)) << histo().toStdString();

    ASSERT_EQ(times.notices.size(), 2u);
    EXPECT_EQ(times.notices[0].second, "Backup completed successfully ! ");
    EXPECT_GT(times.readBack[1], times.notices[0].first);
    EXPECT_EQ(times.notices[1].second, notice(1));
    EXPECT_GE(times.notices[1].first, times.readBack[1]);
    EXPECT_GE(times.started[1], times.readBack[1] + 2200);
}

// The FADEC window names LE-3 and holds LE-3's table; LE-2's read before a
// start is on the line (it selects LE-2) when "Write Settings" is pressed:
// LE-3 gets its own table, LE-2 nothing. Once LE-2's read-back has filled
// the window, a write to LE-3 is refused and said so: nothing is written.
TEST_F(ReadWithdrawTest, WriteSettingsGoesOnlyToTheLEWhoseTableTheWindowShows)
{
    FakeLE& le2 = linked(1);
    FakeLE& le3 = linked(2);
    giveTable(le2, 60);
    giveTable(le3, 43);
    le2.model.setReadBackDelayMs(4000);
    pressLabel(2);
    mainMenus(*log).mnuParameters.click();
    FadecParameters& fadec = *prog->form<FadecParameters>();
    t.time.advance(500);   // the window enables its commands
    fadec.ReadConfig.click();
    ASSERT_TRUE(t.time.runUntil([&] { return fadec.ParamPC(18) == "43"; }, 10000));
    t.time.advance(3000);
    fadec.setParamPC(21, "77");

    const size_t from2 = le2.commands().size(), from3 = le3.commands().size();
    startRead(1);
    ASSERT_TRUE(t.time.runUntil([&] { return s->request->ReadParamRequest[1] == 0; }, 5000));
    ASSERT_EQ(s->common->SelectedLE, 2);
    fadec.WriteConfig.click();
    t.time.advance(1000);
    auto writes = [](const FakeLE& f, size_t from) {
        std::vector<le::Fields> out;
        for (size_t i = from; i < f.commands().size(); ++i)
            if (f.commands()[i][le::pos::Bank] == le::BankWriteParam) out.push_back(f.commands()[i]);
        return out;
    };
    ASSERT_EQ(writes(le3, from3).size(), 1u);
    EXPECT_EQ(writes(le3, from3)[0][18], 43);
    EXPECT_EQ(writes(le3, from3)[0][21], 77);
    EXPECT_TRUE(writes(le2, from2).empty());

    ASSERT_TRUE(t.time.runUntil([&] { return fadec.ParamPC(18) == "60"; }, 10000));
    const size_t boxes = t.dialogs.shown.size();
    fadec.WriteConfig.click();
    t.time.advance(5000);
    ASSERT_EQ(t.dialogs.shown.size(), boxes + 1);
    EXPECT_EQ(t.dialogs.shown.back().text, "Write Settings: the values shown were read from LE-2; nothing was written to LE-3. ");
    EXPECT_EQ(writes(le3, from3).size(), 1u);
    EXPECT_TRUE(writes(le2, from2).empty());
}

} // namespace
