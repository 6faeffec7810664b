// CommPort's edge watch on a real pseudo-terminal fed at the line's rate:
// the middle of a frame waits in the kernel, yet a pause there and a gap
// between frames still show in the arrival times, each at its place.
#include "support/Printing.h"
#include "support/Pty.h"
#include "platform/CommPort.h"
#include "platform/PortDirectory.h"
#include "platform/QtSerialBackend.h"
#include "platform/TimeSource.h"

#include <QTest>
#include <atomic>
#include <memory>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace plat;
using testsupport::Pty;

namespace {

constexpr int kPort = 6;
constexpr int kFrame = 160;
constexpr int kCharUs = 521;          // 10 bits at 19200 baud
constexpr int kDeadlineMs = 10000;    // guard only; every wait ends on its condition
constexpr int kSilenceMs = 60;        // the pause and the gap the line makes
constexpr int kShowsUs = 30'000;      // a silence that shows, with room for a late wake
constexpr int64_t kWriterSlackNs = 5'000'000;   // a far side later than this spoils the try
constexpr int kTries = 8;

// One silence as the arrival times show it: what is left of the time since
// the piece before once the piece's own characters had their time on the
// line, and where (offset into the frame).
struct Silence {
    int offset = -1;
    int64_t us = 0;
};

// Sleeps until `ns` on the monotonic clock.
void sleepUntil(int64_t ns)
{
    timespec t{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

int64_t monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class SerialEdgePtyTest : public ::testing::Test {
protected:
    SerialEdgePtyTest()
    {
        port.setCommPort(kPort);
        port.setSettings(QStringLiteral("19200,n,8,1"));
        port.setRThreshold(kFrame);
        port.setInputLen(kFrame);
        port.setQuietWatch(5);
        port.setEdgeWatch(true);
        port.onComm = [this] {
            if (port.commEvent() != CommEvents::Receive) return;
            frames.push_back(port.input());
            arrivals.push_back(port.inputArrivals());
        };
    }
    ~SerialEdgePtyTest() override
    {
        if (writer.joinable()) writer.join();
        qunsetenv("ORVANE_COM6");
    }

    // A fresh line and port for one try: a busy machine may keep the far
    // side from writing at the line's rate, and a try where it was late
    // says nothing of the port.
    bool freshLine()
    {
        if (writer.joinable()) writer.join();
        port.setPortOpen(false);
        frames.clear();
        arrivals.clear();
        late = false;
        failed = false;
        done = false;
        pty = std::make_unique<Pty>();
        qputenv("ORVANE_COM6", pty->slavePath().toLocal8Bit());
        return pty->ok() && port.setPortOpen(true);
    }

    // Plays the far side from a thread of its own: two characters every
    // 1.04 ms, with a silence of kSilenceMs before character `pauseAt` of
    // the stream (absolute positions; -1 none).
    void feed(const QByteArray& stream, std::vector<int> pausesAt)
    {
        writer = std::thread([this, stream, pausesAt] {
            int64_t due = monotonicNs();
            for (int i = 0; i < stream.size(); i += 2) {
                for (int p : pausesAt)
                    if (p >= i && p < i + 2) due += int64_t(kSilenceMs) * 1'000'000;
                due += 2LL * kCharUs * 1000;
                sleepUntil(due);
                if (!pty->write(stream.mid(i, 2))) failed = true;
                if (monotonicNs() - due > kWriterSlackNs) late = true;
            }
            done = true;
        });
    }

    // The silences the arrivals of one frame show, from the last arrival of
    // the frame before (none for the first frame).
    std::vector<Silence> silencesOf(size_t frame) const
    {
        std::vector<Silence> out;
        int64_t last = -1;
        if (frame > 0 && !arrivals[frame - 1].empty()) last = arrivals[frame - 1].back().us;
        for (const CommPort::Arrival& a : arrivals[frame]) {
            if (last >= 0 && a.us != last) out.push_back({a.offset, a.us - last - int64_t(a.count) * kCharUs});
            last = a.us;
        }
        return out;
    }
    static Silence longest(const std::vector<Silence>& s)
    {
        Silence best;
        for (const Silence& x : s)
            if (x.us > best.us) best = x;
        return best;
    }
    bool heldPieceIn(size_t frame) const
    {
        for (const CommPort::Arrival& a : arrivals[frame])
            if (a.held) return true;
        return false;
    }

    static QByteArray frame(char c)
    {
        QByteArray f;
        for (int i = 0; i < 32; ++i) f += QByteArray::number(i * 7 % 256).rightJustified(5, c);
        return f;
    }

    std::unique_ptr<Pty> pty;
    RealTimeSource ts;
    QtSerialFactory factory;
    CommPort port{ts, factory, QStringLiteral("MSComm6")};
    std::thread writer;
    std::atomic<bool> failed{false};
    std::atomic<bool> late{false};
    std::atomic<bool> done{false};
    std::vector<QByteArray> frames;
    std::vector<std::vector<CommPort::Arrival>> arrivals;
};

} // namespace

// Three frames: a pause in the middle of the second, a gap before the third.
// The middle of each frame is held back by the kernel (a held piece), the
// pause shows inside the second frame and nowhere else, the gap at the
// third frame's first character.
TEST_F(SerialEdgePtyTest, APauseInsideAFrameShowsInsideItAndAGapBetweenFramesAtItsPlace)
{
    const QByteArray a = frame('0'), b = frame(' '), c = frame('0');
    for (int t = 0; t < kTries; ++t) {
        ASSERT_TRUE(freshLine());
        feed(a + b + c, {kFrame + 90, 2 * kFrame});
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 3 || failed; }, kDeadlineMs));
        writer.join();
        ASSERT_FALSE(failed);
        if (late) continue;
        EXPECT_EQ(frames, (std::vector<QByteArray>{a, b, c}));

        EXPECT_TRUE(heldPieceIn(1)) << "the middle of the frame was watched character by character";
        const Silence pause = longest(silencesOf(1));
        EXPECT_GE(pause.us, kShowsUs);
        EXPECT_GT(pause.offset, 0) << "the pause inside the frame shows at its start";
        EXPECT_LT(pause.offset, kFrame);

        const std::vector<Silence> third = silencesOf(2);
        ASSERT_FALSE(third.empty());
        EXPECT_EQ(third.front().offset, 0);
        EXPECT_GE(third.front().us, kShowsUs) << "the gap before the frame shows at its first character";
        return;
    }
    GTEST_SKIP() << "the far side never kept the line's rate on this machine";
}

// A frame cut short and followed by silence: the port does not wait for the
// rest in the kernel for ever; once the frame is overdue it takes in what
// came and tells the silence, measured from the cut frame's last character.
TEST_F(SerialEdgePtyTest, AFrameCutShortIsTakenInAndItsSilenceTold)
{
    int quiets = 0;
    int64_t silentUs = 0;
    port.onQuiet = [&] {
        if (quiets++ == 0) silentUs = port.quietForUs();
    };
    for (int t = 0; t < kTries; ++t) {
        ASSERT_TRUE(freshLine());
        quiets = 0;
        feed(frame('0').left(120), {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && quiets > 0; }, kDeadlineMs));
        if (late) continue;
        ASSERT_FALSE(failed);
        EXPECT_TRUE(frames.empty());
        EXPECT_EQ(port.inBufferCount(), 120);
        // The silence counts from the last character's time on the line
        // (the frame was overdue 40 ms after it could have been whole), not
        // from the moment the port looked.
        EXPECT_GE(silentUs, 30'000);
        return;
    }
    GTEST_SKIP() << "the far side never kept the line's rate on this machine";
}
