// The line object on random lines as the port sees them (virtual time, every
// delivery), the full run and each named scenario on lines of its own: no
// frame handed out that the LE did not send, none twice or out of order, no
// answer at the transmit tick from a held frame the LE did not send, frames
// handed out, and on a USB adapter's timer no slip told that the line did
// not have.
#include "link/LineProperty.h"

#include <gtest/gtest.h>

namespace {

using lineprop::Scenario;
using lineprop::ScenarioSet;

// What every line must show, whatever it was drawn from.
void expectOnlyFramesSent(const lineprop::Result& r)
{
    EXPECT_EQ(r.notSent, 0);
    EXPECT_EQ(r.outOfOrder, 0);
    EXPECT_EQ(r.answeredNotSent, 0);
}

} // namespace

TEST(LineProperty, NothingHandedOutThatTheLeDidNotSend)
{
    for (linerig::Delivery d : linerig::Deliveries) {
        int taken = 0, sent = 0;
        for (uint32_t seed = 1; seed <= 48; ++seed) {
            SCOPED_TRACE(testing::Message() << linerig::name(d) << " seed " << seed);
            const lineprop::Result r = lineprop::runOne(seed, 60, d);
            expectOnlyFramesSent(r);
            taken += r.taken;
            sent += r.sent;
        }
        // Lines that tell their frames apart are answered: not a bound on
        // any one line, a guard against a line object that hands out nothing.
        EXPECT_GT(taken, sent / 3) << linerig::name(d);
    }
}

namespace {

// A row of the scenario table: the scenario it is about, and what else its
// lines are drawn from.
struct ScenarioRow {
    Scenario about;
    ScenarioSet with;
};

// Each slip, and each pair of slips in a row, beside the faults of the
// whole line (123 held, the marker missing, late hand-overs): together they
// made the lines that handed out frames never sent. Each fault of the whole
// line alone. The shapes of line other than the plain one (back to back,
// fields padded otherwise), with every fault.
const ScenarioRow ScenarioRows[] = {
    {Scenario::CharactersLost, lineprop::LineFaults},
    {Scenario::FieldsLost, lineprop::LineFaults},
    {Scenario::FieldsLostBeforeHeld, lineprop::LineFaults},
    {Scenario::FieldTwice, lineprop::LineFaults},
    {Scenario::LastCharacterLost, lineprop::LineFaults},
    {Scenario::LastFieldLost, lineprop::LineFaults},
    {Scenario::StrayBytes, lineprop::LineFaults},
    {Scenario::GarbledField, lineprop::LineFaults},
    {Scenario::CutShortThenFieldTwice, lineprop::LineFaults},
    {Scenario::FieldTwiceThenFieldsLost, lineprop::LineFaults},
    {Scenario::StrayBytesThenFieldsLost, lineprop::LineFaults},
    {Scenario::Held123, {}},
    {Scenario::MarkerMissing, {}},
    {Scenario::LateHandOvers, {}},
    {Scenario::BackToBack, lineprop::EveryFault},
    {Scenario::ZeroPadded, lineprop::EveryFault},
    {Scenario::BlanksAfter, lineprop::EveryFault},
};

lineprop::Result runRow(const ScenarioRow& row, uint32_t seed, int frames, linerig::Delivery d)
{
    return lineprop::runOne(seed, frames, d, ScenarioSet{row.about} | row.with);
}

} // namespace

TEST(LineProperty, EachScenarioHandsOutOnlyFramesSent)
{
    for (const ScenarioRow& row : ScenarioRows)
        for (linerig::Delivery d : linerig::Deliveries) {
            int taken = 0, sent = 0;
            for (uint32_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(testing::Message() << lineprop::name(row.about) << ", " << linerig::name(d) << " seed "
                                                << seed);
                const lineprop::Result r = runRow(row, seed, 34, d);
                expectOnlyFramesSent(r);
                taken += r.taken;
                sent += r.sent;
            }
            EXPECT_GT(taken, sent / 3) << lineprop::name(row.about) << ", " << linerig::name(d);
        }
}

// Lines handed over by a USB adapter's latency timer at gaps of 12 or 13 ms,
// where a frame's last characters come in one piece with the next frame's
// first ones: they once told a slip every frame or two (up to 71 for 10
// slips) and handed out few frames. Each tells about one slip per slip
// made, and hands out most of its frames.
TEST(LineProperty, UsbTimerGapLinesTellOnlyTheirSlips)
{
    const ScenarioSet run = lineprop::EveryFault | ScenarioSet{Scenario::UsbTimerGaps};
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "usb-latency seed " << seed);
        const lineprop::Result r = lineprop::runOne(seed, 150, linerig::Delivery::UsbLatency, run);
        EXPECT_LE(r.told, r.slips + 1);
        expectOnlyFramesSent(r);
        EXPECT_GT(r.taken, r.sent / 2);
    }
}

// Lines that once handed out frames never sent, played longer: a USB
// adapter's latency-timer pauses framing blocks a field off (zero padding,
// 12 to 21 ms gaps), a field sent twice then one lost on a line with long
// gaps; back to back, whole fields lost before 123 held in another field
// (blocks a few fields off read as marked, their status fields out of range),
// a frame cut short confirmed by the next frame read a character off before
// the padding is learnt; on lines with gaps, a frame cut short or missing its
// first fields completed from the next across the gap, a late hand-over
// right after it, two late hand-overs framing a block a few fields off, the
// PC's late hand-overs learnt as the device's pauses until the line's own
// gaps no longer counted, a USB adapter holding a frame's last field back
// so that the silence after it showed before it, and a block that began
// after no silence lying across the line's gap (a frame that gained stray
// bytes, then one that lost fields); a block read a few fields off as the
// port opened, with no marker, ended by a late hand-over; a block with a
// silence inside where the next frame began (a frame sent as its last
// field only), its status fields out of range, ended by the next silence;
// back to back, a block that read as a parameter read-back, with no read
// asked for, confirming the end of a frame cut short before it; on lines
// with gaps, a frame with a field sent twice read one field short of its
// end (123 in field 31 too) and taken at the silence the PC made by handing
// its last field over late, marked or not, or answered at its tick before
// that field came; handed over one character at a time, the first 160 characters of a frame
// sent with a field twice (no marker, 123 in field 31) ended by the PC
// handing the next characters over late, and the tail of such a frame, or
// of a frame with fields lost, framed by a late hand-over and the line's
// gap less than a frame after another gap; back to back on a USB adapter's
// timer, a frame one character short ended by a late piece; and a timer
// piece whose silence the content placed a field into a frame sent with a
// field twice, away from the boundary in step; on a line with gaps, a block
// one field past the gap, reading as marked with its status fields out of
// range (a frame sent with a field twice), taken as showing that a block
// with characters lost and the gap inside it was a bad frame; and on a USB adapter's
// packets, the first piece of a frame after one sent with four fields lost,
// taken for the last piece of the frame before held back by the adapter,
// its silence moved after it to end a block with no marker; // a frame sent with a field
// twice read from its second field (marked, in range) where the silence
// before it was seen a field late (the PC handing its first field over
// alone, or a USB adapter's timer piece holding both places); a frame cut
// short whose block ran on into the next frame, ended by the silence after
// characters the PC handed over at once, or by a late hand-over right after
// a silence in its last field; and the first 160 characters of a frame sent
// with a field twice, not holding 123 where the line's frames do, ended by
// the PC handing its last field over late. Not here: a frame cut short or
// sent with fields lost, then one that gained stray bytes or lost fields,
// on a line whose gaps are shorter than a late hand-over: the second
// frame's block is no frame where the first ended, and nothing tells that
// gap from a silence the PC made inside a frame. Such lines give up a frame
// never sent rather than a line that never slipped giving up answers
// (bench/README.md measures how rare).
TEST(LineProperty, LinesThatOnceHandedOutFramesNeverSent)
{
    using D = linerig::Delivery;
    struct Case {
        D delivery;
        uint32_t seed;
        int frames;
    };
    const Case cases[] = {{D::UsbLatency, 52, 100}, {D::UsbLatency, 90, 100}, {D::UsbLatency, 18, 100},
                          {D::UsbLatency, 42, 100}, {D::Pieces, 24, 60},      {D::Pieces, 13, 100},
                          {D::Pieces, 22, 100},     {D::Pieces, 36, 100},     {D::Pieces, 144, 150},
                          {D::Pieces, 72, 100},     {D::Chars, 72, 150},      {D::Chars, 8, 100},
                          {D::Chars, 49, 150},      {D::Chars, 58, 150},      {D::Chars, 94, 100},
                          {D::UsbLatency, 40, 100}, {D::UsbLatency, 311, 150}, {D::UsbLatency, 484, 150},
                          {D::UsbLatency, 915, 150}, {D::Chars, 2786, 150},
                          {D::Chars, 2347, 150},    {D::Chars, 308, 150},     {D::Chars, 2796, 150},
                          {D::Chars, 2880, 150},    {D::Chars, 3464, 150},    {D::Chars, 4236, 150},
                          {D::Usb, 403, 150},         {D::Pieces, 3677, 30},    {D::Pieces, 3840, 150},
                          {D::Usb, 3637, 150},        {D::Pieces, 2908, 80},
                          {D::Chars, 899, 150},     {D::Chars, 1118, 150},
                          {D::Chars, 2382, 150},    {D::Chars, 3124, 150},    {D::Chars, 3400, 150},
                          {D::Chars, 3668, 150},    {D::Chars, 4343, 150},    {D::Chars, 4358, 150},
                          {D::Chars, 5232, 150},    {D::Chars, 5239, 150},    {D::Chars, 5405, 150},
                          {D::UsbLatency, 1883, 150}, {D::UsbLatency, 4100, 60},
                          {D::Pieces, 18502, 45},   {D::Usb, 16624, 150},
                          {D::Chars, 8747, 150},    {D::UsbLatency, 16186, 40}, {D::UsbLatency, 18243, 135},
                          {D::UsbLatency, 14265, 125}, {D::Chars, 18493, 150},
                          {D::Chars, 14493, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << linerig::name(c.delivery) << " seed " << c.seed);
        const lineprop::Result r = lineprop::runOne(c.seed, c.frames, c.delivery);
        EXPECT_EQ(r.notSent, 0);
        EXPECT_EQ(r.outOfOrder, 0);
        EXPECT_EQ(r.answeredNotSent, 0);
        EXPECT_GT(r.taken, 0);
    }
}

// Lines handed over by a USB adapter's latency timer at gaps of 12 to 13 ms,
// where a frame's last characters come in one piece with the next frame's
// first ones: they once told a slip every frame or two (up to 71 for 10
// slips) and handed out few frames. Each tells about one slip per slip
// made, and hands out most of its frames.
TEST(LineProperty, LinesOnAUsbAdaptersTimerTellOnlyTheirSlips)
{
    for (const uint32_t seed : {20u, 110u, 950u, 1168u}) {
        SCOPED_TRACE(testing::Message() << "usb-latency seed " << seed);
        const lineprop::Result r = lineprop::runOne(seed, 150, linerig::Delivery::UsbLatency);
        EXPECT_LE(r.told, r.slips + 1);
        EXPECT_EQ(r.notSent, 0);
        EXPECT_GT(r.taken, r.sent / 2);
    }
}
