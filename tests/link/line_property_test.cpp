// The line object on random lines as the port sees them (fixed seeds,
// virtual time, every delivery): no frame handed out that the LE did not
// send, none twice or out of order.
#include "link/LineProperty.h"

#include <gtest/gtest.h>

TEST(LineProperty, NothingHandedOutThatTheLeDidNotSend)
{
    for (linerig::Delivery d : linerig::Deliveries) {
        int taken = 0, sent = 0;
        for (uint32_t seed = 1; seed <= 48; ++seed) {
            SCOPED_TRACE(testing::Message() << linerig::name(d) << " seed " << seed);
            const lineprop::Result r = lineprop::runOne(seed, 60, d);
            EXPECT_EQ(r.notSent, 0);
            EXPECT_EQ(r.outOfOrder, 0);
            taken += r.taken;
            sent += r.sent;
        }
        // Lines that tell their frames apart are answered: not a bound on
        // any one line, a guard against a line object that hands out nothing.
        EXPECT_GT(taken, sent / 3) << linerig::name(d);
    }
}

// Lines that once handed out frames never sent, played longer: a USB
// adapter's latency-timer pauses framing blocks a field off (zero padding,
// 12 to 21 ms gaps), a field sent twice then one lost on a line with long
// gaps.
TEST(LineProperty, LinesThatOnceHandedOutFramesNeverSent)
{
    struct Case {
        linerig::Delivery delivery;
        uint32_t seed;
        int frames;
    };
    const Case cases[] = {{linerig::Delivery::UsbLatency, 52, 100}, {linerig::Delivery::UsbLatency, 90, 100},
                          {linerig::Delivery::UsbLatency, 18, 100}, {linerig::Delivery::UsbLatency, 42, 100},
                          {linerig::Delivery::Pieces, 24, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << linerig::name(c.delivery) << " seed " << c.seed);
        const lineprop::Result r = lineprop::runOne(c.seed, c.frames, c.delivery);
        EXPECT_EQ(r.notSent, 0);
        EXPECT_EQ(r.outOfOrder, 0);
        EXPECT_GT(r.taken, 0);
    }
}
