#pragma once
// Checks of a line's intake against what le-sim --number --trace says the
// LE sent, for the end-to-end tests and the intake soak:
//  - every answer to LE n echoes (fields 20 to 22) the number of a whole
//    marked frame LE n put on the line before the answer, in order, and
//    that frame's other fields 0-30 but those the PC writes its requests
//    into (answers to a marked frame sent without its last field are counted
//    apart);
//  - every frame reception applies to LE n (its byte copy of the frame) is
//    one LE n sent (its number and check byte hold), watched after each
//    event of the port;
//  - the whole marked frames that got no answer, and the history's lines.

#include "client/LeSimProcess.h"
#include "client/RealProgram.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace lesim {

struct AnswerCheck {
    int answers = 0;
    int notSent = 0;        // answers not built from one marked frame sent whole before them, in order
    // Answers, in order, to a marked frame sent without its last field: the
    // line holds such a frame at its tick with nothing yet to show its end,
    // and its answer is built from its own fields 0-30 (it is never applied).
    int toCut = 0;
    QString firstNotSent;   // what was wrong with the first of them
    int marked = 0;         // whole marked frames put on the line (see checkAnswers)
    int unanswered = 0;     // of them, never answered
    std::vector<qint64> unansweredUs;   // when each of those went on the line
    int firstAnsweredSeq = -1;
    qint64 firstAnswerUs = -1;
};

// LE `le`'s trace checked. Frames are counted (marked, unanswered) from
// `fromUs` on, but not those put on the line in the last `settleUs` before
// its last event.
AnswerCheck checkAnswers(const std::vector<LeSimProcess::Event>& events, int le, qint64 settleUs = 500000,
                         qint64 fromUs = 0);

// The answers LE `le` took for frames put on the line from `fromUs` on, as
// (frame's time, answer's time) in microseconds.
std::vector<std::pair<qint64, qint64>> answeredFrom(const std::vector<LeSimProcess::Event>& events, qint64 fromUs);

// Watches what reception applies to each LE's I/O row, after each event of
// its port, while it lives.
class AppliedWatch {
public:
    AppliedWatch(RealProgram& rig, int count);
    ~AppliedWatch();
    AppliedWatch(const AppliedWatch&) = delete;
    AppliedWatch& operator=(const AppliedWatch&) = delete;

    long applied(int le) const { return applied_[size_t(le - 1)]; }
    long notSent(int le) const { return notSent_[size_t(le - 1)]; }
    // The first row LE `le` applied that it never sent, as text.
    QString firstNotSent(int le) const { return first_[size_t(le - 1)]; }
    // When LE `le`'s port handed over the characters of each receive event
    // (CLOCK_MONOTONIC microseconds, in order): the moments the program's
    // thread saw a block whole.
    const std::vector<qint64>& handOvers(int le) const { return handOvers_[size_t(le - 1)]; }

private:
    void look(int index);

    RealProgram& rig_;
    int count_;
    std::array<std::function<void()>, 8> comm_, quiet_;
    std::array<std::array<int32_t, 32>, 8> row_{};
    std::array<long, 8> applied_{}, notSent_{};
    std::array<QString, 8> first_;
    std::array<std::vector<qint64>, 8> handOvers_;
};

// How many lines of the history hold `text` for LE `le` ("LE3  Frame out of
// step ").
int historyLines(RealProgram& rig, int le, const QString& text);
QByteArray historyText(RealProgram& rig);

} // namespace lesim
