#pragma once
// What the end-to-end line tests read off le-sim's trace and the program:
// the frame numbers LE n's answers echo (le-sim --number), and the history.

#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "shell/Log.h"
#include "shell/State.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace linepty {

// The frame number each answer of LE `le` echoes (fields 20 and 21), in order.
inline std::vector<int> echoed(lesim::LeSimProcess& sim, int le)
{
    std::vector<int> out;
    for (const QByteArray& c : sim.commands(le)) out.push_back(uint8_t(c[20]) * 256 + uint8_t(c[21]));
    return out;
}

// Every answer echoes LE `le`'s own number in field 22: a frame read at a
// wrong place carries another field there.
inline bool ownFrames(lesim::LeSimProcess& sim, int le)
{
    for (const QByteArray& c : sim.commands(le))
        if (uint8_t(c[22]) != le) return false;
    return true;
}

inline bool increasing(const std::vector<int>& v, size_t from)
{
    for (size_t i = from + 1; i < v.size(); ++i)
        if (v[i] <= v[i - 1]) return false;
    return true;
}

inline QByteArray history(lesim::RealProgram& rig)
{
    QFile f(rig.drive.hostPath(rig.prog().s.common->BaseFolder + QStringLiteral("\\Histo.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void expectNoCommunicationLost(lesim::RealProgram& rig)
{
    orv::Log& log = rig.log();
    for (int i = 0; i < log.List4.listCount(); ++i)
        EXPECT_FALSE(log.List4.list(i).contains("No communication")) << log.List4.list(i).toStdString();
    EXPECT_FALSE(history(rig).contains("No communication"));
}

} // namespace linepty
