// The line lets its port hold characters back in step on a line whose frames
// come back to back, and shows every piece again wherever the timing says
// something: after a pause among held characters, and on a line whose frames
// come after a short pause.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int L = orv::StampFrameLength;

// How many pieces the port showed the line while each frame came (by when
// they arrived), and what the line made of them.
struct HoldBackRun {
    std::vector<int> piecesPerFrame;
    linerig::Outcome out;
};

// Plays `line` through a rig answering at its ticks, in pieces of three
// characters, counting the pieces the port showed the line.
HoldBackRun holdBackPlay(const linerig::Sent& line)
{
    linerig::Rig rig;
    HoldBackRun run;
    const int frames = int(line.frames.size());
    run.piecesPerFrame.assign(size_t(frames), 0);
    const auto frameAt = [&](int64_t us) {
        int n = 0;
        while (n + 1 < frames && line.us[size_t((n + 1) * L)] < us - 1000) ++n;
        return n;
    };
    // The rig's own handling of a receive event, then the pieces its read took.
    const std::function<void()> receive = rig.port.onComm;
    rig.port.onComm = [&] {
        receive();
        if (rig.port.commEvent() != plat::CommEvents::Receive) return;
        for (const plat::CommPort::Arrival& a : rig.port.inputArrivals()) ++run.piecesPerFrame[size_t(frameAt(a.us))];
    };
    rig.answerAtTicks();
    rig.open();
    rig.play(line, 0, int(line.chars.size()), [] { return 3; });
    rig.ts.advance(500);
    run.out = rig.out;
    return run;
}

// The pieces shown from frame `from` on.
int piecesFrom(const HoldBackRun& run, int from)
{
    return std::accumulate(run.piecesPerFrame.begin() + from, run.piecesPerFrame.end(), 0);
}

linerig::Sent backToBack(int frames, int64_t gapUs = 0)
{
    linerig::Sent line;
    for (int n = 0; n < frames; ++n) {
        line.frames.push_back(le::composeFrame(linerig::runningFields(n, 0)));
        linerig::put(line, line.frames.back(), gapUs);
    }
    return line;
}

std::vector<int> numbers(const linerig::Sent& line, const std::vector<orv::StampFrame>& frames)
{
    std::vector<int> out;
    for (const orv::StampFrame& f : frames) out.push_back(linerig::identify(line, f));
    return out;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int n = from; n < to; ++n) out.push_back(n);
    return out;
}

} // namespace

// Back to back, once the line is in step, each block comes in at most two
// pieces (the look before it is whole, and the rest), and every frame is
// still taken and answered at its tick. With a pause of 3 ms after every
// frame (too short to count as a gap) the port shows every piece: there the
// pause is what places the line again after a slip.
TEST(LineHoldBack, InStepBackToBackThePortHoldsEachBlockBackUntilItIsWhole)
{
    {
        SCOPED_TRACE("back to back");
        const linerig::Sent line = backToBack(30);
        const HoldBackRun run = holdBackPlay(line);
        EXPECT_EQ(numbers(line, run.out.taken), range(0, 30));
        EXPECT_EQ(numbers(line, run.out.answeredAtTick), range(1, 30));
        EXPECT_LE(piecesFrom(run, 8), 2 * (30 - 8));
        EXPECT_EQ(run.out.losses, 0);
    }
    {
        SCOPED_TRACE("3 ms after every frame");
        const linerig::Sent line = backToBack(30, 3000);
        const HoldBackRun run = holdBackPlay(line);
        EXPECT_EQ(numbers(line, run.out.taken), range(0, 30));
        EXPECT_GE(piecesFrom(run, 8), (30 - 8) * L / 3);
    }
}

// A pause of 10 ms inside frame 12 (the LE's, or the PC reading the held
// block late: to the port both are characters that came later than the
// line's rate accounts for). Where the block at the place then keeps it, the
// pause told nothing: the port goes on holding each block back and no frame
// is lost. Where frame 12 also lost five characters, its block fails to keep
// the place, the pause may be where the frames begin now, and the port shows
// every piece again until the line has run without a pause once more.
TEST(LineHoldBack, APauseAmongHeldCharactersShowsEveryPieceAgainOnlyWhereTheBlockFailsToKeepThePlace)
{
    const struct {
        const char* name;
        int at;     // the pause lies before this character of frame 12
        int lost;   // characters frame 12 loses there
    } cases[] = {
        {"in the look before the block is whole", 80, 0},
        {"in the block's last characters", 158, 0},
        {"with five characters lost", 80, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        linerig::Sent line;
        for (int n = 0; n < 30; ++n) {
            line.frames.push_back(le::composeFrame(linerig::runningFields(n, 0)));
            if (n == 12) {
                linerig::put(line, line.frames.back().left(c.at));
                linerig::put(line, line.frames.back().mid(c.at + c.lost), 10'000);
            } else {
                linerig::put(line, line.frames.back());
            }
        }
        const HoldBackRun run = holdBackPlay(line);
        EXPECT_LE(piecesFrom(run, 20), 2 * (30 - 20));
        if (c.lost == 0) {
            EXPECT_EQ(numbers(line, run.out.taken), range(0, 30));
            EXPECT_EQ(numbers(line, run.out.answeredAtTick), range(1, 30));
            EXPECT_LE(run.piecesPerFrame[13], 2);
            EXPECT_EQ(run.out.losses, 0);
        } else {
            const std::vector<int> taken = numbers(line, run.out.taken);
            EXPECT_EQ(std::count(taken.begin(), taken.end(), 12), 0);
            EXPECT_EQ(std::count(taken.begin(), taken.end(), -1), 0);
            // Frame 11's end never showed (the next block is no frame); the
            // line is placed again after the slip.
            for (int n : {15, 29}) EXPECT_EQ(std::count(taken.begin(), taken.end(), n), 1) << n;
            EXPECT_GE(run.piecesPerFrame[13] + run.piecesPerFrame[14], L / 3);
            EXPECT_EQ(run.out.losses, 1);
        }
    }
}
