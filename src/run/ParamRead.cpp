// The parameter read that precedes a start (ParamRead::LectParamStampLE): ask
// an idle LE for its parameter table, and once the transfer notice that follows its
// read-back has closed, list the table in the settings reader, keep the
// values the run needs, then request the start and record it.
//
// Each read request belongs to its LE (ReadParamRequest): nothing else, the
// selection included, redirects it. The transfer notice and the working copy
// that a read-back fills are one for all LEs, so reads run one at a time:
// the object's queue holds them in the order they were asked
// for, and only its first is on the line. A waiting read is judged when its
// turn comes, not when it was asked for: each caller's stillWanted is looked
// at again (a caller no longer wanting it is withdrawn), then the gate; a
// read nobody wants any more is dropped. Then its request is made, with the
// start request of a caller that sends it beside the read, and it ends at
// the first of:
// - the close of a transfer notice that opened after this LE's own read-back
//   (the notice's entries ParamNoticeOpened and ParamNoticeClosed): the LE is
//   listed and started; a notice that opened before it (another LE's, a
//   write's) completes nothing, so the next read goes on the line the
//   notice's 2.2 s after the read-back at the earliest;
// - before the LE has read back, its port closing, its link lost, or no
//   read-back within ParamReadTimeoutMs of the request: the read fails,
//   starts nothing and says so in red. Once the read-back has come, the
//   transfer notice runs out whatever the port does, and the start request
//   goes out when the port is open again; a notice held up (a box opened
//   under it) completes the read ParamReadTimeoutMs after the read-back;
// - a stop, a new run mode or a stop-all withdrawing it: nothing is started;
//   an LE that took the start request sent beside it is recorded as started.
//   A read-back that still comes for a request sent before the withdrawal
//   answers nobody: it completes nothing and opens no notice.
// Then the next read goes on the line at once, and only then are the callers
// of the read that ended told: what they do next (a box of their own, a
// read of their own) finds the queue moved on and the time limit armed for
// the read now on the line, not left over from the one that ended.
//
// The read is told what happens rather than looking: the link reports the
// LE's read-back and a port or link change (ReadBackStored, LinkChanged),
// the transfer notice its close (ParamNoticeClosed), each straight to this
// object through ParamReadService and looked at from the event loop, and
// ParamReadTimer fires at the one time limit of the read on the line. Nobody
// waits: every caller queues its read with what to do at its end, so one
// LE's read never holds a command or the tick that schedules the others.
//
// Every stop of an LE by the user or an alarm comes through StopLE, which
// counts it (RunState::StopCount): a start sequence under way (START LE,
// the start-all sequencer) leaves out an LE stopped since it began.
#include "link/CommandFrame.h"
#include "link/StampFrame.h"
#include "run/LogRun.h"
#include "run/ParamRead.h"
#include "run/ParamReadList.h"
#include "run/RunInstances.h"
#include "run/RunState.h"
#include "shell/LinkRequest.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/ParametersShared.h"
#include "shell/Program.h"
#include "shell/RunShared.h"
#include "shell/State.h"
#include "traces/TraceInstances.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

// The LE can be asked for its table before a start: port open, marker,
// idle. A window's own read only needs the open port.
bool readable(Log& log, const State& s, int le, bool forStart = true)
{
    if (!forStart) return log.MSComm(le).portOpen();
    return log.MSComm(le).portOpen() && s.status->SynchroRS232[le] == SynchroMarker && s.status->PhaseLP[le] == 0;
}

bool forStart(const QueuedRead& read)
{
    return std::any_of(read.callers.begin(), read.callers.end(), [](const ReadCaller& c) { return c.wish.forStart; });
}

bool startBeside(const std::vector<ReadCaller>& callers)
{
    return std::any_of(callers.begin(), callers.end(), [](const ReadCaller& c) { return c.wish.forStart && c.wish.startWithRead; });
}

// The read request of LE index le, if it has not gone out yet, is not sent
// any more.
void dropReadRequest(State& s, int le)
{
    s.request->ReadParamRequest[le] = 0;
}

// Tells each caller how its read ended; false when that ended the window.
bool tellCallers(Log& log, std::vector<ReadCaller>& callers, ReadEnd end)
{
    const auto alive = log.aliveToken();
    for (ReadCaller& c : callers) {
        if (c.then) c.then(end);
        if (!*alive) return false;
    }
    return true;
}

} // namespace

ParamRead::ParamRead(Log& log, Program& prog) : L(log), p(prog)
{
    L.ParamReadTimer.onTimer = [this] { step(); };
    p.ParamReads = this;
}

ParamRead::~ParamRead()
{
    if (p.ParamReads == this) p.ParamReads = nullptr;
    L.ParamReadTimer.setEnabled(false);
}

void ParamRead::LectParamStampLE(int le, std::function<void(ReadEnd)> then, ReadWish wish)
{
    if (le < 0 || le >= LeCount || !readable(L, p.s, le, wish.forStart)) {
        if (then) then(ReadEnd::Refused);
        return;
    }
    auto queued = std::find_if(queue_.begin(), queue_.end(), [le](const QueuedRead& q) { return q.le == le; });
    // A second start of an LE whose read is queued or under way joins it; a
    // start request it asks for beside a read already on the line goes out
    // at once, as that read's own request has.
    if (queued == queue_.end()) queued = queue_.insert(queue_.end(), QueuedRead{le, {}});
    if (queued->onLine && wish.forStart && wish.startWithRead) p.s.request->StartStopPC[le] = 1;
    queued->callers.push_back({std::move(wish), std::move(then)});
    step();
}

bool ParamRead::ParamReadQueued(int le) const
{
    return std::any_of(queue_.begin(), queue_.end(), [le](const QueuedRead& q) { return q.le == le && forStart(q); });
}

void ParamRead::step()
{
    std::vector<EndedRead> ended;
    settle(ended);
    tell(ended);
}

void ParamRead::settle(std::vector<EndedRead>& ended)
{
    State& s = p.s;
    while (!queue_.empty()) {
        QueuedRead& read = queue_.front();
        const int le = read.le;

        if (!read.onLine) {
            // Its turn: each caller judges again whether it still wants it.
            std::vector<ReadCaller> withdrawn;
            for (auto c = read.callers.begin(); c != read.callers.end();) {
                if (c->wish.stillWanted && !c->wish.stillWanted()) {
                    withdrawn.push_back(std::move(*c));
                    c = read.callers.erase(c);
                } else {
                    ++c;
                }
            }
            if (read.callers.empty()) {
                queue_.pop_front();
            } else if (!readable(L, s, le, forStart(read))) {
                ended.push_back(finish(ReadEnd::Refused));
            } else {
                putOnLine(read);
            }
            if (!withdrawn.empty()) ended.push_back({std::move(withdrawn), ReadEnd::Withdrawn});
            continue;   // a read just put on the line is looked at below
        }

        // On the line. Before its LE has read back, a closed port or a lost
        // link (now or before) fails it, and so does its time limit. Once
        // the read-back has come, its transfer notice decides the end
        // (ParamNoticeClosed), and the time limit starts again for the
        // notice: a notice held up past it completes the read all the same.
        const int64_t now = p.rt.time.nowMs();
        if (!read.readBack && s.status->ReadBacks[le] != read.readBacksAtRequest) {
            read.readBack = true;
            read.deadlineMs = now + ParamReadTimeoutMs;
        }
        const bool linkGone = !L.MSComm(le).portOpen() || s.status->FlagCommPerdue[le] == 1;
        if (!read.readBack && (linkGone || now >= read.deadlineMs)) {
            ended.push_back(finish(ReadEnd::Failed));
            continue;
        }
        if (read.readBack && now >= read.deadlineMs) {
            ended.push_back(finish(ReadEnd::Completed));
            continue;
        }
        // Nothing to do before the time limit, unless the link says otherwise.
        L.ParamReadTimer.setInterval(int(read.deadlineMs - now));
        L.ParamReadTimer.setEnabled(true);
        return;
    }
    L.ParamReadTimer.setEnabled(false);
}

bool ParamRead::tell(std::vector<EndedRead>& ended)
{
    for (EndedRead& e : ended)
        if (!tellCallers(L, e.callers, e.end)) return false;
    return true;
}

bool ParamRead::ReadBackStored(int le)
{
    if (le >= 0 && le < LeCount && withdrawnOut_[le]) {
        withdrawnOut_[le] = false;
        return false;
    }
    if (!queue_.empty() && queue_.front().onLine && queue_.front().le == le) stepLater();
    return true;
}

void ParamRead::LinkChanged()
{
    if (queue_.empty() || !queue_.front().onLine) return;
    stepLater();
}

void ParamRead::stepLater()
{
    const auto alive = L.aliveToken();
    p.rt.time.post([this, alive] {
        if (*alive) step();
    });
}

void ParamRead::putOnLine(QueuedRead& read)
{
    State& s = p.s;
    const int le = read.le;
    s.paramShared->TransfertDone = 0;
    if (forStart(read)) {
        // A rest countdown in progress ends: grey at once, back to 90 at the next tick.
        s.runShared->RestSeconds[le] = 0;
        L.run->RestTimer(le).setEnabled(true);
        L.Picture4[le].canvas().cls();
        L.Picture4[le].setBackColor(plat::colors::Grey);
        s.runShared->ComptageCOM[le] = 0;
        // The LE becomes the selected one, as the main window shows it; the
        // request is the LE's own, and a selection changed meanwhile (a
        // label press, a parameter window) does not redirect it. The
        // parameter windows keep acting on the LE they name.
        s.common->SelectedLE = runInstances()[le].number;
    }
    s.request->ReadParamRequest[le] = 1;
    // This request's read-back is wanted, whatever a withdrawn one left.
    withdrawnOut_[size_t(le)] = false;
    // A caller's start request goes out in the same frame as the read request.
    read.startBeside = startBeside(read.callers);
    if (read.startBeside) s.request->StartStopPC[le] = 1;
    read.onLine = true;
    read.deadlineMs = p.rt.time.nowMs() + ParamReadTimeoutMs;
    read.readBacksAtRequest = s.status->ReadBacks[le];
}

void ParamRead::ParamNoticeOpened()
{
    if (queue_.empty()) return;
    QueuedRead& read = queue_.front();
    if (read.onLine && p.s.status->ReadBacks[read.le] != read.readBacksAtRequest) read.noticeOpened = true;
}

void ParamRead::ParamNoticeClosed()
{
    // Not inside the notice's handlers: what the read's callers do at its
    // end (a box of their own) would hold the notice timer there, and with
    // it the notice of the next read.
    const auto alive = L.aliveToken();
    p.rt.time.post([this, alive] {
        if (*alive) noticeClosed();
    });
}

void ParamRead::noticeClosed()
{
    State& s = p.s;
    if (queue_.empty()) return;
    const QueuedRead& read = queue_.front();
    // Only the notice of this LE's read-back, come since its request,
    // completes its read: one that opened before it is another transfer's.
    if (!read.onLine || !read.noticeOpened || s.status->ReadBacks[read.le] == read.readBacksAtRequest) return;
    std::vector<EndedRead> ended;
    ended.push_back(finish(ReadEnd::Completed));
    settle(ended);
    tell(ended);
}

void ParamRead::WithdrawParamRead(int le)
{
    for (size_t k = 0; k < queue_.size(); ++k) {
        if (queue_[k].le != le) continue;
        std::vector<EndedRead> ended;
        ended.push_back(withdraw(k));
        settle(ended);
        tell(ended);
        return;
    }
}

void ParamRead::StopLE(int le, bool request)
{
    if (le < 0 || le >= LeCount) return;
    // Counted first: a sequence that the end of the LE's withdrawn read lets
    // go on already leaves the LE out.
    ++p.s.run->StopCount[le];
    const auto alive = L.aliveToken();
    WithdrawParamRead(le);
    if (!*alive || !request) return;
    p.s.request->StartStopPC[le] = 2;
}

bool ParamRead::WithdrawStartReads(const std::function<void(int le)>& held)
{
    std::vector<EndedRead> ended;
    for (size_t k = queue_.size(); k-- > 0;) {
        if (!forStart(queue_[k])) continue;
        if (held) held(queue_[k].le);
        ended.push_back(withdraw(k));
    }
    settle(ended);
    return tell(ended);
}

EndedRead ParamRead::withdraw(size_t index)
{
    State& s = p.s;
    QueuedRead& read = queue_[index];
    const int le = read.le;
    std::vector<ReadCaller> withdrawn;
    for (auto c = read.callers.begin(); c != read.callers.end();) {
        if (c->wish.forStart) {
            withdrawn.push_back(std::move(*c));
            c = read.callers.erase(c);
        } else {
            ++c;
        }
    }
    if (read.onLine) {
        const bool sent = s.request->ReadParamRequest[le] == 0;
        if (startBeside(withdrawn)) {
            if (sent) {
                // The read request has gone out, and the start request beside
                // it: the LE has taken the start, and the history says so,
                // whatever stops it next.
                L.WriteHisto(runInstances()[le].name() + QStringLiteral("  Starting LE "));
            } else if (s.request->StartStopPC[le] == 1) {
                // Neither has gone out: the start goes with its read, unless
                // a stop is due already.
                s.request->StartStopPC[le] = 0;
            }
        }
        // Its read-back, should it come, is kept as one nobody asked for,
        // without a notice; a window's read of the same LE goes on.
        if (read.callers.empty()) {
            dropReadRequest(s, le);
            withdrawnOut_[size_t(le)] = sent && s.status->ReadBacks[le] == read.readBacksAtRequest;
        }
    }
    if (read.callers.empty()) queue_.erase(queue_.begin() + std::ptrdiff_t(index));
    return {std::move(withdrawn), ReadEnd::Withdrawn};
}

EndedRead ParamRead::finish(ReadEnd end)
{
    State& s = p.s;
    QueuedRead read = std::move(queue_.front());
    queue_.pop_front();
    const int le = read.le;
    const RunInstance& inst = runInstances()[le];

    if (end == ReadEnd::Failed) {
        const bool requestSent = s.request->ReadParamRequest[le] == 0;
        dropReadRequest(s, le);
        if (!forStart(read)) return {std::move(read.callers), end};   // a window's read: nothing to record
        // A start request that went beside the read request is taken back.
        if (s.request->StartStopPC[le] == 1) s.request->StartStopPC[le] = 0;
        // A caller trying again after a failure it has told hears it once.
        const bool told = std::all_of(read.callers.begin(), read.callers.end(),
                                      [](const ReadCaller& c) { return !c.wish.forStart || c.wish.failureTold; });
        if (!told)
            L.WriteHisto(inst.name() + QStringLiteral("  Parameters could not be read "), QStringLiteral("0"), plat::colors::Red);
        // The start request went out beside the read request: the LE took
        // it with the read request, whether or not it has said so since, and
        // runs without its table read.
        if ((read.startBeside && requestSent) || s.status->PhaseLP[le] != 0)
            L.WriteHisto(inst.name() + QStringLiteral("  Started without its parameters "), QStringLiteral("0"), plat::colors::Red);
    } else if (end == ReadEnd::Completed && std::any_of(read.callers.begin(), read.callers.end(), [](const ReadCaller& c) {
                   return c.wish.forStart && !c.wish.callerStarts;
               })) {
        // The start delays too (entries 18-20): item k holds entry 31 - k.
        const plat::ListBox& list = listParamsRead(L, inst);
        s.runShared->ParamZ1[le] = uint8_t(paramItemValue(list.list(13)));
        s.runShared->ParamZ2[le] = uint8_t(paramItemValue(list.list(12)));
        s.runShared->ParamZ3[le] = uint8_t(paramItemValue(list.list(11)));

        s.runShared->FlagConsignePW(le) = 0;
        (L.*traceInstance(le).restartTimer).setEnabled(true);   // the trace starts again on the left
        L.run->RequestStart(le);
        L.WriteHisto(inst.name() + QStringLiteral("  Starting LE "));
        s.runShared->LoggerHeaderDone[le] = 0;
    }
    return {std::move(read.callers), end};
}

} // namespace orv
