/*
 * Runs le-sim as a QProcess and turns its trace text into state: read() parses whatever complete
 * lines have arrived into the ready flag, the LE-to-device map and per-LE event lists, and
 * ready(), events() and commands() each call it before answering. Requests go to le-sim's stdin,
 * and stderr is kept apart and accumulated on demand.
 */
#include "client/LeSimProcess.h"

namespace lesim {

LeSimProcess::LeSimProcess(const QStringList& args, const QString& traceFile)
{
    proc_.setProgram(QStringLiteral(LE_SIM_EXECUTABLE));
    proc_.setArguments(args + QStringList{QStringLiteral("--trace")});
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    if (!traceFile.isEmpty()) {
        // With a trace file, stdout goes to that file rather than the pipe, so read() takes its
        // file branch.
        proc_.setStandardOutputFile(traceFile, QIODevice::Truncate);
        // Created now, so that it can be opened before le-sim writes.
        QFile(traceFile).open(QIODevice::WriteOnly | QIODevice::Truncate);
        traceFile_.setFileName(traceFile);
        // Opened before le-sim starts; each readAll then returns only what was appended since the
        // previous read.
        traceFile_.open(QIODevice::ReadOnly);
    }
    proc_.start();
}

LeSimProcess::~LeSimProcess()
{
    proc_.terminate();
    // terminate sends SIGTERM; if le-sim has not exited within 5 seconds it is killed.
    if (!proc_.waitForFinished(5000))
        proc_.kill();
}

bool LeSimProcess::ready(int timeoutMs)
{
    return waitUntil(
        [this] {
            read();
            return ready_;
        },
        timeoutMs);
}

QString LeSimProcess::device(int le) const { return devices_.value(le); }

const std::vector<LeSimProcess::Event>& LeSimProcess::events(int le)
{
    read();
    return events_[le];
}

std::vector<QByteArray> LeSimProcess::commands(int le)
{
    std::vector<QByteArray> out;
    for (const Event& e : events(le))
        if (e.kind == Event::Command)
            out.push_back(e.command);
    return out;
}

QString LeSimProcess::stderrLog()
{
    stderr_ += QString::fromLatin1(proc_.readAllStandardError());
    return stderr_;
}

bool LeSimProcess::request(int le, const QString& what)
{
    const QByteArray line = QStringLiteral("%1 %2\n").arg(le).arg(what).toLatin1();
    // True only when the whole line, e.g. "3 lose 2\n", was queued and written within kGuardMs.
    return proc_.write(line) == line.size() && proc_.waitForBytesWritten(kGuardMs);
}

void LeSimProcess::read()
{
    QList<QByteArray> lines;
    if (traceFile_.isOpen()) {
        partLine_ += traceFile_.readAll();
        // Only complete lines are parsed: from "ready\nORV" the "ready" line is taken and "ORV"
        // stays in partLine_ for the next call.
        const qsizetype end = partLine_.lastIndexOf('\n');
        if (end < 0) return;
        lines = partLine_.left(end).split('\n');
        partLine_.remove(0, end + 1);
    } else {
        while (proc_.canReadLine()) lines.push_back(proc_.readLine());
    }
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line == QLatin1String("ready")) {
            ready_ = true;
        } else if (line.startsWith(QLatin1String("ORVANE_COM"))) {
            const qsizetype eq = line.indexOf('=');
            // The key is the text between the 10-character prefix and '=', the device the text
            // after it: "ORVANE_COM3=x" sets device 3 to "x".
            devices_[line.mid(10, eq - 10).toInt()] = line.mid(eq + 1);
        } else {
            // "<us> LE<n> frame marked|unmarked|cut [number fields]" or "<us> LE<n> command <hex>"
            const QStringList parts = line.split(' ');
            // Lines of any other shape are dropped.
            if (parts.size() < 4 || parts.size() > 6 || !parts[1].startsWith(QLatin1String("LE")))
                continue;
            Event e{Event::Command, {}, parts[0].toLongLong()};
            if (parts[2] == QLatin1String("command")) {
                e.command = QByteArray::fromHex(parts[3].toLatin1());
            } else {
                // A "cut" frame is not "marked", so it becomes Unmarked with `cut` set.
                e.kind = parts[3] == QLatin1String("marked") ? Event::Marked : Event::Unmarked;
                e.cut = parts[3] == QLatin1String("cut");
                if (parts.size() >= 5) e.seq = parts[4].toInt();
                if (parts.size() == 6) e.fields = QByteArray::fromHex(parts[5].toLatin1());
            }
            // "LE2" gives key 2, so events_ is keyed by the 1-based LE number.
            events_[parts[1].mid(2).toInt()].push_back(std::move(e));
        }
    }
}

} // namespace lesim
