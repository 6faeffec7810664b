// Finding an LE's frames on its line as the port sees it: lines that lose,
// gain or garble characters, LEs whose other fields hold the marker's value,
// ports that open in the middle of a frame, pieces of any size, and the gaps
// an LE leaves between frames. What is handed out must be frames as sent.
#include "link/LineRig.h"
#include "model/Frames.h"
#include "support/Printing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace orv;

namespace {

// Frame n of an LE: every field a valid number that changes with n (some of
// them 123 now and then), the status fields in their ranges, n in fields 20
// and 21, the marker in field 30.
le::Fields fieldsOf(int n, int marker = SynchroMarker)
{
    le::Fields f;
    for (int i = 0; i < 32; ++i) f[size_t(i)] = (37 * i + 11 + 7 * n) % 256;
    f[0] = 0;
    f[1] = n % 7;
    f[2] = 0;
    f[3] = 1;
    f[6] = 0;
    f[7] = 2;
    f[8] = 1;
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = marker;
    f[31] = 0;
    return f;
}

// An LE at rest: zeros but for its frame number and `field` held at 123.
le::Fields restingWith123(int n, int field)
{
    le::Fields f{};
    f[20] = n / 256;
    f[21] = n % 256;
    f[size_t(field)] = 123;
    f[30] = SynchroMarker;
    return f;
}

QByteArray text(const le::Fields& f, bool zeros)
{
    QByteArray t = le::composeFrame(f);
    if (zeros) t.replace(' ', '0');
    return t;
}

// How the LE spaces its frames: back to back, or every 250 ms (about 167 ms
// of silence between frames).
enum class Gaps { None, Between };
constexpr int64_t BetweenUs = 167000;

// Frames 0..count-1; `change` may alter frame n as it goes on the line (cut
// it, lengthen it, put characters before it).
linerig::Sent makeLine(int count, bool zeros, const std::function<QByteArray(int, QByteArray)>& change = {},
                       const std::function<le::Fields(int)>& fields = {}, Gaps gaps = Gaps::None)
{
    linerig::Sent line;
    for (int n = 0; n < count; ++n) {
        const QByteArray whole = text(fields ? fields(n) : fieldsOf(n), zeros);
        linerig::put(line, change ? change(n, whole) : whole, gaps == Gaps::Between ? BetweenUs : 0);
        line.frames.push_back(whole);
    }
    return line;
}

// What the line object made of a line, from the port opening `openAt`
// characters into it (the port opens 1 ms before that character), read in
// pieces of up to `piece` characters; the line falls silent at the end. The
// PC asks for the LE's parameter table as character `askReadAt` comes
// (-1: never).
struct Outcome {
    std::vector<int> taken;   // frame numbers handed out, -1 for a frame never sent
    int losses = 0, bad = 0, uncertain = 0;
};

Outcome run(const linerig::Sent& line, int openAt = 0, int piece = 16, std::function<int()> pieces = {},
            int askReadAt = -1)
{
    linerig::Rig rig;
    rig.advanceTo((line.us[size_t(openAt)] - linerig::CharUs) / 1000);
    rig.open();
    const std::function<int()> size = pieces ? pieces : [piece] { return piece; };
    const int to = int(line.chars.size());
    const int ask = askReadAt >= openAt ? askReadAt : to;
    rig.play(line, openAt, ask, size);
    if (ask < to) rig.line.readAsked(rig.ts.nowUs());
    rig.play(line, ask, to, size);
    rig.ts.advance(200);
    Outcome out;
    out.losses = rig.out.losses;
    out.bad = rig.out.bad;
    out.uncertain = rig.out.uncertain;
    const linerig::FrameIndex sent(line);
    for (const StampFrame& f : rig.out.taken) out.taken.push_back(sent.of(f));
    return out;
}

// Nothing but frames as they were sent, each once and in order.
void expectOnlySent(const Outcome& o)
{
    for (size_t i = 0; i < o.taken.size(); ++i) {
        EXPECT_GE(o.taken[i], 0) << "block " << i << " is no frame that was sent";
        if (i > 0) {
            EXPECT_GT(o.taken[i], o.taken[i - 1]);
        }
    }
}

// Of the frames first..end-1, all are taken.
void expectTaken(const Outcome& o, int first, int end)
{
    std::vector<int> got;
    for (int n : o.taken)
        if (n >= first && n < end) got.push_back(n);
    std::vector<int> want;
    for (int n = first; n < end; ++n) want.push_back(n);
    EXPECT_EQ(got, want);
}

constexpr int Count = 40, Fault = 10;

auto at(std::function<QByteArray(QByteArray)> f)
{
    return [f](int n, QByteArray t) { return n == Fault ? f(t) : t; };
}

// Frame n of an LE in any state, any value 0-255 in every field it does not
// restrict, its number in fields 20-21, marked.
le::Fields anyValuesFrame(std::mt19937& rng, int n)
{
    le::Fields f;
    for (int& v : f) v = int(rng() % 256);
    f[0] = int(rng() % 2);
    f[1] = int(rng() % 7);
    f[2] = int(rng() % 3);
    f[3] = int(rng() % 2);
    f[6] = int(rng() % 2);
    f[7] = int(rng() % 3);
    f[8] = int(rng() % 2);
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = SynchroMarker;
    return f;
}

} // namespace

TEST(FrameReader, SlippedLinesFindTheirFramesAgainWithinAFewFrames)
{
    struct Case {
        const char* name;
        bool zeros;
        std::function<QByteArray(int, QByteArray)> change;
        int backBy;   // back to back: the frame from which every frame is taken again
    };
    const QByteArray strays("\x01\x93\x13\xff\x11\x85\x02\x9a\x1f\x80\x05\xc0\x13\x11\x7f\x90\x03\xaa\x06\x81\x1b\xee\x04", 23);
    const std::vector<Case> cases{
        {"one character short, digits", true, at([](QByteArray t) { return t.remove(80, 1); }), Fault + 3},
        {"one character short, blanks", false, at([](QByteArray t) { return t.remove(80, 1); }), Fault + 3},
        {"one character short at its end", true, at([](QByteArray t) { return t.left(159); }), Fault + 3},
        {"one character too many, digits", true, at([](QByteArray t) { return t.insert(80, '0'); }), Fault + 3},
        {"one character too many, blanks", false, at([](QByteArray t) { return t.insert(0, '7'); }), Fault + 3},
        {"23 stray bytes before a frame", true, at([&](QByteArray t) { return strays + t; }), Fault + 3},
        {"23 stray bytes, blanks", false, at([&](QByteArray t) { return strays + t; }), Fault + 3},
        {"a whole field lost", true, at([](QByteArray t) { return t.remove(50, 5); }), Fault + 4},
        {"a whole field lost, blanks", false, at([](QByteArray t) { return t.remove(0, 5); }), Fault + 4},
        {"three whole fields more", true, at([](QByteArray t) { return t.insert(0, t.left(15)); }), Fault + 4},
        {"half a frame lost (an LE that restarts)", true, at([](QByteArray t) { return t.left(75); }), Fault + 4},
        {"ninety-nine characters of noise", true, at([](QByteArray t) { return QByteArray(99, 'x') + t; }),
         Fault + 3},
    };
    for (const Case& c : cases) {
        for (Gaps gaps : {Gaps::None, Gaps::Between}) {
            SCOPED_TRACE(testing::Message() << c.name << (gaps == Gaps::None ? "" : ", gaps between frames"));
            const linerig::Sent line = makeLine(Count, c.zeros, c.change, {}, gaps);
            const Outcome o = run(line);
            expectOnlySent(o);
            expectTaken(o, 1, Fault - 1);
            // With the gaps between frames the frame after the slip is
            // placed at once.
            expectTaken(o, gaps == Gaps::None ? c.backBy : Fault + 1, Count);
            EXPECT_EQ(o.losses, 1);
            EXPECT_EQ(o.uncertain, 0);
        }
    }
}

// An LE at rest holding 123 in another field: a place a whole number of
// fields away reads as a marked frame too. Content alone cannot tell the two
// apart, so nothing is handed out and that is told once; the gaps between
// frames place every frame, also after a slip by whole fields.
TEST(FrameReader, ASteady123InAnotherFieldNeverFramesTheLineWrongly)
{
    for (int field : {4, 10, 16, 24, 29}) {
        for (bool zeros : {false, true}) {
            for (int open = 0; open < StampFrameLength; open += 23) {
                SCOPED_TRACE(testing::Message() << "field " << field << (zeros ? ", digits" : ", blanks")
                                                << ", opened at " << open);
                auto resting = [&](int n) { return restingWith123(n, field); };
                const linerig::Sent line = makeLine(12, zeros, {}, resting);
                expectOnlySent(run(line, open));
                const Outcome placed = run(makeLine(12, zeros, {}, resting, Gaps::Between), open);
                expectOnlySent(placed);
                expectTaken(placed, 1, 12);
                EXPECT_EQ(placed.uncertain, 0);
                // And hit by slips: 5(H+2) characters lost, then a field sent
                // twice, then stray bytes.
                auto slips = [&](int n, QByteArray t) {
                    if (n == 4) return t.remove(0, 5 * (field + 2));
                    if (n == 8) return t.insert(40, t.mid(40, 5));
                    if (n == 12) return QByteArray("\x13\x91\x05", 3) + t;
                    return t;
                };
                expectOnlySent(run(makeLine(18, zeros, slips, resting), open));
                const Outcome resynced = run(makeLine(18, zeros, slips, resting, Gaps::Between), open);
                expectOnlySent(resynced);
                expectTaken(resynced, 1, 4);
                expectTaken(resynced, 5, 8);
                expectTaken(resynced, 9, 12);
                expectTaken(resynced, 13, 18);
                EXPECT_EQ(resynced.losses, 3);
            }
        }
    }
    // Where the two places do fit as well, the user hears of it once.
    const Outcome o = run(makeLine(12, true, {}, [](int n) { return restingWith123(n, 4); }), 37);
    EXPECT_TRUE(o.taken.empty());
    EXPECT_EQ(o.uncertain, 1);
}

// A blank-padded frame one character short leaves every later block reading
// as a frame one character off; the line's padding (digits at the end of
// every field) shows it. The frame before it is not let go: its end is not
// certain.
TEST(FrameReader, ABlankPaddedLineOneCharacterOffIsSeen)
{
    const Outcome o = run(makeLine(20, false, [](int n, QByteArray t) { return n == 5 ? t.remove(100, 1) : t; }));
    expectOnlySent(o);
    EXPECT_EQ(o.losses, 1);
    expectTaken(o, 1, 4);
    expectTaken(o, 8, 20);
}

// After a lost field a status frame whose field 1 holds 2 reads, at the old
// boundary, as a parameter read-back; it must never be taken as one.
TEST(FrameReader, AShiftedStatusFrameIsNeverTakenAsAReadBack)
{
    for (bool zeros : {false, true}) {
        SCOPED_TRACE(zeros ? "digits" : "blanks");
        const Outcome o = run(makeLine(
            16, zeros, [](int n, QByteArray t) { return n == 5 ? t.remove(0, 5) : t; },
            [](int n) {
                le::Fields f = fieldsOf(n);
                f[1] = 2;
                return f;
            }));
        expectOnlySent(o);
        EXPECT_EQ(o.losses, 1);
        expectTaken(o, 9, 16);
    }
}

// A garbled frame on a line that did not slip is no slip: with gaps between
// frames it is a bad frame and every other frame is handed out; back to
// back, the frames on either side may be lost while the line is looked at
// again, but no slip is told.
TEST(FrameReader, ACorruptedFrameBetweenGoodOnesIsNoSlip)
{
    struct Case {
        const char* name;
        std::function<QByteArray(int, QByteArray)> change;
    };
    const std::vector<Case> cases{
        {"letters in field 7", at([](QByteArray t) { return t.replace(35, 5, "  a7x"); })},
        {"a field of 256", at([](QByteArray t) { return t.replace(45, 5, "  256"); })},
        {"160 characters of garbage", at([](QByteArray) { return QByteArray(160, '\x9c'); })},
        {"its marker lost in noise", at([](QByteArray t) { return t.replace(150, 5, "#####"); })},
        {"three frames running with letters",
         [](int n, QByteArray t) { return n >= Fault && n < Fault + 3 ? t.replace(35, 5, "abcde") : t; }},
        {"field 12 reading 00300 in three frames",
         [](int n, QByteArray t) { return n >= Fault && n < Fault + 3 ? t.replace(60, 5, "00300") : t; }},
    };
    for (const Case& c : cases) {
        for (bool zeros : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (zeros ? ", digits" : ", blanks"));
            const Outcome gaps = run(makeLine(Count, zeros, c.change, {}, Gaps::Between));
            EXPECT_EQ(gaps.losses, 0);
            EXPECT_GE(gaps.bad, 1);
            std::vector<int> want;
            for (int n = 0; n < Count; ++n)
                if (c.change(n, "x") == "x") want.push_back(n);
            EXPECT_EQ(gaps.taken, want);
            const Outcome tight = run(makeLine(Count, zeros, c.change));
            expectOnlySent(tight);
            EXPECT_EQ(tight.losses, 0);
        }
    }
}

// Whole marked frames whose other fields take any value, read in pieces of
// any size: a clean line never loses step and every frame is taken.
TEST(FrameReader, ACleanLineWithAnyValuesNeverLosesStep)
{
    std::mt19937 rng(20261211);
    auto anyValues = [&](int n) { return anyValuesFrame(rng, n); };
    for (bool zeros : {false, true}) {
        const linerig::Sent line = makeLine(1500, zeros, {}, anyValues);
        for (int maxPiece : {1, 7, 64, 161, 400}) {
            SCOPED_TRACE(testing::Message() << (zeros ? "digits" : "blanks") << ", pieces up to " << maxPiece);
            const Outcome o = run(line, 0, 0, [&] { return 1 + int(rng() % maxPiece); });
            EXPECT_EQ(o.losses, 0);
            EXPECT_EQ(o.uncertain, 0);
            expectOnlySent(o);
            // Two frames running place the boundary.
            expectTaken(o, 3, 1500);
        }
    }
}

// A loaded PC hands a piece over late: on a line with 17 ms gaps (a 100 ms
// period) the pause it makes inside a frame is as long as the gap, and the
// block read at that pause, a few fields off, is a frame too when the fields
// carry any value. The pause is no slip.
TEST(FrameReader, APieceHandedOverLateInsideAFrameIsNoSlip)
{
    std::mt19937 rng(20261212);
    auto anyValues = [&](int n) {
        le::Fields f;
        for (int& v : f) v = int(rng() % 123);
        f[0] = 0;
        f[1] = n % 7;
        f[2] = f[3] = f[6] = f[7] = f[8] = 0;
        f[20] = n / 256;
        f[21] = n % 256;
        f[30] = SynchroMarker;
        return f;
    };
    const linerig::Sent line = makeLine(60, false, {}, anyValues);
    linerig::Sent spaced;
    for (size_t n = 0; n < line.frames.size(); ++n) {
        linerig::put(spaced, line.frames[n], n == 0 ? 0 : 17000);
        spaced.frames.push_back(line.frames[n]);
    }
    linerig::Rig rig;
    rig.open();
    // Every fifth frame, the piece that starts 80 characters in comes 20 ms
    // late.
    rig.play(spaced, 0, int(spaced.chars.size()), [] { return 16; },
             [](int i) { return i % 160 == 80 && (i / 160) % 5 == 4 ? 20 : 0; });
    rig.ts.advance(200);
    EXPECT_EQ(rig.out.losses, 0);
    std::vector<int> taken;
    for (const StampFrame& f : rig.out.taken) taken.push_back(linerig::identify(spaced, f));
    Outcome o;
    o.taken = taken;
    expectOnlySent(o);
    EXPECT_GE(taken.size(), 50u);
}

TEST(FrameReader, APortOpenedInTheMiddleOfAFrameTakesNothingBeforeTheBoundary)
{
    for (bool zeros : {true, false}) {
        for (int offset : {0, 1, 2, 3, 5, 37, 80, 150, 155, 159, 160, 161, 319}) {
            SCOPED_TRACE(testing::Message() << (zeros ? "digits" : "blanks") << ", opened at " << offset);
            const int first = (offset + StampFrameLength - 1) / StampFrameLength;
            const Outcome o = run(makeLine(12, zeros), offset);
            EXPECT_EQ(o.losses, 0);
            expectOnlySent(o);
            expectTaken(o, first + 2, 12);
            // With gaps, the first whole frame is placed by them.
            const Outcome q = run(makeLine(12, zeros, {}, {}, Gaps::Between), offset);
            EXPECT_EQ(q.losses, 0);
            expectOnlySent(q);
            expectTaken(q, first, 12);
        }
    }
}

// A whole frame without the marker is handed out once its end is certain:
// with the marked frame after it, or after the silence that follows it. No
// frame is handed out whose end only an unmarked frame after it shows.
TEST(FrameReader, FramesWithoutTheMarkerWaitUntilTheirEndIsCertain)
{
    struct Case {
        const char* name;
        std::function<le::Fields(int)> fields;
        int askReadAt = -1;   // the PC asks for the table as this character comes
    };
    const std::vector<Case> cases{
        // A parameter read-back, asked for as frame 5 began: field 30 holds
        // parameter 30, and a parameter of 123 sits a whole number of fields
        // from field 30.
        {"read-back", [](int n) {
             le::Fields f = fieldsOf(n);
             if (n == 6) {
                 for (int i = 0; i < 32; ++i) f[size_t(i)] = 10 + i;
                 f[0] = BankReadParam;
                 f[30] = 50;
                 f[12] = 123;
             }
             return f;
         }, 5 * StampFrameLength},
        {"every fifth frame unmarked", [](int n) { return fieldsOf(n, n % 5 == 4 ? 0 : SynchroMarker); }},
        {"an unmarked frame with 123 in a field", [](int n) {
             le::Fields f = fieldsOf(n, n == 6 ? 0 : SynchroMarker);
             f[26] = 123;
             return f;
         }},
    };
    for (bool zeros : {true, false}) {
        for (const Case& c : cases) {
            for (Gaps gaps : {Gaps::None, Gaps::Between}) {
                SCOPED_TRACE(testing::Message() << c.name << (zeros ? ", digits" : ", blanks")
                                                << (gaps == Gaps::None ? "" : ", gaps"));
                const Outcome o = run(makeLine(17, zeros, {}, c.fields, gaps), 0, 16, {}, c.askReadAt);
                EXPECT_EQ(o.losses, 0);
                expectOnlySent(o);
                // Back to back, a frame before an unmarked one has no end
                // shown and is let go: only the gaps place every frame.
                if (gaps == Gaps::Between) expectTaken(o, 2, 17);
            }
        }
    }
    // A line on which no frame carries the marker: only the gaps between
    // its frames place them.
    auto unmarked = [](int n) {
        le::Fields f = fieldsOf(n, 0);
        for (int& v : f) v = v == SynchroMarker ? 124 : v;
        return f;
    };
    EXPECT_TRUE(run(makeLine(8, true, {}, unmarked)).taken.empty());
    const Outcome q = run(makeLine(8, true, {}, unmarked, Gaps::Between));
    expectOnlySent(q);
    expectTaken(q, 1, 8);
}

// Nothing the LE did not send reaches reception, a frame's last field
// included: a frame one character short or missing its last field, back to
// back or with gaps, read in pieces of 16.
TEST(FrameReader, AFrameCutShortIsNeverCompletedFromTheNextOne)
{
    for (Gaps gaps : {Gaps::None, Gaps::Between}) {
        for (int cut : {1, 5}) {
            for (bool zeros : {true, false}) {
                SCOPED_TRACE(testing::Message() << cut << (gaps == Gaps::None ? " short, back to back" : " short, gaps")
                                                << (zeros ? ", digits" : ", blanks"));
                const Outcome o = run(makeLine(
                    24, zeros, [&](int n, QByteArray t) { return n == 8 || n == 15 ? t.left(160 - cut) : t; }, {},
                    gaps));
                expectOnlySent(o);
                EXPECT_EQ(o.losses, 2);
                expectTaken(o, 20, 24);
            }
        }
    }
}

// A USB adapter's latency timer on a line with short gaps (3 or 6 ms), a
// frame cut short by its last character or field: the block at the old
// place, which the next frame's first characters complete, waits for its
// end, which never shows. The gap inside it is where the next frame began:
// that frame (9, after the first cut) is taken, rather than lost while the
// line searches.
TEST(FrameReader, AFrameCutShortOnAUsbAdaptersTimerLeavesTheNextFrameTaken)
{
    struct Case {
        int64_t gapUs;
        int cut;
        bool zeros;
    };
    for (const Case& c : {Case{6000, 1, true}, Case{3000, 5, true}, Case{3000, 5, false}}) {
        SCOPED_TRACE(testing::Message() << c.cut << " short, gaps of " << c.gapUs << " us"
                                        << (c.zeros ? ", digits" : ", blanks"));
        linerig::Sent line;
        for (int n = 0; n < 24; ++n) {
            const QByteArray whole = text(fieldsOf(n), c.zeros);
            linerig::put(line, n == 8 || n == 15 ? whole.left(160 - c.cut) : whole, c.gapUs);
            line.frames.push_back(whole);
        }
        linerig::Rig rig;
        rig.open();
        rig.play(line, 0, int(line.chars.size()), linerig::Delivery::UsbLatency, [] { return 16; });
        rig.ts.advance(200);
        Outcome o;
        o.losses = rig.out.losses;
        for (const StampFrame& f : rig.out.taken) o.taken.push_back(linerig::identify(line, f));
        expectOnlySent(o);
        EXPECT_EQ(o.losses, 2);
        EXPECT_NE(std::find(o.taken.begin(), o.taken.end(), 9), o.taken.end());
    }
}

// Where a port opens just before a frame, nothing marks the frame's start
// (the quiet at an opening is none); the line falling silent after it
// marks its end, unless another place fits as well.
TEST(FrameReader, AFrameEndingWhereTheLineFallsSilentIsTaken)
{
    for (bool zeros : {true, false}) {
        SCOPED_TRACE(zeros ? "digits" : "blanks");
        const QByteArray frame1 = text(fieldsOf(1), zeros);
        struct Case {
            const char* name;
            QByteArray before;   // what came since the port opened
            int taken;           // frames handed out at the silence
        };
        const Case cases[] = {
            {"a whole frame", frame1, 1},
            {"a tail, then a whole frame", frame1.right(60) + text(fieldsOf(2), zeros), 0},
            {"a tail", frame1.right(100), 0},
            {"a frame one character short", frame1.left(159), 0},
            {"a garbled frame", QByteArray(frame1).replace(42, 3, "x!?"), 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            linerig::Rig rig;
            rig.open();
            rig.ts.advance(60);   // the line says nothing for a while
            linerig::Sent line;
            linerig::put(line, c.before);
            rig.offsetMs = rig.ts.nowMs();
            rig.play(line, 0, int(line.chars.size()), [] { return 16; });
            EXPECT_TRUE(rig.out.taken.empty());
            rig.ts.advance(20);
            ASSERT_EQ(int(rig.out.taken.size()), c.taken);
            EXPECT_EQ(rig.line.inStep(), c.taken > 0);
        }
    }
}

// A loaded PC hands a marked frame over late, together with the read-back
// the LE sent right after it (the PC asked for it as that frame began): the
// read-back at its place confirms the frame's end as a marked frame would,
// and both are taken.
TEST(FrameReader, AReadBackHandedOverWithTheFrameBeforeItIsTaken)
{
    for (bool zeros : {true, false}) {
        SCOPED_TRACE(zeros ? "digits" : "blanks");
        auto fields = [](int n) {
            le::Fields f = fieldsOf(n);
            if (n == 6) {
                for (int i = 0; i < 32; ++i) f[size_t(i)] = 10 + i;
                f[0] = BankReadParam;
                f[30] = 50;
            }
            return f;
        };
        const linerig::Sent line = makeLine(12, zeros, {}, fields, Gaps::Between);
        linerig::Rig rig;
        rig.open();
        const auto late = [](int i) { return i == 5 * 160 ? 300 : 0; };
        rig.play(line, 0, 5 * 160, [] { return 160; }, late);
        rig.line.readAsked(rig.ts.nowUs());
        rig.play(line, 5 * 160, int(line.chars.size()), [] { return 160; }, late);
        rig.ts.advance(300);
        std::vector<int> taken;
        for (const StampFrame& f : rig.out.taken) taken.push_back(linerig::identify(line, f));
        EXPECT_EQ(rig.out.losses, 0);
        EXPECT_NE(std::find(taken.begin(), taken.end(), 6), taken.end()) << testing::PrintToString(taken);
    }
}

// Back to back, a frame's end shows only once the next frame is whole, after
// its answer is due. A held frame whose place nothing contests is offered for
// its answer once, and handed out marked as answered; where another place
// fits as well (an LE at rest holding 123 in field 29), none is offered.
TEST(FrameReader, AHeldFrameIsOfferedForItsAnswerOnceUnlessItsPlaceIsContested)
{
    for (bool contested : {false, true}) {
        SCOPED_TRACE(contested ? "123 in field 29 at rest" : "any values");
        const linerig::Sent line =
            makeLine(14, false, {}, [&](int n) { return contested ? restingWith123(n, 29) : fieldsOf(n); });
        linerig::Rig rig;
        rig.open();
        std::vector<int> offered;
        for (int i = 0; i < int(line.chars.size()); i += 16) {
            rig.play(line, i, std::min(i + 16, int(line.chars.size())), [] { return 16; });
            if (const StampFrame* f = rig.line.answerableHeld(rig.port)) {
                offered.push_back(linerig::identify(line, *f));
                rig.line.heldAnswered();
                EXPECT_EQ(rig.line.answerableHeld(rig.port), nullptr);
            }
        }
        rig.ts.advance(200);
        std::vector<int> taken, answered;
        for (const StampFrame& f : rig.out.taken) taken.push_back(linerig::identify(line, f));
        for (const StampFrame& f : rig.out.answeredHeld) answered.push_back(linerig::identify(line, f));
        if (contested) {
            EXPECT_TRUE(offered.empty());
            EXPECT_TRUE(taken.empty());
            continue;
        }
        // Each frame handed out but the first was offered while held, once,
        // and handed out as answered, the last one too (the silence after
        // it shows its end); the first is taken in as the line is placed at
        // the second, its tick long gone.
        ASSERT_FALSE(taken.empty());
        const std::vector<int> afterFirst(taken.begin() + 1, taken.end());
        EXPECT_EQ(offered, afterFirst);
        EXPECT_EQ(answered, afterFirst);
        expectTaken(Outcome{taken}, 2, 14);
    }
}

// A line in step whose frames come back to back, that pauses a few
// milliseconds inside a frame (the LE, or a loaded PC whose late characters
// nothing after them caught up on): each block at its place still reads as
// a marked frame in range, so the place holds. Every frame is answered by
// the time its last piece is in: offered while held, the frames before and
// after the pause too, instead of waiting a frame for the block at the
// pause. On a line with gaps (17 ms), the silence inside a frame is where
// the LE's frame may have begun, weighed as ever: the frames are only taken.
TEST(FrameReader, APauseInsideAFrameOnALineInStepCostsNoAnswerItsTick)
{
    for (const int64_t gapUs : {int64_t(0), int64_t(17000)}) {
        SCOPED_TRACE(testing::Message() << "gap " << gapUs << " us");
        std::mt19937 rng(20261213);
        linerig::Sent line;
        std::vector<int> ends;
        for (int n = 0; n < 40; ++n) {
            const QByteArray whole = text(anyValuesFrame(rng, n), false);
            const int pauseAt = n >= 6 && n < 36 && n % 3 == 0 ? 20 + n * 4 : -1;
            if (pauseAt < 0) {
                linerig::put(line, whole, gapUs);
            } else {
                linerig::put(line, whole.left(pauseAt), gapUs);
                linerig::put(line, whole.mid(pauseAt), 4000);
            }
            line.frames.push_back(whole);
            ends.push_back(int(line.chars.size()));
        }
        linerig::Rig rig;
        rig.open();
        std::vector<int> offered, late;
        int from = 0;
        for (int n = 0; n < int(ends.size()); ++n) {
            for (int i = from; i < ends[size_t(n)]; i += 16) {
                rig.play(line, i, std::min(i + 16, ends[size_t(n)]), [] { return 16; });
                if (const StampFrame* f = rig.line.answerableHeld(rig.port)) {
                    offered.push_back(linerig::identify(line, *f));
                    rig.line.heldAnswered();
                }
            }
            from = ends[size_t(n)];
            rig.ts.advance(int(gapUs / 1000));
            std::vector<int> answered = offered;
            for (const StampFrame& f : rig.out.taken) answered.push_back(linerig::identify(line, f));
            if (n >= 3 && std::find(answered.begin(), answered.end(), n) == answered.end()) late.push_back(n);
        }
        rig.ts.advance(200);
        EXPECT_EQ(rig.out.losses, 0);
        if (gapUs == 0) {
            EXPECT_EQ(late, std::vector<int>{});
        }
        std::vector<int> taken;
        for (const StampFrame& f : rig.out.taken) taken.push_back(linerig::identify(line, f));
        expectTaken(Outcome{taken}, 3, 40);
    }
}

// A line nothing tells apart reports so (what the port watchdog's closes and
// the soak's count of unanswered frames rest on) for the whole stretch: told
// once, still so after the port reopens on the same line, and no longer once
// the LE's frames differ and the boundary is placed.
TEST(FrameReader, ALineNothingTellsApartReportsSoUntilItsBoundaryIsPlaced)
{
    const linerig::Sent line = makeLine(36, true, {}, [](int n) { return n < 24 ? restingWith123(n, 4) : fieldsOf(n); });
    auto at = [&](int frame) { return frame * StampFrameLength + 37; };
    linerig::Rig rig;
    rig.advanceTo(line.us[size_t(at(0))] / 1000);
    rig.open();
    rig.play(line, at(0), at(11), [] { return 16; });
    EXPECT_TRUE(rig.line.uncertain());
    EXPECT_EQ(rig.out.uncertain, 1);

    rig.close();
    rig.advanceTo(line.us[size_t(at(13))] / 1000);
    rig.open();
    EXPECT_TRUE(rig.line.uncertain());
    rig.play(line, at(13), at(23), [] { return 16; });
    EXPECT_TRUE(rig.line.uncertain());
    EXPECT_EQ(rig.out.uncertain, 1);

    rig.play(line, at(23), int(line.chars.size()), [] { return 16; });
    EXPECT_TRUE(rig.line.inStep());
    EXPECT_FALSE(rig.line.uncertain());
    ASSERT_FALSE(rig.out.taken.empty());
    for (const StampFrame& f : rig.out.taken) EXPECT_GE(linerig::identify(line, f), 24);
}

// The port watchdog may close and reopen a port while its line searches for
// its place after a slip: the slip is still told, once, when the place is
// found again.
TEST(FrameReader, ASlipIsToldOnceWhenThePortReopensWhileTheLineSearches)
{
    const linerig::Sent line = makeLine(Count, true, at([](QByteArray t) { return t.remove(77, 1); }));
    linerig::Rig rig;
    rig.open();
    const int slipEnd = Fault * StampFrameLength - 1;
    // Up to half a frame past the slip: the place has failed, the search runs.
    rig.play(line, 0, slipEnd + StampFrameLength + 80, [] { return 16; });
    ASSERT_FALSE(rig.line.inStep());
    rig.port.setPortOpen(false);
    rig.open();
    rig.play(line, slipEnd + StampFrameLength + 80, int(line.chars.size()), [] { return 16; });
    rig.ts.advance(200);
    EXPECT_TRUE(rig.line.inStep());
    EXPECT_EQ(rig.out.losses, 1);
}

namespace {

// `count` frames with any values (drawn from `seed`), `gapUs` of quiet
// after each.
linerig::Sent anyValuesWithGaps(int count, int64_t gapUs, uint32_t seed)
{
    std::mt19937 rng(seed);
    const linerig::Sent composed = makeLine(count, false, {}, [&](int n) { return anyValuesFrame(rng, n); });
    linerig::Sent line;
    for (size_t n = 0; n < composed.frames.size(); ++n) {
        linerig::put(line, composed.frames[n], n == 0 ? 0 : gapUs);
        line.frames.push_back(composed.frames[n]);
    }
    return line;
}

// Stretches [from, to) in milliseconds from `fromMs` to `untilMs` in which
// the PC is stalled: each `length` long, the next `every` after its end
// (each drawn from its half-open range).
std::vector<std::pair<int64_t, int64_t>> drawStalls(std::mt19937& r, int64_t fromMs, int64_t untilMs,
                                                    std::pair<int, int> every, std::pair<int, int> length)
{
    std::vector<std::pair<int64_t, int64_t>> stalls;
    for (int64_t t = fromMs; t < untilMs;) {
        const int64_t l = length.first + int64_t(r() % uint32_t(length.second - length.first));
        stalls.push_back({t, t + l});
        t += l + every.first + int64_t(r() % uint32_t(every.second - every.first));
    }
    return stalls;
}

} // namespace

// A busy PC stalls the program now and then (5 to 65 ms): every piece the
// port would have seen meanwhile comes in one read when it runs again. On a
// line with 17 ms gaps and any values in the fields, a stall over a frame's
// last characters and the gap makes a silence seen inside the frame, with
// the frame's end among the characters read at once after it; the line has
// not slipped, and only the content may give the place up.
TEST(FrameReader, ThePCsStallsOnALineWithGapsCostTheLineItsPlaceNever)
{
    constexpr int Frames = 400;
    const linerig::Sent line = anyValuesWithGaps(Frames, 17'000, 20261213);
    const int to = int(line.chars.size());
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 r(seed);
        const std::vector<std::pair<int64_t, int64_t>> stalls = drawStalls(r, 200, line.us.back() / 1000, {50, 450}, {5, 65});
        // When the program reads what the device handed over at `us`.
        auto readMs = [&](int64_t us) {
            const int64_t ms = (us + 999) / 1000;
            for (auto [from, until] : stalls)
                if (ms >= from && ms < until) return until;
            return ms;
        };
        auto size = [&] { return 1 + int(r() % 64); };
        linerig::Rig rig;
        rig.open();
        for (int i = 0; i < to;) {
            linerig::Piece p = linerig::nextPiece(line, i, to, linerig::Delivery::Pieces, size);
            const int64_t at = readMs(p.us);
            while (p.end < to) {
                const linerig::Piece q = linerig::nextPiece(line, p.end, to, linerig::Delivery::Pieces, size);
                if (readMs(q.us) != at) break;
                p.end = q.end;
            }
            rig.advanceTo(at);
            rig.hub.inject(1, line.chars.mid(i, p.end - i));
            rig.ts.runPending();
            i = p.end;
        }
        rig.ts.advance(300);
        EXPECT_EQ(rig.out.losses, 0);
        Outcome o;
        for (const StampFrame& f : rig.out.taken) o.taken.push_back(linerig::identify(line, f));
        expectOnlySent(o);
        EXPECT_GE(o.taken.size(), size_t(Frames * 97 / 100));
    }
}

// The PC held up for longer than a late hand-over lasts (100 to 300 ms,
// every 0.5 to 2 s) on a line with the gaps of an LE sending every 250 ms
// (167 ms), any values: whatever the line brings meanwhile is seen all at
// once when the PC runs again, the line's gap somewhere among it, and the
// silence before it as long as that gap, seen inside a frame. The frame is
// no less whole for it: no frame is lost, no slip told, and only frames
// sent are handed out.
TEST(FrameReader, ThePCHeldUpAcrossTheLinesGapCostsNoFrame)
{
    constexpr int Frames = 100;
    const linerig::Sent line = anyValuesWithGaps(Frames, 167'000, 20261214);
    const int to = int(line.chars.size());
    for (const linerig::Delivery d : {linerig::Delivery::Chars, linerig::Delivery::Fifo, linerig::Delivery::UsbLatency})
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(testing::Message() << linerig::name(d) << ", seed " << seed);
        std::mt19937 r(seed);
        const std::vector<std::pair<int64_t, int64_t>> stalls = drawStalls(r, 600, line.us.back() / 1000, {500, 2000}, {100, 301});
        linerig::Rig rig;
        rig.open();
        // Holds the PC up over each stall that begins by `ms`, and lets it run
        // again at the end of each that ends by then.
        size_t next = 0;
        bool held = false;
        auto stallsUntil = [&](int64_t ms) {
            for (; next < stalls.size(); ++next, held = false) {
                if (!held) {
                    if (stalls[next].first > ms) return;
                    rig.advanceTo(stalls[next].first);
                    rig.hub.holdUp(true);
                    held = true;
                }
                if (stalls[next].second > ms) return;
                rig.advanceTo(stalls[next].second);
                rig.hub.holdUp(false);
                rig.ts.runPending();
            }
        };
        for (int i = 0; i < to;) {
            const linerig::Piece p = linerig::nextPiece(line, i, to, d, [] { return 16; });
            const int64_t ms = (p.us + 999) / 1000;
            stallsUntil(ms);
            rig.advanceTo(ms);
            rig.hub.inject(1, line.chars.mid(i, p.end - i));
            rig.ts.runPending();
            i = p.end;
        }
        stallsUntil(INT64_MAX);
        rig.ts.advance(300);
        EXPECT_EQ(rig.out.losses, 0);
        Outcome o;
        for (const StampFrame& f : rig.out.taken) o.taken.push_back(linerig::identify(line, f));
        expectOnlySent(o);
        // The first frames place the line.
        expectTaken(o, 3, Frames);
    }
}
