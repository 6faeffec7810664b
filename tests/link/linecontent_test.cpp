// The content layer on its own: what a block of the characters kept reads
// as, and what it learns of the line's frames from those handed out.
#include "link/LineContent.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A marked status frame numbered `n` (field 21), each field's digits
// right- or left-aligned in its five characters, field `held` at 123 too.
QByteArray frameText(int n, bool right, int held = -1)
{
    QByteArray text;
    for (int i = 0; i < 32; ++i) {
        const int v = i == 30 || i == held ? SynchroMarker : i == 21 ? n : i == 3 ? 1 : 0;
        const QByteArray digits = QByteArray::number(v);
        text += right ? digits.rightJustified(StampFieldWidth) : digits.leftJustified(StampFieldWidth);
    }
    return text;
}

TEST(LineContent, ThePaddingTheLinesFramesKeepIsHeldAgainstABlock)
{
    // Before the line's padding is learnt a frame padded either way reads;
    // after two frames handed out with their digits to the right, one with
    // its digits to the left is no frame of this line.
    LineContent line;
    line.append(frameText(1, true) + frameText(2, true) + frameText(3, false));
    EXPECT_TRUE(line.markedInRangeAt(320));
    line.learn(0, *line.frameAt(0));
    EXPECT_TRUE(line.markedInRangeAt(320));
    line.learn(160, *line.frameAt(160));
    EXPECT_FALSE(line.frameAt(320).has_value());
    EXPECT_FALSE(line.markedInRangeAt(320));
    EXPECT_TRUE(line.markedInRangeAt(0));
}

TEST(LineContent, TheSameFrameReadACharacterOffIsTheWorsePaddedReading)
{
    // Read a character late, a right-aligned frame still parses (a blank
    // after each field's digits), but the reading a character earlier is
    // padded better: that one is the frame.
    LineContent line;
    line.append(frameText(7, true) + " ");
    ASSERT_TRUE(line.markedInRangeAt(1));
    EXPECT_EQ(line.paddingRank(0), 2);
    EXPECT_EQ(line.paddingRank(1), 0);
    EXPECT_TRUE(line.betterPaddedNear(1));
    EXPECT_FALSE(line.betterPaddedNear(0));
    EXPECT_EQ(line.paddingRank(2), -1);   // not whole
}

TEST(LineContent, TheFieldsTheLineHoldsAt123AreCountedFrameByFrame)
{
    LineContent line;
    for (int n = 0; n < 6; ++n) line.append(frameText(n, true, 12));
    line.append(frameText(6, true));
    for (int n = 0; n < 6; ++n) {
        line.learn(n * 160, *line.frameAt(n * 160));
        EXPECT_EQ(line.held123(12), std::min(n + 1, content::Held123Learnt));
        EXPECT_EQ(line.held123(13), 0);
    }
    line.learn(6 * 160, *line.frameAt(6 * 160));
    EXPECT_EQ(line.held123(12), 0);
    EXPECT_EQ(line.held123(30), content::Held123Learnt);
    // What is no longer needed goes; positions stay the line's.
    line.dropBefore(320);
    EXPECT_EQ(line.begin(), 320);
    EXPECT_FALSE(line.whole(160));
    EXPECT_TRUE(line.markedInRangeAt(320));
}

} // namespace
