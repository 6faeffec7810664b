// The silences the reader weighs, as a loaded PC shows them: its pauses
// inside frames are not learnt as a device's, a hold-up caught up in the gap
// after a frame leaves no silence inside it, a silence inside the block to
// decide waits for the piece that catches up on it, a gap inside a block
// with one before it is weighed however short, and a gap framing the next
// block shows a bad frame.
#include "link/HandoverLine.h"
#include "link/LineRig.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

using namespace orv;
using namespace handover;

namespace {

struct SilencesRun {
    std::vector<int> numbers;   // the frames handed out
    int slips = 0, bad = 0;
};

// A line as the LE put it on the wire (linerig::put), read by a reader alone
// as a port reads it: pieces of up to `piece` characters (a pause of the line
// ends one), each handed over as its last character is in, or at
// `handedAt(first, onTimeUs)` where the PC held the piece from `first` back;
// a piece held back brings those due meanwhile with it. The port's quiet
// watch tells a silence as long as the reader asks for, and the line falls
// silent at its end.
SilencesRun silencesPlay(const linerig::Sent& line, int piece,
                         const std::function<int64_t(int, int64_t)>& handedAt = {})
{
    FrameReader reader;
    reader.opened(HandoverCharUs);
    SilencesRun run;
    auto note = [&](const FrameReader::Taken& t) {
        for (const StampFrame& f : t.frames) run.numbers.push_back(handoverNumber(f));
        run.slips += t.lostStep;
        run.bad += t.badFrame;
    };
    const int to = int(line.chars.size());
    int64_t lastUs = 0;
    for (int i = 0; i < to;) {
        const linerig::Piece p = linerig::nextPiece(line, i, to, linerig::Delivery::Pieces, [piece] { return piece; });
        const int64_t onTime = 1'000'000 + p.us;
        const int64_t us = std::max(lastUs, handedAt ? handedAt(i, onTime) : onTime);
        const int64_t watchUs = ((reader.quietUs() + 999) / 1000 + 1) * 1000;
        if (lastUs > 0 && us - lastUs >= watchUs) note(reader.lineQuiet(watchUs));
        const int n = p.end - i;
        note(reader.take(line.chars.mid(i, n), {{0, n, us}}));
        lastUs = us;
        i = p.end;
    }
    note(reader.lineQuiet(300'000));
    return run;
}

// Frames 0..count-1 with `gapUs` after each; `change` may alter one as it
// goes on the line. `starts` gets where each frame begins on it.
linerig::Sent silencesLine(int count, int64_t gapUs, const std::function<QByteArray(int, QByteArray)>& change = {},
                           std::vector<int>* starts = nullptr)
{
    linerig::Sent line;
    for (int n = 0; n < count; ++n) {
        if (starts) starts->push_back(int(line.chars.size()));
        linerig::put(line, change ? change(n, handoverFrame(n)) : handoverFrame(n), gapUs);
    }
    return line;
}

std::vector<int> silencesFramesBut(int count, std::initializer_list<int> lost)
{
    std::vector<int> r;
    for (int n = 0; n < count; ++n)
        if (std::find(lost.begin(), lost.end(), n) == lost.end()) r.push_back(n);
    return r;
}

} // namespace

// A line with 40 ms gaps whose frames 2 to 5 each have their last piece
// handed over 50 ms late: the port sees a silence as long as the gap inside
// each of them and none where the next one begins. Those pauses are the
// PC's, longer than any device makes: the gap learnt stays a device's, so
// the line's own gaps still count. Frame 6 ends at the gap after it, and
// when frame 7 loses seven characters, frame 8, begun after the gap, is
// placed and handed out at once.
TEST(FrameReaderSilences, LateHandOversInsideFramesAreNotLearntAsTheDevicesPauses)
{
    const linerig::Sent line =
        silencesLine(12, 40'000, [](int n, QByteArray t) { return n == 7 ? t.remove(80, 7) : t; });
    const SilencesRun run = silencesPlay(line, 32, [](int first, int64_t us) -> int64_t {
        const int frame = first / int(HandoverL);
        return frame >= 2 && frame <= 5 && first % HandoverL == 128 ? us + 50'000 : us;
    });
    EXPECT_EQ(run.numbers, silencesFramesBut(12, {7}));
    EXPECT_EQ(run.slips, 1);
}

// On a line with 40 ms gaps frame 5 loses its last field, and the PC hands
// frame 6's characters from field 8 on over all at once, as its last one
// comes in: the port sees a silence before them and the rest of the gap
// after them. Both lie in the one gap the line made (the characters after
// the first leave no time for more), so frame 6 has no silence inside: it is
// framed by the gaps, and the line, slipped at frame 5, is placed again at
// frame 6.
TEST(FrameReaderSilences, AHoldUpCaughtUpInTheGapAfterAFrameLeavesNoSilenceInsideIt)
{
    std::vector<int> starts;
    const linerig::Sent line =
        silencesLine(12, 40'000, [](int n, QByteArray t) { return n == 5 ? t.left(int(HandoverL) - 5) : t; }, &starts);
    const int from = starts[6] + 40, last = starts[6] + int(HandoverL) - 1;
    const SilencesRun run = silencesPlay(line, 20, [&](int first, int64_t us) -> int64_t {
        return first >= from && first < last ? std::max(us, 1'000'000 + line.us[size_t(last)]) : us;
    });
    EXPECT_EQ(run.numbers, silencesFramesBut(12, {5}));
    EXPECT_EQ(run.slips, 1);
}

// Back to back, the PC holds a piece of frame 7 back 80 ms, longer than a
// late hand-over is known to last, and hands the pieces due meanwhile over
// with it. Until a piece comes after it, that silence inside the block after
// the held frame 6 may be the line's, where a frame began; the pieces that
// catch up on it show that it was none. The reader waits for them: frames 6
// and 7 are handed out and no slip is told.
TEST(FrameReaderSilences, ASilenceInTheBlockToDecideWaitsForThePieceThatCatchesUpOnIt)
{
    std::vector<int> starts;
    const linerig::Sent line = silencesLine(12, 0, {}, &starts);
    const SilencesRun run = silencesPlay(line, 32, [&](int first, int64_t us) -> int64_t {
        return first == starts[7] + 64 ? us + 80'000 : us;
    });
    EXPECT_EQ(run.numbers, silencesFramesBut(12, {}));
    EXPECT_EQ(run.slips, 0);
}

// On a line with 40 ms gaps, frame 7 loses seven characters and the PC
// hands its last piece over 15 ms late: the silence after the frame shows
// 15 ms shorter, and one as long as that lies inside it. The block at the
// place holds the gap before it and two shorter ones inside that count: it
// waits for the block at the latest, where frame 8 begins, and the line is
// placed again there at once (a slip told), rather than taking the block for
// a bad frame and losing frame 8 to the search.
TEST(FrameReaderSilences, ABlockWithAGapBeforeItWaitsForTheBlockAtAShorterGapInsideIt)
{
    std::vector<int> starts;
    const linerig::Sent line =
        silencesLine(12, 40'000, [](int n, QByteArray t) { return n == 7 ? t.remove(80, 7) : t; }, &starts);
    const SilencesRun run = silencesPlay(line, 32, [&](int first, int64_t us) -> int64_t {
        return first == starts[7] + 128 ? us + 15'000 : us;
    });
    EXPECT_EQ(run.numbers, silencesFramesBut(12, {7}));
    EXPECT_EQ(run.slips, 1);
    EXPECT_EQ(run.bad, 0);
}

// On a line with 40 ms gaps, frame 5 comes with a field garbled and a
// pause of 20 ms inside it, and frame 6 without its marker (field 30 reads
// 0). Frame 5 is no frame, and its pause leaves it not framed by the gaps;
// the gap before frame 6, and none inside it, shows that frame 5 ended where
// the line holds its place: it is a bad frame, no slip, and frame 6 is
// handed out in its turn.
TEST(FrameReaderSilences, AGapFramingTheNextBlockShowsABadFrameEvenWhenThatBlockIsUnmarked)
{
    linerig::Sent line;
    for (int n = 0; n < 12; ++n) {
        QByteArray t = handoverFrame(n, n == 6 ? 0 : SynchroMarker);
        if (n == 5) {
            t.replace(35, 5, "abcde");
            linerig::put(line, t.left(80), 40'000);
            linerig::put(line, t.mid(80), 20'000);
        } else {
            linerig::put(line, t, 40'000);
        }
    }
    const SilencesRun run = silencesPlay(line, 32);
    EXPECT_EQ(run.numbers, silencesFramesBut(12, {5}));
    EXPECT_EQ(run.bad, 1);
    EXPECT_EQ(run.slips, 0);
}
