#pragma once
// The command frames an LE of tools/le-sim took, matched in order to the
// frames it sent, without looking at the time: each answer goes to the
// oldest marked frame not answered yet. On a busy machine an answer may come
// after the LE's next frame; it still answers its own frame. The program
// answers each marked frame once and an unmarked one never: so no answer
// comes with no marked frame waiting, and whenever the program has caught up
// every marked frame so far has its answer.

#include "client/LeSimProcess.h"

#include <QByteArray>
#include <vector>

namespace e2e {

struct AnswerMatch {
    int marked = 0;
    int unmarked = 0;
    int unasked = 0;   // answers that came with no marked frame waiting
    int waiting = 0;   // marked frames not answered yet
    std::vector<QByteArray> answers;
};

inline AnswerMatch matchAnswers(const std::vector<lesim::LeSimProcess::Event>& events)
{
    AnswerMatch m;
    for (const lesim::LeSimProcess::Event& e : events) {
        switch (e.kind) {
        case lesim::LeSimProcess::Event::Marked:
            ++m.marked;
            ++m.waiting;
            break;
        case lesim::LeSimProcess::Event::Unmarked:
            ++m.unmarked;
            break;
        case lesim::LeSimProcess::Event::Command:
            m.answers.push_back(e.command);
            if (m.waiting > 0) --m.waiting;
            else ++m.unasked;
            break;
        }
    }
    return m;
}

} // namespace e2e
