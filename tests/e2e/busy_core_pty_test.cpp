// Eight LEs at rest, end to end through tools/le-sim, with the program's
// thread lowered on one core beside two processes that spin there (a busy
// PC gives the program a small share of its core): every frame the LE put on
// the line at its rate is answered before the LE's next frame is complete,
// unless the PC handed that frame over too late for it.
#include "e2e/LineRig.h"

#include "client/BusyCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <sched.h>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

// The calling thread pinned to its core, with `loops` processes spinning
// there, for the scope's life; then its cores back and its nice at 0 where
// it may lower it again (each case runs in a process of its own under CTest).
class BusyCore {
public:
    explicit BusyCore(int loops)
    {
        sched_getaffinity(0, sizeof cores_, &cores_);
        core_ = lesim::pinToThisCore();
        if (core_ >= 0) loops_ = std::make_unique<lesim::BusyLoops>(loops);
    }
    ~BusyCore()
    {
        loops_.reset();
        sched_setaffinity(0, sizeof cores_, &cores_);
        lesim::reniceAll(0);
    }
    bool ok() const { return core_ >= 0; }

private:
    cpu_set_t cores_{};
    int core_ = -1;
    std::unique_ptr<lesim::BusyLoops> loops_;
};

// The program's nice beside the two loops: 10 gives it about a twentieth
// of the core. Built with the sanitizers, the program costs several times
// the CPU a frame it costs optimised, so it is given about a third (nice 0),
// the same room over what it needs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int ProgramNice = 0;
#else
constexpr int ProgramNice = 10;
#endif

constexpr int FrameLineMs = 83;   // 160 characters at 19200 baud: 83.3 ms

class BusyCorePty : public testing::TestWithParam<int> {};

} // namespace

TEST_P(BusyCorePty, EveryFrameIsAnsweredBeforeTheLEsNextFrameUnlessThePCHeldItBack)
{
    constexpr int Count = 8;
    const int gapMs = GetParam() - FrameLineMs;
    BusyCore busy(2);
    ASSERT_TRUE(busy.ok());
    LineRig line({"--count", QString::number(Count), "--gap", QString::number(gapMs), "--run-on"}, Count);
    ASSERT_TRUE(line.ok());
    // The LEs keep their rate on the other cores; the program is lowered
    // below its load.
    lesim::placeApart(line.sim.pid());
    ASSERT_TRUE(lesim::reniceAll(ProgramNice));
    // Where the program's thread itself got no CPU for 30 ms around a
    // frame, the PC held it back (looked at every 10 ms: the looks cost the
    // program wake-ups of its own).
    const linerig::StallWatch stalls(30, 10);
    line.open();
    const qint64 openedUs = monotonicUs();
    waitUntil([&] { return monotonicUs() > openedUs + 5'500'000; }, 60'000);
    const qint64 toUs = monotonicUs() - 500'000;
    for (int n = 1; n <= Count; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n);
        const linerig::TickCheck t =
            linerig::checkTicks(line.sim.events(n), openedUs + 1'000'000, toUs, gapMs, &stalls, &line.handOvers(n));
        std::string missed;
        for (const std::string& m : t.missed) missed += m + "; ";
        // Four seconds of frames, some at the line's rate with the program
        // running (le-sim, too, may be held up by the machine).
        EXPECT_GE(t.judged, 1'000 / GetParam()) << t.excused << " excused for stalls of the program";
        EXPECT_EQ(t.unanswered, 0) << missed << "of " << t.judged << " judged; " << line.outOfStepLines(n)
                                   << " \"Frame out of step\" lines";
        // An answer's time is when le-sim read it: on a loaded machine le-sim
        // itself now and then reads one late, as the back-to-back line tests
        // allow; a line whose answers wait for the next frame has most late.
        EXPECT_LE(t.late * 20, t.judged) << missed << "of " << t.judged << " judged (" << t.heldBack
                                         << " held back by the PC)";
    }
    line.expectOnlyFramesSent();
}

INSTANTIATE_TEST_SUITE_P(AtRest, BusyCorePty, testing::Values(150, 250),
                         [](const testing::TestParamInfo<int>& info) { return "every_" + std::to_string(info.param) + "ms"; });
