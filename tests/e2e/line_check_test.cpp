// The check the line tests and the intake soak judge the program's answers
// by: an answer is from a frame the LE sent only where it echoes that
// frame's number and its fields, whatever the PC writes in its own places.
#include "client/LineCheck.h"
#include "link/CommandFrame.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

namespace {

using TraceEvent = lesim::LeSimProcess::Event;
constexpr int CheckedLe = 3;

// Frame `seq` of a numbered line: its fields differ from frame to frame.
le::Fields checkedFrame(int seq)
{
    le::Fields f{};
    for (int k = 0; k < le::kFieldCount; ++k) f[size_t(k)] = (k * 3 + seq * 5) % 100;
    f[30] = 123;
    return *le::stampFields(le::numberFrame(le::composeFrame(f), CheckedLe, seq));
}

QByteArray fieldBytes(const le::Fields& f)
{
    QByteArray b;
    for (int v : f) b += char(uint8_t(v));
    return b;
}

// An answer built from `row`, with the PC's requests in its own places.
QByteArray answerTo(le::Fields row)
{
    row[orv::cmdpos::StartStop] = 2;
    row[orv::cmdpos::RelayQTH] = 1;
    row[orv::cmdpos::Vmot] = 77;
    row[orv::cmdpos::EnableCooling] = 0;
    return le::composeCommand(row);
}

} // namespace

TEST(LineCheckTest, AnAnswerIsFromAFrameOnlyWhereItEchoesThatFramesFields)
{
    const le::Fields seven = checkedFrame(7), eight = checkedFrame(8), nine = checkedFrame(9);
    // A block read six fields early: frame 7's fields 6-18 then frame 8's
    // own, its number among them.
    le::Fields spliced = eight;
    for (int k = 0; k <= 12; ++k) spliced[size_t(k)] = seven[size_t(k + 6)];
    const struct {
        const char* name;
        QByteArray answer;
        bool cut;          // frame 8 went on the line without its last field
        int notSent, toCut;
        int unanswered;    // of the whole marked frames: 7, and 8 unless its answer holds
    } cases[] = {
        {"the frame's echo", answerTo(eight), false, 0, 0, 1},
        {"the frame's number beside another frame's fields", answerTo(spliced), false, 1, 0, 2},
        {"a frame sent without its last field, its echo", answerTo(eight), true, 0, 1, 1},
        {"a frame sent without its last field, its number beside other fields", answerTo(spliced), true, 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TraceEvent> events{
            {TraceEvent::Marked, {}, 1000, 7, false, fieldBytes(seven)},
            {c.cut ? TraceEvent::Unmarked : TraceEvent::Marked, {}, 2000, 8, c.cut, fieldBytes(eight)},
            {TraceEvent::Command, c.answer, 3000},
            {TraceEvent::Marked, {}, 4000, 9, false, fieldBytes(nine)},
            {TraceEvent::Command, answerTo(nine), 5000},
        };
        const lesim::AnswerCheck a = lesim::checkAnswers(events, CheckedLe, 0);
        EXPECT_EQ(a.answers, 2);
        EXPECT_EQ(a.notSent, c.notSent) << a.firstNotSent.toStdString();
        EXPECT_EQ(a.toCut, c.toCut);
        if (c.notSent > 0) {
            EXPECT_TRUE(a.firstNotSent.contains(QStringLiteral("echoes frame 8's number but not its field")))
                << a.firstNotSent.toStdString();
        }
        // Frame 9's answer is judged on its own, whatever came before it.
        EXPECT_EQ(a.unanswered, c.unanswered);
    }
}
