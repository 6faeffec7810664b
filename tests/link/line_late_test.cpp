// The line object when the PC hands characters over late after the start of a frame sent with a field twice.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

namespace {

// Frames with every status field in range and values in the others, the
// frame's number in fields 20-21, and 123 held in field `held` (-1: none).
QByteArray lateLineFrame(int n, int held)
{
    le::Fields f{};
    for (size_t i = 9; i < f.size(); ++i) f[i] = int(37 * i + 11 * size_t(n)) % 250;
    f[0] = n % 2;
    f[1] = n % 7;
    f[2] = n % 3;
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = orv::SynchroMarker;
    if (held >= 0) f[size_t(held)] = orv::SynchroMarker;
    return le::composeFrame(f);
}

QByteArray lateLineFields(const orv::StampFrame& f)
{
    QByteArray t;
    for (int v : f.fields) t += QByteArray::number(v) + ' ';
    return t;
}

} // namespace

TEST(LineLate, AFrameSentWithAFieldTwiceIsNotHandedOutAroundALateHandOver)
{
    // Frame 8 carries field `twice` twice (165 characters). The PC hands
    // the character right after its first 160 over 60 ms late: those read
    // as a frame with 123 in field 31 and none in field 30, followed by a
    // silence; the line's own gap comes a field later.
    constexpr int L = orv::StampFrameLength;
    struct Case {
        int twice;
        int64_t gapMs;
        int held;
    };
    const Case cases[] = {{4, 116, -1}, {16, 116, -1}, {16, 40, 12}, {29, 116, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.twice << " twice, gaps of " << c.gapMs << " ms, 123 held in "
                                        << c.held);
        linerig::Sent line;
        int lateAt = 0;
        for (int n = 0; n < 20; ++n) {
            line.frames.push_back(lateLineFrame(n, c.held));
            QByteArray sent = line.frames.back();
            if (n == 8) {
                lateAt = int(line.chars.size()) + L;
                sent.insert(5 * c.twice, sent.mid(5 * c.twice, 5));
            }
            linerig::put(line, sent, c.gapMs * 1000);
        }
        linerig::Rig rig;
        rig.open();
        rig.play(line, 0, int(line.chars.size()), linerig::Delivery::Chars, [] { return 1; },
                 [&](int i) { return i == lateAt ? 60 : 0; });
        rig.ts.advance(300);
        int last = -1;
        for (const orv::StampFrame& f : rig.out.taken) {
            const int n = linerig::identify(line, f);
            EXPECT_GE(n, 0) << lateLineFields(f).constData();
            EXPECT_GT(n, last);
            last = std::max(last, n);
        }
        // Read again from the frames after it.
        EXPECT_EQ(last, 19);
    }
}
