// The line object on a line with gaps when the PC hands a frame's last piece over a few milliseconds late: the silence after the frame still ends it, before the LE's next frame.
#include "link/LineRig.h"

#include <gtest/gtest.h>

TEST(LineLateTail, AFrameWhoseLastPieceCameLateIsEndedByTheSilenceAfterIt)
{
    // Frames every 250 ms (167 ms of silence between them), handed over in
    // pieces of `piece` characters; frame 6's last `tail` characters come
    // `lateMs` late, which shows a silence inside the frame longer than the
    // line's pauses (more characters than a piece after it: all at once).
    constexpr int L = orv::StampFrameLength;
    constexpr int Frames = 12, Late = 6;
    constexpr int64_t GapUs = 167'000;
    struct Case {
        int piece;
        int tail;
        int lateMs;
    };
    const Case cases[] = {{8, 8, 5}, {2, 2, 4}, {16, 16, 12}, {1, 1, 8}, {2, 15, 7}, {4, 40, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pieces of " << c.piece << ", the last " << c.tail << " characters "
                                        << c.lateMs << " ms late");
        linerig::Sent line;
        for (int n = 0; n < Frames; ++n) {
            line.frames.push_back(linerig::restingFrame(n, orv::fld::Synchro));
            linerig::put(line, line.frames.back(), GapUs);
        }
        const int lateAt = (Late + 1) * L - c.tail;
        linerig::Rig rig;
        rig.open();
        const auto piece = [&] { return c.piece; };
        const auto late = [&](int i) { return i == lateAt ? c.lateMs : 0; };
        rig.play(line, 0, (Late + 1) * L, linerig::Delivery::Pieces, piece, late);
        // Well before the next frame begins, the silence has shown the end.
        rig.advanceTo(line.us[size_t((Late + 1) * L - 1)] / 1000 + GapUs / 1000 - 30);
        ASSERT_FALSE(rig.out.taken.empty());
        EXPECT_EQ(linerig::identify(line, rig.out.taken.back()), Late);

        rig.play(line, (Late + 1) * L, int(line.chars.size()), linerig::Delivery::Pieces, piece);
        rig.ts.advance(300);
        std::vector<int> taken;
        for (const orv::StampFrame& f : rig.out.taken) taken.push_back(linerig::identify(line, f));
        std::vector<int> all(Frames);
        for (int n = 0; n < Frames; ++n) all[size_t(n)] = n;
        // The frames from the one that placed the boundary on, each once.
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken, std::vector<int>(all.begin() + taken.front(), all.end()));
        EXPECT_LE(taken.front(), 1);
        EXPECT_EQ(rig.out.losses, 0);
    }
}
