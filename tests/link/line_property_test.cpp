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
