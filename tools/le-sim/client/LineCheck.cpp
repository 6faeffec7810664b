#include "client/LineCheck.h"

#include "client/Wait.h"
#include "link/CommandFrame.h"
#include "link/LinkState.h"
#include "model/Frames.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"
#include "shell/State.h"

#include <QFile>
#include <QStringList>

#include <map>

namespace lesim {

namespace {

int echoedSeq(const QByteArray& c) { return uint8_t(c[le::numbered::SeqHigh]) * 256 + uint8_t(c[le::numbered::SeqLow]); }

// The first of positions 0-30 where answer `c` does not echo `fields` (a
// frame's 32 fields, one byte each), or -1. The positions the PC writes its
// requests into are not the LE's echo (the bank, the start/stop request,
// the set-point, the relays, the sub-command, the motor speed); field 31 is
// never echoed. An answer built from a block that holds pieces of two
// frames carries the number of one of them, but not all of its fields.
int firstNotEchoed(const QByteArray& c, const QByteArray& fields)
{
    if (fields.size() != le::kFieldCount || c.size() < le::kFieldCount) return -1;
    for (int k = 0; k < le::kFieldCount - 1; ++k) {
        using namespace orv::cmdpos;
        if (k == Bank || k == StartStop || k == Power || k == RelayQTH || k == RelayAlarm || k == SubCommand || k == Vmot)
            continue;
        if (c[k] != fields[k]) return k;
    }
    return -1;
}

} // namespace

AnswerCheck checkAnswers(const std::vector<LeSimProcess::Event>& events, int le, qint64 settleUs, qint64 fromUs)
{
    AnswerCheck out;
    std::map<int, qint64> sent;      // whole marked frames: number -> time on the line
    std::map<int, bool> answered;
    std::map<int, qint64> cut;       // marked frames sent without their last field
    std::map<int, QByteArray> fields;   // a numbered frame's fields, by number (the newest)
    int lastSeq = -1;
    const qint64 endUs = events.empty() ? 0 : events.back().us;
    for (const LeSimProcess::Event& e : events) {
        if (e.seq >= 0 && !e.fields.isEmpty()) fields[e.seq] = e.fields;
        if (e.kind == LeSimProcess::Event::Marked && e.seq >= 0) {
            sent[e.seq] = e.us;
            answered.emplace(e.seq, false);
            continue;
        }
        if (e.cut && e.seq >= 0) cut[e.seq] = e.us;
        if (e.kind != LeSimProcess::Event::Command) continue;
        ++out.answers;
        const int seq = echoedSeq(e.command);
        // Where le-sim traced the frame's fields, an answer that carries its
        // number echoes all of them, or it was built from something else.
        const auto known = fields.find(seq);
        const int notEchoed = known == fields.end() ? -1 : firstNotEchoed(e.command, known->second);
        const auto notEchoedText = [&] {
            return QStringLiteral("answer %1 echoes frame %2's number but not its field %3 (%4, the frame's %5)")
                .arg(out.answers).arg(seq).arg(notEchoed).arg(uint8_t(e.command[notEchoed]))
                .arg(uint8_t(known->second[notEchoed]));
        };
        QString wrong;
        if (uint8_t(e.command[le::numbered::Le]) == le && !sent.count(seq) && cut.count(seq) && seq > lastSeq) {
            if (notEchoed < 0) {
                ++out.toCut;
                lastSeq = seq;
                continue;
            }
            wrong = notEchoedText();
        } else if (uint8_t(e.command[le::numbered::Le]) != le)
            wrong = QStringLiteral("answer %1 echoes LE %2").arg(out.answers).arg(uint8_t(e.command[le::numbered::Le]));
        else if (!sent.count(seq))
            wrong = QStringLiteral("answer %1 echoes frame %2, never sent whole and marked before it").arg(out.answers).arg(seq);
        else if (seq <= lastSeq)
            wrong = QStringLiteral("answer %1 echoes frame %2 after frame %3").arg(out.answers).arg(seq).arg(lastSeq);
        else if (notEchoed >= 0)
            wrong = notEchoedText();
        if (!wrong.isEmpty()) {
            if (out.notSent++ == 0) out.firstNotSent = wrong;
            continue;
        }
        lastSeq = seq;
        answered[seq] = true;
        if (out.firstAnswerUs < 0) {
            out.firstAnswerUs = e.us;
            out.firstAnsweredSeq = seq;
        }
    }
    for (const auto& [seq, us] : sent) {
        if (us < fromUs || us > endUs - settleUs) continue;
        ++out.marked;
        if (answered[seq]) continue;
        ++out.unanswered;
        out.unansweredUs.push_back(us);
    }
    return out;
}

std::vector<std::pair<qint64, qint64>> answeredFrom(const std::vector<LeSimProcess::Event>& events, qint64 fromUs)
{
    std::map<int, qint64> sent;
    std::vector<std::pair<qint64, qint64>> out;
    for (const LeSimProcess::Event& e : events) {
        if (e.kind == LeSimProcess::Event::Marked && e.seq >= 0) sent[e.seq] = e.us;
        if (e.kind != LeSimProcess::Event::Command) continue;
        const auto it = sent.find(echoedSeq(e.command));
        if (it != sent.end() && it->second >= fromUs) out.emplace_back(it->second, e.us);
    }
    return out;
}

AppliedWatch::AppliedWatch(RealProgram& rig, int count) : rig_(rig), count_(count)
{
    for (int i = 0; i < count_; ++i) {
        plat::CommPort& port = logPorts(rig_.log()).MSComm(i);
        comm_[size_t(i)] = port.onComm;
        quiet_[size_t(i)] = port.onQuiet;
        port.onComm = [this, i] {
            const plat::CommPort& port = logPorts(rig_.log()).MSComm(i);
            // The port's stamp is the program's clock; le-sim's the system's.
            if (port.commEvent() == plat::CommEvents::Receive)
                handOvers_[size_t(i)].push_back(port.handOverUs() + (monotonicUs() - rig_.time.nowUs()));
            if (comm_[size_t(i)]) comm_[size_t(i)]();
            look(i);
        };
        port.onQuiet = [this, i] {
            if (quiet_[size_t(i)]) quiet_[size_t(i)]();
            look(i);
        };
    }
}

AppliedWatch::~AppliedWatch()
{
    for (int i = 0; i < count_; ++i) {
        plat::CommPort& port = logPorts(rig_.log()).MSComm(i);
        port.onComm = comm_[size_t(i)];
        port.onQuiet = quiet_[size_t(i)];
    }
}

void AppliedWatch::look(int i)
{
    // Reception's byte copy of the frame it applied (the transmit routine
    // writes its requests into the LE's I/O row, never into this copy).
    const QByteArray& io = rig_.prog().s.link->IOStampToPC[size_t(i)];
    if (io.size() < le::kFieldCount) return;
    std::array<int32_t, 32> row{};
    for (int k = 0; k < le::kFieldCount; ++k) row[size_t(k)] = uint8_t(io[k]);
    if (row == row_[size_t(i)]) return;
    row_[size_t(i)] = row;
    ++applied_[size_t(i)];
    le::Fields f{};
    for (int k = 0; k < le::kFieldCount; ++k) f[size_t(k)] = row[size_t(k)];
    const std::optional<le::FrameNumber> n = le::frameNumber(le::composeFrame(f));
    if (n && n->le == i + 1) return;
    if (notSent_[size_t(i)]++ == 0) {
        QStringList fields;
        for (int v : row) fields << QString::number(v);
        first_[size_t(i)] = QStringLiteral("LE%1 applied a row it never sent: %2").arg(i + 1).arg(fields.join(' '));
    }
}

QByteArray historyText(RealProgram& rig)
{
    QFile f(rig.drive.hostPath(rig.prog().s.common->BaseFolder + QStringLiteral("\\Histo.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int historyLines(RealProgram& rig, int le, const QString& text)
{
    return int(historyText(rig).count((QStringLiteral("LE%1").arg(le) + text).toLatin1()));
}

} // namespace lesim
