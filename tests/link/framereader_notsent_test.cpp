// Blocks that read as frames the LE never sent: a parameter read-back that
// no read asked for, and a frame with a field sent twice read one field
// short of its end on a line with gaps (handed out, or answered at a tick).
#include "link/LineRig.h"
#include "model/Frames.h"
#include "support/Printing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

using namespace orv;

namespace {

// A running LE's frame n, field 31 (cooling) 0.
le::Fields notSentFields(int n, int held = -1) { return linerig::runningFields(n, 0, held); }

// A parameter table as an LE sends it when asked: bank 2, parameter 30 of 50.
le::Fields notSentTable()
{
    le::Fields f;
    for (int i = 0; i < 32; ++i) f[size_t(i)] = 10 + i;
    f[0] = BankReadParam;
    f[30] = 50;
    return f;
}

// Frames 0..count-1 of `fields`, `gapUs` apart; `change` may alter one as it
// goes on the line.
linerig::Sent notSentLine(int count, const std::function<le::Fields(int)>& fields, int64_t gapUs,
                          const std::function<QByteArray(int, QByteArray)>& change = {})
{
    linerig::Sent line;
    for (int n = 0; n < count; ++n) {
        const QByteArray whole = le::composeFrame(fields(n));
        linerig::put(line, change ? change(n, whole) : whole, gapUs);
        line.frames.push_back(whole);
    }
    return line;
}

std::vector<int> notSentTaken(const linerig::Sent& line, const linerig::Rig& rig)
{
    std::vector<int> taken;
    for (const StampFrame& f : rig.out.taken) taken.push_back(linerig::identify(line, f));
    return taken;
}

void expectOnlyFramesSent(const std::vector<int>& taken)
{
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_GE(taken[i], 0) << "block " << i << " is no frame that was sent";
        if (i > 0) {
            EXPECT_GT(taken[i], taken[i - 1]);
        }
    }
}

constexpr int FrameChars = StampFrameLength;

} // namespace

// Frame 6 of a line reads as a parameter read-back. It is taken, and shows
// the end of the frame before it, only when the PC asked for the table as
// frame 5 began; never asked for, or asked 7 s before the line began (the
// read long over), it is no frame the LE sent: not handed out, no slip.
TEST(FrameReaderNotSent, ABlockReadingAsAReadBackIsTakenOnlyWhileAReadIsOutstanding)
{
    enum class Ask { AsFrame5Began, Never, LongBefore };
    for (const int64_t gapUs : {int64_t(0), int64_t(167000)}) {
        for (const Ask ask : {Ask::AsFrame5Began, Ask::Never, Ask::LongBefore}) {
            SCOPED_TRACE(testing::Message() << (gapUs ? "gaps" : "back to back") << ", asked "
                                            << (ask == Ask::AsFrame5Began ? "as frame 5 began"
                                                : ask == Ask::Never       ? "never"
                                                                          : "7 s before"));
            const linerig::Sent line =
                notSentLine(12, [](int n) { return n == 6 ? notSentTable() : notSentFields(n); }, gapUs);
            linerig::Rig rig;
            rig.open();
            if (ask == Ask::LongBefore) {
                rig.line.readAsked(rig.ts.nowUs());
                rig.offsetMs = 7000;
            }
            const int frame5 = 5 * FrameChars;
            rig.play(line, 0, frame5, [] { return 16; });
            if (ask == Ask::AsFrame5Began) rig.line.readAsked(rig.ts.nowUs());
            rig.play(line, frame5, int(line.chars.size()), [] { return 16; });
            rig.ts.advance(300);
            const std::vector<int> taken = notSentTaken(line, rig);
            expectOnlyFramesSent(taken);
            EXPECT_EQ(rig.out.losses, 0);
            const bool readBackTaken = std::find(taken.begin(), taken.end(), 6) != taken.end();
            EXPECT_EQ(readBackTaken, ask == Ask::AsFrame5Began) << testing::PrintToString(taken);
            if (ask == Ask::AsFrame5Began) {
                for (int n : {5, 6, 7}) {
                    EXPECT_NE(std::find(taken.begin(), taken.end(), n), taken.end()) << n;
                }
            }
            ASSERT_FALSE(taken.empty());
            EXPECT_EQ(taken.back(), 11);
        }
    }
}

// On a line with 100 ms gaps, frame 5 is sent with field 12 twice, 165
// characters. The LE holds 123 in field 29, so its first 160 characters read
// as a marked frame, with 123 in field 31 too; the PC hands the frame's last
// field over 60 ms late, or on time. Wherever the transmit tick falls, no
// frame the LE did not send is handed out or answered at the tick.
TEST(FrameReaderNotSent, AFrameWithAFieldSentTwiceIsNeverTakenOneFieldShortOfItsEnd)
{
    struct Case {
        const char* name;
        int held;      // the field the LE holds 123 in
        int late;      // how late the frame's last field comes (ms)
    };
    const Case cases[] = {{"123 in field 29, last field 60 ms late", 29, 60},
                          {"123 in field 29, last field on time", 29, 0},
                          {"123 in field 31, its field 29 123 too", 31, 0}};
    for (const Case& c : cases) {
        const linerig::Sent line = notSentLine(
            10,
            [&](int n) {
                le::Fields f = notSentFields(n, c.held);
                if (n == 5) f[29] = SynchroMarker;
                return f;
            },
            100000, [](int n, QByteArray t) { return n == 5 ? t.insert(60, t.mid(60, 5)) : t; });
        const int lastField = 5 * FrameChars + FrameChars;
        for (int phaseMs = 0; phaseMs < 30; phaseMs += 3) {
            SCOPED_TRACE(testing::Message() << c.name << ", tick phase " << phaseMs << " ms");
            linerig::Rig rig;
            rig.open();
            rig.offsetMs = phaseMs;
            rig.answerAtTicks();
            rig.play(line, 0, int(line.chars.size()), [] { return 16; },
                     [&](int i) { return i == lastField ? c.late : 0; });
            rig.ts.advance(300);
            const std::vector<int> taken = notSentTaken(line, rig);
            expectOnlyFramesSent(taken);
            for (const StampFrame& f : rig.out.answeredAtTick) EXPECT_GE(linerig::identifyAnswer(line, f), 0);
            // The frames after it are found again.
            ASSERT_FALSE(taken.empty());
            EXPECT_EQ(taken.back(), 9);
        }
    }
}

// An LE that holds 123 in field 31 pauses, then sends back to back: the
// first frame after the pause (frame 4) began after a gap, and the line runs
// on past its end with no gap. It and the held frames after it are still
// answered at their ticks, from frames the LE sent.
TEST(FrameReaderNotSent, ABackToBackStretchAfterAPauseIsAnsweredAtItsTicks)
{
    linerig::Sent line;
    for (int n = 0; n < 12; ++n) {
        const QByteArray t = le::composeFrame(notSentFields(n, 31));
        linerig::put(line, t, n == 0 || n == 4 ? 200000 : n < 4 ? 100000 : 0);
        line.frames.push_back(t);
    }
    linerig::Rig rig;
    rig.open();
    rig.answerAtTicks();
    rig.play(line, 0, int(line.chars.size()), [] { return 16; });
    rig.ts.advance(300);
    const std::vector<int> taken = notSentTaken(line, rig);
    expectOnlyFramesSent(taken);
    std::vector<int> answered;
    for (const StampFrame& f : rig.out.answeredAtTick) answered.push_back(linerig::identifyAnswer(line, f));
    for (int n : answered) EXPECT_GE(n, 0);
    // Back to back, a frame's end shows only once the next one is whole,
    // after its tick: most of the stretch is answered while held.
    EXPECT_NE(std::find(answered.begin(), answered.end(), 4), answered.end()) << testing::PrintToString(answered);
    EXPECT_GE(std::count_if(answered.begin(), answered.end(), [](int n) { return n > 4; }), 4)
        << testing::PrintToString(answered);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), 11);
}
