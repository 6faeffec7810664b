// The line object on a port opened while its LE is quiet, in virtual time:
// once the LE starts, its frames are answered at their tick from the second
// on, on every delivery (on a USB adapter's latency timer the silence after
// the first frame shows only once the second is whole).
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int GapUs = 17'000;   // eight LEs every 100 ms

// Frames `from` to `to` (exclusive) of `line`, each answered within 48 ms of
// its end (64 on a USB adapter's latency timer, which hands a frame's end
// over up to 16 ms late).
void expectAnsweredAtTheirTick(const std::map<int, int64_t>& at, const linerig::Sent& line, linerig::Delivery d,
                               int offsetMs, int from, int to)
{
    for (int n = from; n < to; ++n) {
        const int64_t endMs = (line.us[size_t((n + 1) * orv::StampFrameLength - 1)] + 999) / 1000 + offsetMs;
        const auto it = at.find(n);
        ASSERT_NE(it, at.end()) << "frame " << n << " never answered";
        EXPECT_LE(it->second - endMs, d == linerig::Delivery::UsbLatency ? 64 : 48) << "frame " << n;
    }
}

} // namespace

TEST(LineFirstFrames, AnLEThatStartsAfterTheOpeningIsAnsweredAtItsTickFromItsSecondFrame)
{
    // The port opens; 400 ms later the LE sends eight frames 17 ms apart.
    constexpr int QuietMs = 400;
    for (const linerig::Delivery d : linerig::Deliveries) {
        SCOPED_TRACE(linerig::name(d));
        linerig::Sent line;
        for (int n = 0; n < 8; ++n) {
            line.frames.push_back(le::composeFrame(linerig::runningFields(n, 0)));
            linerig::put(line, line.frames.back(), GapUs);
        }
        linerig::Rig rig;
        const linerig::AnswerTimes times(rig, line);
        rig.open();
        rig.offsetMs = QuietMs;
        rig.play(line, 0, int(line.chars.size()), d, [] { return 16; });
        rig.ts.advance(300);
        expectAnsweredAtTheirTick(times.at(), line, d, QuietMs, 1, 7);
        for (const orv::StampFrame& f : rig.out.taken) EXPECT_GE(linerig::identify(line, f), 0);
    }
}
