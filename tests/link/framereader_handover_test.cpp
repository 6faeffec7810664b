// The reader on lines whose characters a loaded PC hands over late: a pause
// that later characters catch up on is no silence of the line, a frame held
// back to back stays answerable at its tick, and the reader asks the port
// for what decides the next step rather than a whole frame more or a single
// character.
#include "link/HandoverLine.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <vector>

using namespace orv;
using namespace handover;

TEST(FrameReaderHandover, APauseLaterCharactersCatchUpOnNeitherDropsNorHoldsAFrame)
{
    // Where in frame 6 the late piece starts, and how late: in the middle
    // or completing the frame, shorter or longer than any device's pause.
    struct Case {
        int at;
        int64_t lateUs;
    };
    for (const Case c : {Case{64, 6'000}, Case{64, 25'000}, Case{128, 18000}, Case{128, 25'000}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << ", " << c.lateUs << " us late");
        HandoverLine line = handoverBackToBack(12);
        line.lateAt = 6 * HandoverL + c.at;
        line.lateUs = c.lateUs;
        // Frame 6 and the piece after it: frame 6 is held, its end not shown
        // yet, and its tick may answer it.
        line.readTo(7 * HandoverL + HandoverPiece);
        const StampFrame* held = line.reader.answerableHeld();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(handoverNumber(*held), 6);
        line.readTo(12 * HandoverL);
        // Two marked frames running place the boundary at the second, and
        // the first is taken in as the frame before it.
        const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(line.numbers, expected);
        EXPECT_EQ(line.lost, 0);
    }
}

TEST(FrameReaderHandover, ASilenceOfTheLineInsideAFrameInStepCostsItsPlaceNothing)
{
    // The LE stops for 8 ms inside frame 6 and goes on at the line's rate:
    // nothing catches up, but frame 6 still reads as a marked frame at the
    // place the line holds. The reader asks for no more than frame 6 to
    // decide frame 5, and offers frame 6 for its answer as soon as it is
    // whole, not a frame later once the block at the pause is.
    HandoverLine line = handoverBackToBack(12);
    line.pauseAt = 6 * HandoverL + 96;
    line.pauseUs = 8'000;
    line.readTo(7 * HandoverL);
    const StampFrame* held = line.reader.answerableHeld();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(handoverNumber(*held), 6);
    EXPECT_LE(line.reader.wanted(), HandoverL);
    line.readTo(12 * HandoverL);
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(line.numbers, expected);
    EXPECT_EQ(line.lost, 0);
}

TEST(FrameReaderHandover, ASearchingReaderAsksForTheNextBlockAtTheLatestMarkedFramesPlace)
{
    // Searching with the latest marked frame a frame back or more, the port
    // reading what the reader asks for: a read or two per frame, never one
    // character at a time.
    HandoverLine line;
    line.chars = handoverFrame(0);
    for (int n = 1; n < 6; ++n) line.chars += handoverFrame(n, 0);
    line.readTo(HandoverL);
    int reads = 0;
    while (line.pos < line.chars.size()) {
        line.readTo(std::min<int64_t>(line.chars.size(), line.pos + line.reader.wanted()));
        ++reads;
    }
    EXPECT_FALSE(line.reader.inStep());
    EXPECT_LE(reads, 2 * 5);
}

TEST(FrameReaderHandover, AFramesLastPieceHandedOverLateIntoTheSilenceAfterItIsStillAFrame)
{
    // Frames 17 ms apart, handed over 16 characters at a time as a UART's
    // FIFO does, 123 held in field 29 so that only the silences place the
    // boundary. The PC hands the last piece of frame 6 over `lateUs` late:
    // most or all of the silence after the frame shows before that piece.
    // Frame 6 ends where the next marked frame begins and no frame begins
    // at the silence the PC made, so it is handed out, and frame 7, begun
    // after the silence's short remainder, too.
    constexpr int Piece = 16;
    constexpr int64_t GapUs = 17'000;
    for (const int64_t lateUs : {8'000, 15'000, 17'000}) {
        SCOPED_TRACE(testing::Message() << lateUs << " us late");
        FrameReader reader;
        reader.opened(HandoverCharUs);
        QByteArray chars;
        for (int n = 0; n < 12; ++n) {
            QByteArray f = handoverFrame(n);
            f.replace(29 * 5, 5, f.mid(30 * 5, 5));
            chars += f;
        }
        std::vector<int> numbers;
        int lost = 0;
        for (int64_t pos = 0; pos < chars.size(); pos += Piece) {
            int64_t us = 1'000'000 + (pos + Piece) * HandoverCharUs + (pos / HandoverL) * GapUs;
            if (pos == 7 * HandoverL - Piece) us += lateUs;
            const FrameReader::Taken t = reader.take(chars.mid(qsizetype(pos), Piece), {{0, Piece, us}});
            for (const StampFrame& f : t.frames) numbers.push_back(handoverNumber(f));
            lost += t.lostStep || t.uncertain;
        }
        ASSERT_FALSE(numbers.empty());
        std::vector<int> expected;
        for (int n = numbers.front(); n <= 10; ++n) expected.push_back(n);
        EXPECT_EQ(numbers, expected);
        EXPECT_LE(numbers.front(), 2);
        EXPECT_EQ(lost, 0);
    }
}

TEST(FrameReaderHandover, AUsbAdaptersTimerPieceAcrossTheGapIsNoSlip)
{
    // A USB adapter hands over what it holds 16 ms after the first
    // character it took, so at a 12 or 13 ms gap a frame's last characters
    // share a piece with the next frame's first ones: the port sees the
    // silence before that piece, up to five characters inside the frame.
    // The line never slipped: every frame is handed out, none told lost.
    constexpr int64_t TimerUs = 16'000;
    struct Case {
        int64_t gapUs;
        bool leftAligned;   // "123  " rather than "  123"
    };
    for (const Case c : {Case{12'000, true}, Case{13'000, true}, Case{12'000, false}}) {
        SCOPED_TRACE(testing::Message() << c.gapUs << " us gap, " << (c.leftAligned ? "left" : "right") << "-aligned");
        QByteArray chars;
        std::vector<int64_t> onLine;
        for (int n = 0; n < 30; ++n) {
            QByteArray f = handoverFrame(n);
            if (c.leftAligned)
                for (int i = 0; i < StampFrameLength / StampFieldWidth; ++i)
                    f.replace(i * StampFieldWidth, StampFieldWidth,
                              f.mid(i * StampFieldWidth, StampFieldWidth).trimmed().leftJustified(StampFieldWidth));
            for (int i = 0; i < f.size(); ++i)
                onLine.push_back((onLine.empty() ? 1'000'000 : onLine.back()) + HandoverCharUs + (i == 0 ? c.gapUs : 0));
            chars += f;
        }
        FrameReader reader;
        reader.opened(HandoverCharUs);
        std::vector<int> numbers;
        int lost = 0;
        for (size_t i = 0; i < onLine.size();) {
            size_t j = i + 1;
            while (j < onLine.size() && onLine[j] <= onLine[i] + TimerUs) ++j;
            const FrameReader::Taken t =
                reader.take(chars.mid(qsizetype(i), qsizetype(j - i)), {{0, int(j - i), onLine[i] + TimerUs}});
            for (const StampFrame& f : t.frames) numbers.push_back(handoverNumber(f));
            lost += t.lostStep || t.uncertain;
            i = j;
        }
        for (const StampFrame& f : reader.lineQuiet(100'000).frames) numbers.push_back(handoverNumber(f));
        ASSERT_FALSE(numbers.empty());
        std::vector<int> expected;
        for (int n = numbers.front(); n < 30; ++n) expected.push_back(n);
        EXPECT_EQ(numbers, expected);
        EXPECT_LE(numbers.front(), 3);
        EXPECT_EQ(lost, 0);
    }
}

TEST(FrameReaderHandover, AValueAtTheMarkersNumberLeavesEveryFrameOfALineInStepAnsweredAtItsTick)
{
    // An LE at rest, back to back, whose power, SHT, LPC or another field
    // reads 123 for a few frames or for good: a place a whole number of
    // fields away then reads as a marked frame too, but the place the line
    // has held all along does not fail, so each frame is still offered for
    // its answer as soon as it is whole, and nothing is told.
    for (int field : {4, 11, 12, 19, 29, 31}) {
        for (int running : {1, 2, 5, 50}) {
            for (bool zeros : {false, true}) {
                SCOPED_TRACE(testing::Message() << "field " << field << " at 123 for " << running << " frames"
                                                << (zeros ? ", zeros" : ", blanks"));
                constexpr int From = 6;
                const int frames = From + running + 6;
                HandoverLine line;
                for (int n = 0; n < frames; ++n) {
                    le::Fields f{};
                    f[3] = 1;
                    f[20] = n / 256;
                    f[21] = n % 256;
                    if (n >= From && n < From + running) f[size_t(field)] = SynchroMarker;
                    f[30] = SynchroMarker;
                    QByteArray text = le::composeFrame(f);
                    if (zeros) text.replace(' ', '0');
                    line.chars += text;
                }
                std::vector<int> offered;
                for (int n = 0; n < frames; ++n) {
                    line.readTo((n + 1) * HandoverL);
                    if (const StampFrame* held = line.reader.answerableHeld()) offered.push_back(handoverNumber(*held));
                }
                std::vector<int> expected;
                for (int n = 2; n < frames; ++n) expected.push_back(n);
                std::vector<int> fromTwo;
                std::copy_if(offered.begin(), offered.end(), std::back_inserter(fromTwo), [](int n) { return n >= 2; });
                EXPECT_EQ(fromTwo, expected);
                EXPECT_EQ(line.lost, 0);
            }
        }
    }
}

// On a line with gaps, a busy PC hands a frame's last piece over late, into
// the silence after the frame: the port sees most of that silence before
// the piece, a few characters before the frame's end, and what is left of
// it after, or none at all where the PC hands the piece over with the next
// frame's first characters. No frame begins where the port saw the silence
// (the block there is no marked frame), so the frame ends where the line
// holds its place: nothing is lost and no slip is told.
TEST(FrameReaderHandover, AFramesLastPieceHandedOverIntoTheGapAfterItCostsNothing)
{
    struct Case {
        const char* name;
        int piece;         // the pieces the port reads
        int lastPiece;     // characters in frame 6's late last piece
        int64_t lateUs;
    };
    const Case cases[] = {
        {"a part of the last field, some of the silence left after it", 8, 8, 18'000},
        {"the last three fields, handed over with the next frame", HandoverPiece, 15, 41'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandoverLine line = handoverBackToBack(12);
        line.piece = c.piece;
        line.gapUs = 25'000;
        line.lateAt = 7 * HandoverL - c.lastPiece;
        line.lateUs = c.lateUs;
        line.readTo(line.lateAt);
        line.readTo(12 * HandoverL);
        expectEveryFrameFromTheFifth(line);
    }
}

// On a line with gaps, the port sees the silence between frames where no
// frame begins: after the next frame's first characters (one or two: blanks
// before the digits, so the frame read a character off reads the same
// numbers, less well padded; or four fields, read there as no marked
// frame). A silence is a frame's start only where a frame the LE sends
// begins at it: the line keeps its place, every frame is taken and no slip
// is told.
TEST(FrameReaderHandover, ASilenceWhereNoFrameBeginsIsNoSlip)
{
    struct Case {
        const char* name;
        int frame;          // the frame whose first characters are seen before its gap
        int gapLateChars;
    };
    const Case cases[] = {
        {"frame 6's first character before the gap", 6, 1},
        {"frame 6's first two characters before the gap", 6, 2},
        {"frame 6's first four fields before the gap", 6, 20},
        // Right after the opening, before the line's padding is learnt, the
        // frame read a character off still reads as a frame.
        {"frame 2's first character before the gap", 2, 1},
        {"frame 2's first two characters before the gap", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandoverLine line;
        for (int n = 0; n < 12; ++n) {
            le::Fields f{};
            f[3] = 1;
            f[20] = n / 256;
            f[21] = n % 256;
            f[22] = 200 + n;
            f[30] = SynchroMarker;
            line.chars += le::composeFrame(f);
        }
        line.gapUs = 25'000;
        line.gapLateFrame = c.frame;
        line.gapLateChars = c.gapLateChars;
        line.readTo(12 * HandoverL);
        expectEveryFrameFromTheFifth(line);
    }
}
