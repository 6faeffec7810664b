// The transmit routine of the eight LEs on virtual time and in-memory lines:
// one answer per marked frame at the next tick, none to an unmarked frame,
// the bank request to the selected LE only and once, the parameter write and
// its binding, and a frame the port does not take is not reported as sent.
#include "link/Line.h"
#include "link/LinePacing.h"
#include "link/LineRig.h"
#include "link/LeInstances.h"
#include "link/LinkState.h"
#include "link/LogLink.h"
#include "model/Frames.h"
#include "parameters/FadecParameters.h"
#include "shell/LinkRequest.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/RunShared.h"
#include "shell/State.h"
#include "support/FakeLE.h"
#include "support/ProgramFixture.h"

#include <algorithm>
#include <vector>

using namespace orv;

namespace {

// The LE's last frame: status at rest with some echo-only fields of its own.
le::Fields lastFields(int phase = 0)
{
    le::Fields f = FakeLE::statusFields(phase);
    f[0] = 1;   // its own bank field, echoed to every LE but the selected one
    f[3] = 33;
    f[5] = 55;
    f[19] = 91;
    f[23] = 95;
    f[26] = 157;
    f[31] = 3;
    return f;
}

// The answer to lastFields() when no request is pending.
QByteArray plainAnswer(int position0, int phase = 0)
{
    QByteArray b;
    const le::Fields f = lastFields(phase);
    for (int k = 0; k < 32; ++k)
        b += char(f[k]);
    b[0] = char(position0);
    for (int k : {2, 6, 8, 12, 24, 31})
        b[k] = 0;
    return b + "\r\n";
}

class TransmitTest : public ProgramTest {
protected:
    LinePacing pacing;
    Log* log = nullptr;
    State* s = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        startUp();
        log = &prog->Log.get();
        s = &prog->s;
        // LE index i on in-memory line i + 1, opened by the port activation.
        for (int le = 0; le < 8; ++le) {
            s->link->ComPortNumber[le] = QString::number(le + 1);
            s->link->ComPortEnabled[le] = QStringLiteral("1");
        }
        log->link->ActivationCOM();
        s->common->SelectedLE = 1;
        // The lines are quiet for a moment, as between an LE's frames.
        t.time.advance(LineQuietMs);
    }

    void receive(int le, const le::Fields& f)
    {
        const QByteArray chars = le::composeFrame(f);
        pacing.before(t.time, le, chars);
        ASSERT_TRUE(t.ports.inject(le + 1, chars));
        t.time.runPending();
        // The line falls silent after the frame: that shows where it ends.
        t.time.advance(orv::LineQuietMs + 1);
    }
    // Writes to LE index le's line since the last call, one entry per write.
    std::vector<QByteArray> sent(int le)
    {
        std::vector<QByteArray> out;
        const auto& frames = t.ports.frames(le + 1);
        for (size_t i = taken_[le]; i < frames.size(); ++i)
            out.push_back(frames[i].bytes);
        taken_[le] = frames.size();
        return out;
    }
    plat::FormTimer& txTimer(int le) { return (*log).*leInstance(le).txTimer; }
    plat::FormTimer& resetTimer(int le) { return (*log).*leInstance(le).resetTimer; }
    FadecParameters& params() { return *prog->form<FadecParameters>(); }
    void setWorkingCopy(const std::array<QString, 32>& texts)
    {
        for (int e = 0; e < 32; ++e)
            params().setParamPC(e, texts[e]);
    }

private:
    std::array<size_t, 8> taken_{};
};

std::array<QString, 32> sampleCopy()
{
    std::array<QString, 32> texts;
    for (int e = 0; e < 32; ++e)
        texts[e] = QString::number(3 * e);
    texts[5] = " 15 ";
    texts[6] = "018";
    texts[7] = "2.5";
    texts[30] = "50";
    return texts;
}

} // namespace

TEST_F(TransmitTest, EachMarkedFrameIsAnsweredOnceAtTheNextTick)
{
    for (int le = 0; le < 8; ++le) ASSERT_TRUE(t.ports.inject(le + 1, le::composeFrame(lastFields())));
    t.time.runPending();
    t.time.advance(LineQuietMs + 1);   // the lines fall silent after the frames
    for (int le = 0; le < 8; ++le)
        EXPECT_TRUE(sent(le).empty()) << le;   // nothing before the tick

    t.time.advance(30 - LineQuietMs - 1);
    for (int le = 0; le < 8; ++le) {
        SCOPED_TRACE(le);
        const QByteArray expected = plainAnswer(le == 0 ? 0 : 1);
        EXPECT_EQ(sent(le), std::vector<QByteArray>{expected});
        EXPECT_EQ(log->Label21[le].caption(), "yes");
        EXPECT_EQ(log->Label21[le].backColor(), plat::colors::Green);
        EXPECT_EQ(s->link->IOPCToStamp[le].left(32), expected.left(32));
        EXPECT_FALSE(txTimer(le).enabled());
        EXPECT_TRUE(resetTimer(le).enabled());
    }

    t.time.advance(300);
    for (int le = 0; le < 8; ++le)
        EXPECT_TRUE(sent(le).empty()) << le;   // one answer per frame
}

// Frame k of a line back to back: lastFields() with its status fields in
// their ranges, numbered k in an echo-only field, so that each answer shows
// which frame it echoes.
le::Fields numberedFrame(int k)
{
    le::Fields f = lastFields();
    f[3] = 1;
    f[21] = 100 + k;
    return f;
}
QByteArray answerTo(const le::Fields& f)
{
    QByteArray b = plainAnswer(0);
    b[3] = char(f[3]);
    b[21] = char(f[21]);
    return b;
}

// Frames `from` to `to` of numberedFrame(), back to back.
QByteArray backToBack(int from, int to)
{
    QByteArray line;
    for (int k = from; k <= to; ++k) line += le::composeFrame(numberedFrame(k));
    return line;
}

// On a line whose frames come back to back, a frame's end shows only once
// the next frame is whole, after its answer is due: the frame is answered at
// its tick from its own fields, applied to the LE's row only once the next
// frame shows its end, and answered once.
TEST_F(TransmitTest, BackToBackEachFrameIsAnsweredAtItsTickAndAppliedOnlyOnceItsEndShows)
{
    receive(0, numberedFrame(0));
    t.time.advance(30);
    ASSERT_EQ(sent(0), std::vector<QByteArray>{answerTo(numberedFrame(0))});
    t.time.advance(100);

    // Four frames back to back at the line's rate (16 characters take 8.3 ms
    // at 19200 baud), the line never silent between them.
    const QByteArray line = backToBack(1, 4);
    std::vector<QByteArray> answers;
    for (int k = 0; k < line.size(); k += 16) {
        ASSERT_TRUE(t.ports.inject(1, line.mid(k, 16)));
        t.time.runPending();
        t.time.advance(9);
        for (const QByteArray& a : sent(0)) {
            answers.push_back(a);
            // Frame n is whole at character 160 n; its answer goes before
            // frame n + 1 is.
            const int n = int(answers.size());
            EXPECT_EQ(a, answerTo(numberedFrame(n)));
            EXPECT_GE(k + 16, 160 * n) << n;
            EXPECT_LT(k + 16, 160 * (n + 1)) << n;
        }
        // The LE's row holds the last frame whose end has shown.
        const int shown = std::max(0, (k + 16) / 160 - 1);
        EXPECT_EQ(s->status->SynchroRS232[0], SynchroMarker);
        EXPECT_EQ(s->link->IOStampToPC[0][21], char(100 + shown)) << k;
    }
    EXPECT_EQ(answers.size(), 3u);
    // The silence after the last frame shows its end before its tick: it is
    // applied, then answered, once. A frame applied after its answer holds
    // the PC's positions of that answer, as after any other answer.
    t.time.advance(100);
    EXPECT_EQ(sent(0), std::vector<QByteArray>{answerTo(numberedFrame(4))});
    EXPECT_EQ(s->link->IOStampToPC[0][21], char(104));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(s->status->FadecIO[0][i], uint8_t(answerTo(numberedFrame(4))[i])) << i;
}

// A PC that hands a back-to-back line over late gives reception several
// frames at once: those placed are answered before the frame the line still
// holds behind them, each once, in the line's order.
TEST_F(TransmitTest, BackToBackFramesHandedOverTogetherAreAnsweredInTheLinesOrder)
{
    receive(0, numberedFrame(0));
    t.time.advance(30);
    ASSERT_EQ(sent(0), std::vector<QByteArray>{answerTo(numberedFrame(0))});
    t.time.advance(100);
    ASSERT_TRUE(t.ports.inject(1, backToBack(1, 4)));
    t.time.runPending();
    t.time.advance(300);
    std::vector<QByteArray> want;
    for (int k = 1; k <= 4; ++k) want.push_back(answerTo(numberedFrame(k)));
    EXPECT_EQ(sent(0), want);
}

// A frame that turns out cut short after its answer went is never applied;
// it was answered at most once, from its own fields 0-30 (position 31 is the
// PC's): only where its last field, read from the next frame, reads as the
// frame before's did. One character short, its last field does not read at
// all, and it is not answered.
TEST_F(TransmitTest, BackToBackAFrameCutShortIsAnsweredAtMostFromItsOwnFieldsAndNeverApplied)
{
    struct Case {
        const char* name;
        int cut;          // characters missing at its end
        int lastField;    // field 31 of every frame
        bool answered;    // the cut frame answered at its tick
    };
    const Case cases[] = {
        {"last field missing, read as before from the next frame", 5, 1, true},
        // Field 31 unlike the last frame's, on a line with no other 123: the
        // LE's cooling state may have changed, and fields 0-30 are its own.
        {"last field missing, read otherwise from the next frame", 5, 3, true},
        {"one character short", 1, 3, false},
    };
    // The port watchdog, which closes a port whose LE goes unanswered a
    // while, is not what this looks at.
    log->Timer57.setEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Field 0 of every frame holds 1: a frame missing its last field
        // reads 1 there.
        auto frame = [&](int k) {
            le::Fields f = numberedFrame(k);
            f[31] = c.lastField;
            return f;
        };
        t.time.advance(200);
        receive(0, frame(0));
        t.time.advance(100);
        (void)sent(0);
        QByteArray line;
        for (int k = 1; k <= 6; ++k) {
            const QByteArray whole = le::composeFrame(frame(k));
            line += k == 2 ? whole.left(160 - c.cut) : whole;
        }
        std::vector<QByteArray> answers;
        for (int k = 0; k < line.size(); k += 16) {
            ASSERT_TRUE(t.ports.inject(1, line.mid(k, 16)));
            t.time.runPending();
            t.time.advance(9);
            for (const QByteArray& a : sent(0)) answers.push_back(a);
            // Only frames the LE sent whole reach its row.
            const QByteArray applied = s->link->IOStampToPC[0].left(32);
            bool whole = false;
            for (int n = 0; n <= 6; ++n) {
                QByteArray bytes;
                for (int i = 0; i < 32; ++i) bytes += char(frame(n)[size_t(i)]);
                whole = whole || (n != 2 && applied == bytes);
            }
            EXPECT_TRUE(whole) << k;
        }
        t.time.advance(100);
        for (const QByteArray& a : sent(0)) answers.push_back(a);
        // Each answer echoes one frame, once, in order; the cut frame's is
        // built from its own fields.
        std::vector<int> echoed;
        for (const QByteArray& a : answers) {
            const int n = uint8_t(a[21]) - 100;
            ASSERT_TRUE(n >= 1 && n <= 6) << n;
            EXPECT_EQ(a, answerTo(frame(n)));
            if (!echoed.empty()) {
                EXPECT_GT(n, echoed.back());
            }
            echoed.push_back(n);
        }
        EXPECT_EQ(std::count(echoed.begin(), echoed.end(), 2), c.answered ? 1 : 0);
        EXPECT_EQ(echoed.front(), 1);
    }
}

// An LE at a 100 ms period whose frames a USB adapter's latency timer hands
// over: the silence after a frame shows only once the next block is whole,
// so each frame is applied with the next one read, and answered at the tick
// after that. Where the PC hands a piece inside the next frame over a few
// milliseconds late, that block is held for the pause and the LE's newest
// block is no frame to answer yet; the frame applied with it has had no
// tick and is answered all the same, once and in the line's order.
TEST_F(TransmitTest, AFrameAppliedWithABlockHeldForAPauseIsStillAnswered)
{
    constexpr int L = 160, Frames = 14;
    constexpr int64_t GapUs = 100'000 - L * linerig::CharUs;
    // The port watchdog, which closes a port whose LE goes unanswered a
    // while, is not what this looks at.
    log->Timer57.setEnabled(false);
    linerig::Sent line;
    for (int n = 0; n < Frames; ++n) {
        line.frames.push_back(le::composeFrame(numberedFrame(n)));
        linerig::put(line, line.frames.back(), GapUs);
    }
    // Where the late piece lies: inside frame 7, 0 to 4 pieces of 31 in.
    for (const int lateAt : {7 * L + 31, 7 * L + 124}) {
        SCOPED_TRACE(testing::Message() << "piece at " << lateAt << " 4 ms late");
        t.time.advance(500);
        (void)sent(0);
        const int64_t t0 = t.time.nowMs();
        for (int i = 0; i < int(line.chars.size());) {
            const linerig::Piece p =
                linerig::nextPiece(line, i, int(line.chars.size()), linerig::Delivery::UsbLatency, [] { return 64; });
            const int64_t at = t0 + (p.us + 999) / 1000 + (i == lateAt ? 4 : 0);
            if (at > t.time.nowMs()) t.time.advance(at - t.time.nowMs());
            ASSERT_TRUE(t.ports.inject(1, line.chars.mid(i, p.end - i)));
            t.time.runPending();
            i = p.end;
        }
        t.time.advance(300);
        // From the first frame answered on, every frame has its one answer.
        std::vector<int> echoed;
        for (const QByteArray& a : sent(0)) echoed.push_back(uint8_t(a[21]) - 100);
        ASSERT_FALSE(echoed.empty());
        std::vector<int> expected;
        for (int n = echoed.front(); n < Frames; ++n) expected.push_back(n);
        EXPECT_EQ(echoed, expected);
        EXPECT_LE(echoed.front(), 3);
    }
}

// A port that opens while the LE may be in the middle of a frame sees no
// quiet line before the first characters: the frame they make is answered
// once the line falls quiet after it, and a frame's tail never is.
TEST_F(TransmitTest, AFrameThatComesAsThePortOpensIsAnsweredAtTheTickOnceTheLineFallsSilent)
{
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole frame" : "tail of a frame");
        ASSERT_TRUE(log->MSComm(0).setPortOpen(false));
        ASSERT_TRUE(log->MSComm(0).setPortOpen(true));
        const QByteArray frame = le::composeFrame(lastFields());
        ASSERT_TRUE(t.ports.inject(1, whole ? frame : frame.right(100)));
        // The silence after a whole frame shows where it ended, before the
        // reply's tick; the silence at the opening says nothing of a tail.
        t.time.advance(30);
        if (whole) {
            EXPECT_EQ(sent(0), std::vector<QByteArray>{plainAnswer(0)});
        } else {
            EXPECT_TRUE(sent(0).empty());
        }
        t.time.advance(LineQuietMs + 30);
        EXPECT_TRUE(sent(0).empty());
        // The next frame starts after the quiet line and is answered at once.
        t.time.advance(100);
        receive(0, lastFields());
        t.time.advance(30);
        EXPECT_EQ(sent(0), std::vector<QByteArray>{plainAnswer(0)});
    }
}

TEST_F(TransmitTest, UnmarkedFrameIsNotAnswered)
{
    le::Fields noMarker = lastFields();
    noMarker[30] = 122;
    le::Fields readBack = le::defaultParameters();   // its field 30 is parameter 30 (50)
    readBack[0] = 2;
    const struct {
        const char* name;
        le::Fields frame;
    } cases[] = {{"marker 122", noMarker}, {"parameter read-back", readBack}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString caption = log->Label21[1].caption();
        receive(1, c.frame);
        t.time.advance(150);
        EXPECT_TRUE(sent(1).empty());
        EXPECT_TRUE(txTimer(1).enabled());   // still looking every 30 ms
        EXPECT_EQ(log->Label21[1].caption(), caption);

        // The next marked frame is answered at the first tick after it.
        receive(1, lastFields());
        t.time.advance(30);
        EXPECT_EQ(sent(1), std::vector<QByteArray>{plainAnswer(1)});
        EXPECT_FALSE(txTimer(1).enabled());
    }
}

TEST_F(TransmitTest, ReadRequestGoesOnceToItsOwnLEWhateverIsSelected)
{
    // LE-2's read asked, then LE-3 selected before any frame: the request
    // stays LE-2's.
    s->common->SelectedLE = 2;
    s->request->ReadParamRequest[1] = 1;
    s->common->SelectedLE = 3;

    receive(0, lastFields());
    receive(2, lastFields());
    t.time.advance(30);
    EXPECT_EQ(sent(0), std::vector<QByteArray>{plainAnswer(1)});
    EXPECT_EQ(sent(2), std::vector<QByteArray>{plainAnswer(0)});
    EXPECT_EQ(s->request->ReadParamRequest[1], 1);

    receive(1, lastFields());
    t.time.advance(30);
    EXPECT_EQ(sent(1), std::vector<QByteArray>{plainAnswer(2)});
    EXPECT_EQ(s->request->ReadParamRequest[1], 0);

    receive(1, lastFields());
    t.time.advance(30);
    EXPECT_EQ(sent(1), std::vector<QByteArray>{plainAnswer(1)});
}

TEST_F(TransmitTest, RequestsRideInEveryFrameAndTheSetPointOnlyInPhaseFive)
{
    s->request->StartStopPC[4] = 1;
    s->request->ConsignePW[4] = 77;
    s->request->RelayQTH[4] = 1;
    s->request->RelayAlarm[4] = 1;
    s->request->SubCommand[4] = 5;
    s->request->Vmot[4] = 133;
    s->request->EnableCooling[4] = 4;
    s->runShared->FlagConsignePW(4) = 1;   // set-point already loaded for this run: reception leaves it
    for (int phase : {0, 5}) {
        SCOPED_TRACE(phase);
        receive(4, lastFields(phase));
        t.time.advance(30);
        QByteArray expected = plainAnswer(1, phase);
        expected[2] = 1;
        expected[6] = 1;
        expected[8] = 1;
        expected[12] = 5;
        expected[24] = char(133);
        expected[31] = 4;
        if (phase == 5)
            expected[4] = 77;
        EXPECT_EQ(sent(4), std::vector<QByteArray>{expected});
    }
}

TEST_F(TransmitTest, FrameThePortRefusesIsNotReportedAsSent)
{
    s->request->ReadParamRequest[0] = 1;
    const QByteArray monitor = s->link->IOPCToStamp[0];
    t.ports.refuseWrite(1, true);
    receive(0, lastFields());
    t.time.advance(30);
    EXPECT_TRUE(t.ports.takeWritten(1).isEmpty());
    EXPECT_EQ(s->request->ReadParamRequest[0], 1);                    // still pending
    EXPECT_EQ(s->link->IOPCToStamp[0], monitor);                   // no monitor copy
    EXPECT_EQ(log->Label21[0].caption(), "yes");
    EXPECT_FALSE(txTimer(0).enabled());

    t.ports.refuseWrite(1, false);
    receive(0, lastFields());
    t.time.advance(30);
    EXPECT_EQ(t.ports.takeWritten(1), plainAnswer(2));
    EXPECT_EQ(s->link->IOPCToStamp[0].left(32), plainAnswer(2).left(32));
    EXPECT_EQ(s->request->ReadParamRequest[0], 0);
}

TEST_F(TransmitTest, ParameterWriteSendsTheWorkingCopyOnce)
{
    setWorkingCopy(sampleCopy());
    const auto stampBefore = s->status->ParamStamp[0];
    log->link->RequestParamWrite(1);

    receive(0, lastFields());
    t.time.advance(30);
    QByteArray expected;
    expected += char(1);
    for (int e = 1; e < 32; ++e)
        expected += char(3 * e);
    expected[7] = 2;   // "2.5"
    expected[30] = 50;
    expected += "\r\n";
    EXPECT_EQ(sent(0), std::vector<QByteArray>{expected});
    for (int e = 1; e < 32; ++e)
        EXPECT_EQ(s->status->ParamStamp[0][e], uint8_t(expected[e])) << e;
    EXPECT_EQ(s->status->ParamStamp[0][0], stampBefore[0]);
    EXPECT_EQ(s->status->MessageTransfert, "Backup completed successfully ! ");
    EXPECT_TRUE(log->Timer44.enabled());
    EXPECT_EQ(s->request->SelectionBank, 0);

    // The next frame carries the requests and the echo again.
    receive(0, lastFields());
    t.time.advance(30);
    EXPECT_EQ(sent(0), std::vector<QByteArray>{plainAnswer(0)});
}

// A selection that moves after the press (a read before a start selects its
// LE) neither redirects the write nor holds it back.
TEST_F(TransmitTest, TheWriteGoesToItsLEWhateverIsSelectedWhenItsFrameGoes)
{
    s->common->SelectedLE = 1;
    setWorkingCopy(sampleCopy());
    log->link->RequestParamWrite(1);
    s->common->SelectedLE = 2;
    receive(1, lastFields());
    t.time.advance(30);
    EXPECT_EQ(sent(1), std::vector<QByteArray>{plainAnswer(0)});
    EXPECT_EQ(s->request->SelectionBank, 1);
    receive(0, lastFields());
    t.time.advance(30);
    const std::vector<QByteArray> out = sent(0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][0], 1);
    EXPECT_EQ(s->request->SelectionBank, 0);
}

TEST_F(TransmitTest, ClosedPortKeepsTheWriteWaiting)
{
    setWorkingCopy(sampleCopy());
    const auto stampBefore = s->status->ParamStamp[0];
    log->link->RequestParamWrite(1);
    receive(0, lastFields());
    log->MSComm(0).setPortOpen(false);
    t.time.advance(30);

    EXPECT_TRUE(sent(0).empty());
    EXPECT_EQ(s->status->ParamStamp[0], stampBefore);
    EXPECT_FALSE(log->Timer44.enabled());
    EXPECT_EQ(s->request->SelectionBank, 1);
    EXPECT_EQ(log->Label21[0].caption(), "yes");
    EXPECT_TRUE(resetTimer(0).enabled());
    EXPECT_FALSE(txTimer(0).enabled());

    // The first answer once the port is open again carries the write.
    ASSERT_TRUE(log->MSComm(0).setPortOpen(true));
    t.time.advance(LineQuietMs);
    receive(0, lastFields());
    t.time.advance(30);
    const std::vector<QByteArray> out = sent(0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][0], 1);
    EXPECT_TRUE(log->Timer44.enabled());
}

// An entry that holds no number (empty, text, too many digits) has no value
// to send: the write requested with it is cancelled, never sent with a 0.
TEST_F(TransmitTest, AWriteOfAnEntryThatIsNoNumberIsCancelled)
{
    for (const QString& bad : {QString(), QStringLiteral("abc"), QString(400, QLatin1Char('9'))}) {
        SCOPED_TRACE(bad.left(10).toStdString());
        std::array<QString, 32> copy = sampleCopy();
        copy[12] = bad;
        setWorkingCopy(copy);
        const auto stamps = s->status->ParamStamp;
        log->link->RequestParamWrite(1);
        receive(0, lastFields());
        t.time.advance(30);
        EXPECT_EQ(sent(0), std::vector<QByteArray>{plainAnswer(0)});
        EXPECT_EQ(s->request->SelectionBank, 0);
        EXPECT_EQ(s->status->ParamStamp, stamps);
        EXPECT_FALSE(log->Timer44.enabled());
    }
}

TEST_F(TransmitTest, WriteIsCancelledRatherThanSentElsewhereOrAlteredAndTheUserIsTold)
{
    const QString changed = "The values changed before they were sent.";
    const struct {
        const char* name;
        std::function<void()> before, change;
        QString reason;
    } cases[] = {
        {"working copy cleared", [] {},
         [this] {
             std::array<QString, 32> zeros;
             zeros.fill("0");
             setWorkingCopy(zeros);
         },
         changed},
        {"entry outside a byte", [] {}, [this] { params().setParamPC(9, "300"); }, changed},
        {"entry outside a byte when asked", [this] { params().setParamPC(9, "300"); }, [] {},
         "A value lies outside 0 to 255."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s->common->SelectedLE = 1;
        setWorkingCopy(sampleCopy());
        c.before();
        const auto stamps = s->status->ParamStamp;
        log->link->RequestParamWrite(1);
        c.change();
        const size_t boxes = t.dialogs.shown.size();

        receive(0, lastFields());
        receive(1, lastFields());
        t.time.advance(30);
        // Both LEs get their ordinary answer; none carries parameters.
        EXPECT_EQ(sent(0), std::vector<QByteArray>{plainAnswer(s->common->SelectedLE == 1 ? 0 : 1)});
        EXPECT_EQ(sent(1), std::vector<QByteArray>{plainAnswer(s->common->SelectedLE == 2 ? 0 : 1)});
        EXPECT_EQ(s->request->SelectionBank, 0);
        EXPECT_EQ(s->status->ParamStamp, stamps);
        EXPECT_FALSE(log->Timer44.enabled());
        t.time.advance(1);
        ASSERT_EQ(t.dialogs.shown.size(), boxes + 1);
        EXPECT_EQ(t.dialogs.shown.back().text, "Write Settings: nothing was written to LE-1. " + c.reason + " ");
        EXPECT_EQ(t.dialogs.shown.back().title, " Warning!");
        // Told once: the next answers say nothing more.
        receive(0, lastFields());
        t.time.advance(31);
        EXPECT_EQ(t.dialogs.shown.size(), boxes + 1);
        sent(0);
    }
}
