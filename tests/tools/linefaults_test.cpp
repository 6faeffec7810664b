// Covers what le-sim's line does to a frame on request (characters lost,
// gained or held back, a field sent twice, the last field missing),
// left-aligned fields, and a FIFO handing over pieces of a chosen size.
#include "line/LineFaults.h"
#include "line/LineFeed.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

namespace {

// A frame whose fields are 0..31, so every shift shows.
QByteArray countingFrame()
{
    le::Fields f{};
    for (int i = 0; i < le::kFieldCount; ++i) f[size_t(i)] = i;
    return le::composeFrame(f);
}

QList<QByteArray> words(const char* request) { return QByteArray(request).split(' '); }

} // namespace

TEST(LeLineFaults, EachRequestChangesOnlyTheNextFrame)
{
    const QByteArray frame = countingFrame();
    struct Case {
        const char* request;
        QByteArray expected;
    };
    const Case cases[] = {
        {"lose 30", frame.mid(30)},
        {"short", frame.left(79) + frame.mid(80)},
        {"short 30", frame.left(65) + frame.mid(95)},
        {"repeat 29", frame.left(150) + frame.mid(145)},
        {"repeat 0", frame.left(5) + frame},
        {"cut", frame.left(155)},
        {"stray 3", lesim::strayBytes(3, 9) + frame},
        {"delay 60 80", frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        lesim::LineFaults faults;
        ASSERT_TRUE(faults.request(words(c.request)));
        EXPECT_EQ(faults.apply(frame, 9), c.expected);
        EXPECT_EQ(faults.apply(frame, 9), frame);
    }
    // Requests made before one frame add up.
    lesim::LineFaults faults;
    ASSERT_TRUE(faults.request(words("lose 5")));
    ASSERT_TRUE(faults.request(words("lose 25")));
    ASSERT_TRUE(faults.request(words("cut")));
    EXPECT_EQ(faults.apply(frame, 9), frame.mid(30, 125));
}

TEST(LeLineFaults, AHoldUpAndStrayBytesAreToldForTheirFrameAlone)
{
    lesim::LineFaults faults;
    ASSERT_TRUE(faults.request(words("delay 60 80")));
    faults.apply(countingFrame(), 1);
    EXPECT_EQ(faults.delay().ms, 60);
    EXPECT_EQ(faults.delay().at, 80);
    faults.apply(countingFrame(), 1);
    EXPECT_EQ(faults.delay().ms, 0);
    ASSERT_TRUE(faults.request(words("stray 7")));
    faults.apply(countingFrame(), 1);
    EXPECT_EQ(faults.strays(), 7);
}

TEST(LeLineFaults, RequestsOutOfRangeAreRefused)
{
    for (const char* bad : {"repeat 32", "repeat x", "delay 60 160", "delay 0 10", "delay 60", "short 160", "short 0",
                            "lose 160", "cut 1", "stray", "fly"}) {
        lesim::LineFaults faults;
        EXPECT_FALSE(faults.request(words(bad))) << bad;
    }
}

TEST(LeLineFaults, LeftAlignedFieldsKeepTheirDigits)
{
    le::Fields f{};
    f[4] = 123;
    f[30] = 123;
    f[9] = 7;
    const QByteArray left = lesim::leftAligned(le::composeFrame(f));
    ASSERT_EQ(left.size(), 160);
    EXPECT_EQ(left.mid(20, 5), "123  ");
    EXPECT_EQ(left.mid(45, 5), "7    ");
    EXPECT_EQ(left.mid(0, 5), "0    ");
    // Zero-padded fields and cut frames are left as they are.
    QByteArray zeros = le::composeFrame(f);
    zeros.replace(' ', '0');
    EXPECT_EQ(lesim::leftAligned(zeros), zeros);
    EXPECT_EQ(lesim::leftAligned(zeros.left(155)), zeros.left(155));
}

// fifo=16: pieces of 16 as their last character is on the line, the rest of
// a burst once the line has been quiet for four character times.
TEST(LeLineFeed, AFifoOfAChosenSizeHandsOverItsPiecesAndTheRestAtTheQuiet)
{
    lesim::LineFeed::Mode mode;
    int piece = 0;
    ASSERT_TRUE(lesim::LineFeed::parse("fifo=16", mode, piece));
    ASSERT_EQ(mode, lesim::LineFeed::Mode::Fifo);
    ASSERT_EQ(piece, 16);
    lesim::LineFeed line(mode, 19200, 1, piece);
    lesim::LineFeed::Mode other;
    int wrong = 0;
    EXPECT_FALSE(lesim::LineFeed::parse("fifo=0", other, wrong));
    EXPECT_FALSE(lesim::LineFeed::parse("fifo=65", other, wrong));
    const QByteArray burst(40, '5');
    line.queue(burst, 0);
    std::vector<qsizetype> pieces;
    QByteArray got;
    for (int64_t t = 0; t <= 40'000; t += 100)
        if (const QByteArray b = line.take(t); !b.isEmpty()) {
            pieces.push_back(b.size());
            got += b;
        }
    EXPECT_EQ(got, burst);
    EXPECT_EQ(pieces, (std::vector<qsizetype>{16, 16, 8}));
}

// usb-latency, the simulator given no CPU for 60 ms: a 20-character frame
// end, a 17 ms gap, then the next frame's characters. Taken late, the
// adapter's piece is still what it held when its timer ran out 16 ms after
// its first character (the frame's end alone); the characters after the gap
// come as a piece of their own.
TEST(LeLineFeed, AUsbAdaptersTimerPieceKeepsTheGapWhenTakenLate)
{
    lesim::LineFeed line(lesim::LineFeed::Mode::UsbLatency, 19200, 1);
    const QByteArray end(20, 'e'), next(20, 'n');
    line.queue(end, 0);
    const int64_t gapFrom = 20 * 10'000'000LL / 19200 + 17'000;
    line.queue(next, gapFrom);
    EXPECT_EQ(line.take(60'000), end);
    EXPECT_EQ(line.take(60'000), next);
}
