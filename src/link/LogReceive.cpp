#include "link/LinkState.h"
#include "link/LogLink.h"
#include "link/LogReceive.h"
#include "platform/CommPort.h"
#include "platform/SerialBackend.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"
#include "shell/LogTimers.h"
#include "shell/Program.h"

#include <functional>

namespace orv {

namespace {

constexpr int IOStampToPCColumns = 35;
// A bad frame this few good frames after another one means the line keeps
// garbling frames; this many good frames running after the last bad one
// mean it is clean again (a minute of an LE that sends every 250 ms).
constexpr int GarbleWindow = 60;
constexpr int CleanFramesToTell = 240;

// What the line did that the user is told of, in the history: a slip once
// per slip, two boundaries that fit as well as each other once per search,
// and a line that keeps garbling frames once when it starts and once when it
// has been clean for a while (a single bad frame is not told).
void tellLine(Log& L, LinkState& link, const LeInstance& in, const FrameReader::Taken& t)
{
    const int le = in.le;
    if (t.lostStep) L.WriteHisto(in.name() + QStringLiteral("  Frame out of step "));
    if (t.uncertain) L.WriteHisto(in.name() + QStringLiteral("  Frame boundary uncertain "));
    if (t.badFrame) {
        if (!link.Garbling[le] && link.BadFrameSeen[le] && link.GoodSinceBad[le] < GarbleWindow) {
            L.WriteHisto(in.name() + QStringLiteral("  Bad frames on the line "));
            link.Garbling[le] = true;
        }
        link.BadFrameSeen[le] = true;
        link.GoodSinceBad[le] = 0;
    } else if (t.answerable == true && link.BadFrameSeen[le]) {
        ++link.GoodSinceBad[le];
        if (link.Garbling[le] && link.GoodSinceBad[le] >= CleanFramesToTell) {
            L.WriteHisto(in.name() + QStringLiteral("  Frames clean again "));
            link.Garbling[le] = false;
        }
    }
}

// The frames the reader handed out reach the LE's row whole or not at all:
// a bad frame leaves the LE's row, its byte copy and its bank as the last
// good frame set them. Only frames the LE sent, from a boundary the line
// showed, reach the row; an LE whose newest block was anything else is not
// answered.
// A marked frame not answered yet is answered before the next frame takes
// its row (`answerLast`): where a frame's end shows only once the next frame
// is whole or the line falls silent after it, both can come within one tick.
// So is one before a block that is no frame to answer clears the marker,
// when its tick has not come: a frame applied by this very event (its tick
// is armed after it, whatever the timer did since the last answer), or one
// applied earlier while the reply's timer still runs.
void applyTaken(Log& L, Program& p, const LeInstance& in, const FrameReader::Taken& parsed,
                const std::function<void()>& answerLast)
{
    State& s = p.s;
    const int le = in.le;
    const auto answerPending = [&](bool appliedNow) {
        if (s.status->SynchroRS232[le] == SynchroMarker && !s.link->Answered[le] &&
            (appliedNow || (logTimers(L).*in.txTimer).enabled()))
            answerLast();
    };
    tellLine(L, *s.link, in, parsed);
    for (size_t n = 0; n < parsed.frames.size(); ++n) {
        const StampFrame& f = parsed.frames[n];
        answerPending(n > 0);
        QByteArray& bytes = s.link->IOStampToPC[le];
        if (bytes.size() < IOStampToPCColumns) bytes.resize(IOStampToPCColumns, '\0');
        for (int i = 0; i < FieldCount; ++i) {
            s.status->FadecIO[le][i] = f[i];
            bytes[i] = char(f[i]);
        }
        // Before the kind: a read-back clears the marker unless its
        // parameter 30 happens to be 123, so it is not answered.
        s.status->SynchroRS232[le] = f.marker ? SynchroMarker : 0;
        s.link->Answered[le] = false;
        s.link->RxBank[le] = f[fld::Bank];
        if (f.kind == FrameKind::ParamReadBack) {
            rx::readBack(L, in, f);
            s.link->RxBank[le] = 0;
        } else {
            rx::statusPath(L, in, f);
        }
        // A frame answered while the line held it has had its one answer;
        // its row takes the PC's positions of that answer.
        if (int(n) == parsed.answeredHeld) {
            s.link->Answered[le] = true;
            const std::array<int32_t, 32>& sent = s.link->HeldAnswerRow[le];
            for (int i = 0; i < FieldCount; ++i)
                if (sent[size_t(i)] != f[i]) s.status->FadecIO[le][i] = sent[size_t(i)];
        }
    }
    if (parsed.answerable == false) {
        // The newest block is no frame to answer, but a marked frame before
        // it whose tick has not come yet still is.
        answerPending(!parsed.frames.empty());
        s.status->SynchroRS232[le] = 0;
    }
}

} // namespace

void LogLink::MSComm_OnComm(int le)
{
    const LeInstance& in = leInstance(le);
    plat::CommPort& port = logPorts(L).*in.port;

    // Only received characters are read; every other line event is
    // ignored. None arms a reply.
    if (port.commEvent() != plat::CommEvents::Receive || !port.portOpen()) return;

    readPort(le);
}

void LogLink::readPort(int le)
{
    const LeInstance& in = leInstance(le);
    plat::CommPort& port = logPorts(L).*in.port;
    const FrameReader::Taken taken = p.s.link->Intake[le].received(port);
    applyTaken(L, p, in, taken, [this, le] { AnswerLastFrame(le); });

    // Every event that read the port arms the reply, whole frame or not. The
    // 30 ms count from the moment the line handed the characters over, so
    // the time the event loop took to come round to it is not added.
    (logTimers(L).*in.txTimer).enableFrom(port.handOverUs());
}

void LogLink::MSComm_OnQuiet(int le)
{
    const LeInstance& in = leInstance(le);
    plat::CommPort& port = logPorts(L).*in.port;
    if (!port.portOpen()) return;
    // Characters the port holds below its threshold came before the
    // silence: once it has lasted longer than a late hand-over they are
    // read, so that the silence is weighed after them (a frame longer or
    // shorter than the line's shows so, even when the port closes before
    // the next frame).
    if (port.seenWaiting() > 0) {
        if (!p.s.link->Intake[le].heldCharactersDue(port)) return;
        readPort(le);
    }

    const FrameReader::Taken taken = p.s.link->Intake[le].quiet(port);
    const bool toApply = !taken.frames.empty() || taken.lostStep || taken.uncertain || taken.badFrame;
    if (toApply) applyTaken(L, p, in, taken, [this, le] { AnswerLastFrame(le); });
    // A block whose end only the silence showed arms the reply as a receive
    // event does: a marked frame is answered at the reply's tick (the next
    // one, when it has gone meanwhile), anything else is looked at again
    // every tick until a marked frame comes. So does a block the silence
    // left held for a silence inside it, which may be answered at the tick
    // meanwhile.
    plat::FormTimer& reply = logTimers(L).*in.txTimer;
    if (!reply.enabled() && ((toApply && taken.answerable.has_value()) || p.s.link->Intake[le].answerableHeld(port)))
        reply.setEnabled(true);
}

} // namespace orv
