// Finding an LE's frames on its line: lines that lose, gain or garble
// characters, LEs whose other fields hold the marker's value, ports that
// open in the middle of a frame, reads of any size, and the line's quiet
// spells between frames. What is handed out must be frames as they were sent.
#include "link/FrameReader.h"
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

struct Line {
    QByteArray chars;                  // everything that reaches the port
    std::vector<le::Fields> frames;    // frame n's fields
    std::vector<int> starts;           // where the LE began to put each frame on the line
};

// Frames 0..count-1 back to back; `change` may alter frame n as it goes on
// the line (cut it, lengthen it, put characters before it).
Line makeLine(int count, bool zeros, const std::function<QByteArray(int, QByteArray)>& change = {},
              const std::function<le::Fields(int)>& fields = {})
{
    Line line;
    for (int n = 0; n < count; ++n) {
        const le::Fields f = fields ? fields(n) : fieldsOf(n);
        const QByteArray whole = text(f, zeros);
        const QByteArray sent = change ? change(n, whole) : whole;
        line.frames.push_back(f);
        line.starts.push_back(int(line.chars.size()));
        line.chars += sent;
    }
    return line;
}

// What the reader did with a line read as a port reads it.
struct Outcome {
    std::vector<int> taken;   // frame numbers handed out, -1 for a frame never sent
    int losses = 0, bad = 0, uncertain = 0;
};

enum class Quiet { None, BeforeEachFrame };

// One read per receive event of wanted() characters (or `chunk` when set,
// for reads of other sizes), from `openAt` on; with Quiet::BeforeEachFrame
// the port saw the line quiet before every piece the LE put on it.
Outcome run(const Line& line, int openAt = 0, Quiet quiet = Quiet::None, std::function<int()> chunk = {})
{
    FrameReader reader;
    reader.opened();
    Outcome out;
    auto identify = [&](const StampFrame& f) {
        for (size_t n = 0; n < line.frames.size(); ++n) {
            bool same = true;
            for (int i = 0; i < 32 && same; ++i) same = f[i] == line.frames[n][size_t(i)];
            if (same) return int(n);
        }
        return -1;
    };
    std::vector<int> quietAt;
    if (quiet == Quiet::BeforeEachFrame)
        for (int s : line.starts) quietAt.push_back(s);
    int pos = openAt;
    while (pos < line.chars.size()) {
        const int n = chunk ? chunk() : reader.wanted();
        if (!chunk && int(line.chars.size()) - pos < n) break;
        const QByteArray read = line.chars.mid(pos, n);
        std::vector<int> marks;
        for (int q : quietAt)
            if (q > openAt && q >= pos && q < pos + read.size()) marks.push_back(q - pos);
        pos += int(read.size());
        const FrameReader::Taken t = reader.take(read, marks);
        out.losses += t.lostStep;
        out.bad += t.badFrame;
        out.uncertain += t.uncertain;
        for (const StampFrame& f : t.frames) out.taken.push_back(identify(f));
    }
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

} // namespace

TEST(FrameReader, SlippedLinesFindTheirFramesAgainWithinAFewFrames)
{
    struct Case {
        const char* name;
        bool zeros;
        std::function<QByteArray(int, QByteArray)> change;
        int backBy;   // the frame from which every frame is taken again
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
        for (Quiet quiet : {Quiet::None, Quiet::BeforeEachFrame}) {
            SCOPED_TRACE(testing::Message() << c.name << (quiet == Quiet::None ? "" : ", quiet between frames"));
            const Line line = makeLine(Count, c.zeros, c.change);
            const Outcome o = run(line, 0, quiet);
            expectOnlySent(o);
            expectTaken(o, 1, Fault);
            // With the line's quiet spells the frame after the slip is
            // placed at once.
            expectTaken(o, quiet == Quiet::None ? c.backBy : Fault + 1, Count);
            EXPECT_EQ(o.losses, 1);
            EXPECT_EQ(o.uncertain, 0);
        }
    }
}

// An LE at rest holding 123 in another field: a place a whole number of
// fields away reads as a marked frame too. Content alone cannot tell the two
// apart, so nothing is handed out and that is told once; the line's quiet
// spells place every frame.
TEST(FrameReader, ASteady123InAnotherFieldNeverFramesTheLineWrongly)
{
    for (int field : {4, 10, 16, 24, 26}) {
        for (bool zeros : {false, true}) {
            for (int open = 0; open < StampFrameLength; open += 7) {
                SCOPED_TRACE(testing::Message() << "field " << field << (zeros ? ", digits" : ", blanks")
                                                << ", opened at " << open);
                const Line line = makeLine(12, zeros, {}, [&](int n) { return restingWith123(n, field); });
                const Outcome guessed = run(line, open);
                expectOnlySent(guessed);
                const Outcome placed = run(line, open, Quiet::BeforeEachFrame);
                expectOnlySent(placed);
                expectTaken(placed, 2, 12);
                EXPECT_EQ(placed.uncertain, 0);
                // And hit by a slip: a lost field, then stray bytes.
                const Line slipping = makeLine(
                    16, zeros,
                    [](int n, QByteArray t) {
                        if (n == 5) return t.remove(60, 5);
                        if (n == 9) return QByteArray("\x13\x91\x05", 3) + t;
                        return t;
                    },
                    [&](int n) { return restingWith123(n, field); });
                expectOnlySent(run(slipping, open));
                const Outcome resynced = run(slipping, open, Quiet::BeforeEachFrame);
                expectOnlySent(resynced);
                expectTaken(resynced, 10, 16);
            }
        }
    }
    // Where the two places do fit as well, the user hears of it once.
    const Line line = makeLine(12, true, {}, [](int n) { return restingWith123(n, 4); });
    const Outcome o = run(line, 37);
    EXPECT_TRUE(o.taken.empty());
    EXPECT_EQ(o.uncertain, 1);
}

// A blank-padded frame one character short leaves every later block reading
// as a frame one character off; the line's padding (digits at the end of
// every field) shows it.
TEST(FrameReader, ABlankPaddedLineOneCharacterOffIsSeen)
{
    const Line line = makeLine(20, false, [](int n, QByteArray t) { return n == 5 ? t.remove(100, 1) : t; });
    const Outcome o = run(line);
    expectOnlySent(o);
    EXPECT_EQ(o.losses, 1);
    expectTaken(o, 1, 5);
    expectTaken(o, 8, 20);
}

// After a lost field a status frame whose field 1 holds 2 reads, at the old
// boundary, as a parameter read-back; it must never be taken as one.
TEST(FrameReader, AShiftedStatusFrameIsNeverTakenAsAReadBack)
{
    for (bool zeros : {false, true}) {
        SCOPED_TRACE(zeros ? "digits" : "blanks");
        const Line line = makeLine(
            16, zeros, [](int n, QByteArray t) { return n == 5 ? t.remove(0, 5) : t; },
            [](int n) {
                le::Fields f = fieldsOf(n);
                f[1] = 2;
                return f;
            });
        const Outcome o = run(line);
        expectOnlySent(o);
        EXPECT_EQ(o.losses, 1);
        expectTaken(o, 9, 16);
    }
}

// A garbled frame on a line that did not slip is a bad frame: the line stays
// in step and the frame after it is handed out as soon as it is whole.
TEST(FrameReader, ACorruptedFrameBetweenGoodOnesIsABadFrameNotASlip)
{
    struct Case {
        const char* name;
        std::function<QByteArray(QByteArray)> change;
    };
    const std::vector<Case> cases{
        {"letters in field 7", [](QByteArray t) { return t.replace(35, 5, "  a7x"); }},
        {"a field of 256", [](QByteArray t) { return t.replace(45, 5, "  256"); }},
        {"160 characters of garbage", [](QByteArray) { return QByteArray(160, '\x9c'); }},
        {"its marker lost in noise", [](QByteArray t) { return t.replace(150, 5, "#####"); }},
    };
    for (const Case& c : cases) {
        for (bool zeros : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (zeros ? ", digits" : ", blanks"));
            const Line line = makeLine(Count, zeros, at(c.change));
            FrameReader reader;
            reader.opened();
            int pos = 0, losses = 0, bad = 0;
            std::vector<int> takenWith;   // the frame whose arrival handed each frame out
            for (int n = 0; n < Count; ++n) {
                // Each read ends where frame n ends, as the port's threshold
                // makes it.
                const int end = (n + 1) * StampFrameLength;
                while (pos < end) {
                    const QByteArray read = line.chars.mid(pos, std::min(reader.wanted(), end - pos));
                    pos += int(read.size());
                    const FrameReader::Taken t = reader.take(read);
                    losses += t.lostStep;
                    bad += t.badFrame;
                    for (const StampFrame& f : t.frames) takenWith.push_back(f[21] == n % 256 ? n : -1);
                }
            }
            EXPECT_EQ(losses, 0);
            EXPECT_EQ(bad, 1);
            // Every frame but the first (which only places the boundary) and
            // the bad one, each as it arrived.
            std::vector<int> want;
            for (int n = 1; n < Count; ++n)
                if (n != Fault) want.push_back(n);
            EXPECT_EQ(takenWith, want);
        }
    }
}

// Whole marked frames whose other fields take any value, read in pieces of
// any size: a clean line never loses step and every frame is taken.
TEST(FrameReader, ACleanLineWithAnyValuesNeverLosesStep)
{
    std::mt19937 rng(20261211);
    auto anyValues = [&](int n) {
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
    };
    for (bool zeros : {false, true}) {
        const Line line = makeLine(3000, zeros, {}, anyValues);
        for (int maxPiece : {0, 7, 64, 161, 400}) {
            SCOPED_TRACE(testing::Message() << (zeros ? "digits" : "blanks") << ", pieces up to " << maxPiece);
            std::function<int()> chunk;
            if (maxPiece > 0) chunk = [&] { return 1 + int(rng() % maxPiece); };
            const Outcome o = run(line, 0, Quiet::None, chunk);
            EXPECT_EQ(o.losses, 0);
            EXPECT_EQ(o.uncertain, 0);
            expectOnlySent(o);
            // Two frames running place the boundary: a first read of up to
            // 400 characters may hold three.
            expectTaken(o, 3, 3000);
        }
    }
}

TEST(FrameReader, APortOpenedInTheMiddleOfAFrameTakesNothingBeforeTheBoundary)
{
    for (bool zeros : {true, false}) {
        for (int offset : {0, 1, 2, 3, 5, 37, 80, 150, 155, 159, 160, 161, 319}) {
            SCOPED_TRACE(testing::Message() << (zeros ? "digits" : "blanks") << ", opened at " << offset);
            const Line line = makeLine(12, zeros);
            const int first = (offset + StampFrameLength - 1) / StampFrameLength;
            const Outcome o = run(line, offset);
            EXPECT_EQ(o.losses, 0);
            expectOnlySent(o);
            // Two frames running place the boundary; the quiet before a
            // frame places it at once.
            expectTaken(o, first + 1, 12);
            // (The port sees no quiet before a frame that starts as it opens.)
            const Outcome q = run(line, offset, Quiet::BeforeEachFrame);
            expectOnlySent(q);
            expectTaken(q, offset % StampFrameLength == 0 ? first + 1 : first, 12);
        }
    }
}

// A whole frame without the marker is handed out once its end is certain:
// with the marked frame after it, or after the quiet that follows it.
TEST(FrameReader, FramesWithoutTheMarkerWaitUntilTheirEndIsCertain)
{
    struct Case {
        const char* name;
        std::function<le::Fields(int)> fields;
    };
    const std::vector<Case> cases{
        // A parameter read-back: field 30 holds parameter 30, and a
        // parameter of 123 sits a whole number of fields from field 30.
        {"read-back", [](int n) {
             le::Fields f = fieldsOf(n);
             if (n == 6) {
                 for (int i = 0; i < 32; ++i) f[size_t(i)] = 10 + i;
                 f[0] = BankReadParam;
                 f[30] = 50;
                 f[12] = 123;
             }
             return f;
         }},
        {"every fifth frame unmarked", [](int n) { return fieldsOf(n, n % 5 == 4 ? 0 : SynchroMarker); }},
        {"an unmarked frame with 123 in a field", [](int n) {
             le::Fields f = fieldsOf(n, n == 6 ? 0 : SynchroMarker);
             f[26] = 123;
             return f;
         }},
    };
    for (bool zeros : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (zeros ? ", digits" : ", blanks"));
            const Line line = makeLine(17, zeros, {}, c.fields);
            const Outcome o = run(line);
            EXPECT_EQ(o.losses, 0);
            expectTaken(o, 1, 17);
        }
    }
    // A line on which no frame carries the marker: only the quiet between
    // its frames places them.
    const Line unmarked = makeLine(8, true, {}, [](int n) {
        le::Fields f = fieldsOf(n, 0);
        for (int& v : f) v = v == SynchroMarker ? 124 : v;
        return f;
    });
    EXPECT_TRUE(run(unmarked).taken.empty());
    const Outcome q = run(unmarked, 0, Quiet::BeforeEachFrame);
    expectOnlySent(q);
    expectTaken(q, 1, 7);   // the last one's end is not known yet
}

TEST(FrameReader, ReadsAfterTheBoundaryTakeWhatCompletesTheFrame)
{
    FrameReader reader;
    reader.opened();
    QByteArray line = text(fieldsOf(1), true).right(100);   // opened 60 characters into frame 1
    for (int n = 2; n <= 5; ++n) line += text(fieldsOf(n), true);
    EXPECT_TRUE(reader.take(line.left(160)).frames.empty());
    EXPECT_EQ(reader.wanted(), 160);                             // frame 2 begins at 100
    EXPECT_TRUE(reader.take(line.mid(160, 160)).frames.empty());
    const FrameReader::Taken t = reader.take(line.mid(320, 100));   // frame 3 whole
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_EQ(t.frames[0][21], 3);
    EXPECT_TRUE(reader.inStep());
    EXPECT_FALSE(reader.certain());
    EXPECT_EQ(reader.wanted(), 160);
    const FrameReader::Taken u = reader.take(line.mid(420, 160));
    ASSERT_EQ(u.frames.size(), 1u);
    EXPECT_EQ(u.frames[0][21], 4);
    EXPECT_EQ(u.answerable, true);
    // Part of a frame decides nothing.
    const FrameReader::Taken v = reader.take(line.mid(580, 60));
    EXPECT_TRUE(v.frames.empty());
    EXPECT_FALSE(v.answerable.has_value());
    EXPECT_EQ(reader.wanted(), 100);
    // A port that opens again starts afresh; a frame after the quiet line
    // is placed for certain.
    reader.opened();
    EXPECT_FALSE(reader.inStep());
    EXPECT_EQ(reader.wanted(), 160);
    const FrameReader::Taken w = reader.take(text(fieldsOf(9), true), {0});
    ASSERT_EQ(w.frames.size(), 1u);
    EXPECT_TRUE(reader.certain());
}

// Where a port opens just before a frame, nothing marks the frame's start;
// the line falling quiet after it marks its end.
TEST(FrameReader, AFrameEndingWhereTheLineFallsQuietIsTaken)
{
    for (bool zeros : {true, false}) {
        SCOPED_TRACE(zeros ? "digits" : "blanks");
        const QByteArray frame1 = text(fieldsOf(1), zeros);
        struct Case {
            const char* name;
            QByteArray before;   // what came since the port opened
            int taken;           // frames handed out at the quiet
        };
        const Case cases[] = {
            {"a whole frame", frame1, 1},
            {"a tail, then a whole frame", frame1.right(60) + text(fieldsOf(2), zeros), 1},
            {"a tail", frame1.right(100), 0},
            {"a frame one character short", frame1.left(159), 0},
            {"a garbled frame", QByteArray(frame1).replace(42, 3, "x!?"), 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            FrameReader reader;
            reader.opened();
            EXPECT_TRUE(reader.take(c.before).frames.empty());
            const FrameReader::Taken t = reader.lineQuiet();
            ASSERT_EQ(int(t.frames.size()), c.taken);
            EXPECT_EQ(reader.certain(), c.taken > 0);
            if (c.taken == 0) continue;
            EXPECT_EQ(t.answerable, true);
            // The next frame is taken at its boundary.
            const FrameReader::Taken next = reader.take(text(fieldsOf(3), zeros), {0});
            ASSERT_EQ(next.frames.size(), 1u);
            EXPECT_EQ(next.frames[0][21], 3);
        }
    }
    // In step, a read-back held for its end is handed out at the quiet.
    FrameReader reader;
    reader.opened();
    reader.take(text(fieldsOf(1), true), {0});
    le::Fields back = fieldsOf(2);
    back[0] = BankReadParam;
    back[30] = 50;
    EXPECT_TRUE(reader.take(text(back, true)).frames.empty());
    const FrameReader::Taken t = reader.lineQuiet();
    ASSERT_EQ(t.frames.size(), 1u);
    EXPECT_EQ(t.frames[0].kind, FrameKind::ParamReadBack);
    EXPECT_TRUE(reader.lineQuiet().frames.empty());   // once
}
