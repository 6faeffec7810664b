// The transmit routine of the eight LEs (Log.Timer21..26, 49, 61), one
// routine bound to its LE by the instance table. Reception arms the LE's
// 30 ms timer after every frame; the first tick that finds the marker answers
// the LE's last frame with one command frame and disarms the timer. On a
// line whose frames come back to back, the frame the tick answers may still
// be held by the line, its end not shown yet (see TransmitTimer_Timer).

#include "link/CommandFrame.h"
#include "link/LeInstances.h"
#include "link/LinkState.h"
#include "link/LogLink.h"
#include "link/StampFrame.h"
#include "platform/Dialogs.h"
#include "platform/TimeSource.h"
#include "shell/LinkRequest.h"
#include "shell/LinkStatus.h"
#include "shell/Log.h"
#include "shell/Program.h"
#include "shell/State.h"

namespace orv {

namespace {

constexpr int IOPCToStampCells = 35;

// The PC's working copy of the parameter table (ParamPC): the value captions
// of the FADEC-parameters window, which reading loads, hidden, when needed.
std::array<QString, 32> workingCopy(Program& p)
{
    std::array<QString, 32> copy;
    const ParamWindowsEntry& w = p.s.link->ParamWindows;
    for (int e = 0; e < 32; ++e)
        copy[e] = w.ParamPC(e);
    return copy;
}

// The values a write of `copy` sends, or nothing when an entry lies outside
// 0-255: such a write can never be encoded.
std::optional<std::array<int, 32>> writeValues(const std::array<QString, 32>& copy)
{
    std::array<int, 32> values{};
    for (int e = 1; e < 32; ++e) {
        values[e] = paramValue(copy[e]);
        if (values[e] < 0 || values[e] > 255)
            return std::nullopt;
    }
    return values;
}

} // namespace

void LogLink::RequestParamWrite(int n)
{
    State& s = p.s;
    s.link->WriteParamLE = n;
    s.link->WriteParamCopy = workingCopy(p);
    s.request->SelectionBank = bank::WriteParam;
}

// The user learns that the write was dropped. The box waits for the user
// outside this tick, so the LE's answers go on meanwhile.
void LogLink::DropParamWrite(const QString& reason)
{
    State& s = p.s;
    const int le = s.link->WriteParamLE;
    s.request->SelectionBank = bank::Command;
    s.link->WriteParamLE = 0;
    const std::shared_ptr<bool> alive = L.aliveToken();
    Program& program = p;
    p.rt.time.post([&program, alive, le, reason] {
        if (!*alive) return;
        program.rt.dispatch([&] {
            program.rt.dialogs.msgBox(
                QStringLiteral("Write Settings: nothing was written to LE-%1. %2 ").arg(le).arg(reason),
                int(plat::mb::OKOnly) | int(plat::mb::Exclamation), QStringLiteral(" Warning!"));
        });
    });
}

namespace {

// One answer to LE index le, built from `row` (its last frame's fields):
// the PC's requests written into it, then sent when the port is open.
void answer(LogLink& link, Log& L, Program& p, int le, IORow& row)
{
    const LeInstance& in = leInstance(le);
    State& s = p.s;

    // The link indicator tells that marked frames arrive and are answered,
    // whether or not this answer reaches the line.
    link.LinkIndicatorOn(le);

    const bool selected = in.number == s.common->SelectedLE;

    // A parameter write goes only to the LE it was asked for, whatever LE is
    // selected when its frame goes, with the values the user asked to
    // write. A changed working copy cancels it, and so does a copy that
    // cannot be encoded, which could never leave.
    const bool writeDue = s.request->SelectionBank == bank::WriteParam;
    std::optional<std::array<int, 32>> params;
    if (writeDue && s.link->WriteParamLE == in.number) {
        const std::array<QString, 32> copy = workingCopy(p);
        const bool asAsked = copy == s.link->WriteParamCopy;
        if (asAsked)
            params = writeValues(copy);
        if (!params)
            link.DropParamWrite(asAsked ? QStringLiteral("A value lies outside 0 to 255.")
                                        : QStringLiteral("The values changed before they were sent."));
    }

    // The read request belongs to its LE: it goes to that LE alone, after a
    // write to it that is already asked for.
    const bool read = !params && s.request->ReadParamRequest[le] == 1;

    PcRequests r;
    r.selected = selected || read || params.has_value();
    // A write waiting for another LE's frame is no request to this one.
    r.selectionBank = read ? bank::ReadParam : params ? bank::WriteParam : writeDue ? bank::Command : s.request->SelectionBank;
    r.phase = s.status->PhaseLP[le];
    r.startStopPC = s.request->StartStopPC[le];
    r.consignePW = s.request->ConsignePW[le];
    r.relayQTH = s.request->RelayQTH[le];
    r.relayAlarm = s.request->alarmRelayRequest(le);
    r.subCommand = s.request->SubCommand[le];
    r.vmot = s.request->Vmot[le];
    r.enableCooling = s.request->EnableCooling[le];
    applyRequests(row, r);

    plat::CommPort& port = L.*in.port;
    if (port.portOpen()) {
        if (params)
            applyParameterWrite(row, *params);
        // Only a frame the port took counts as sent: then the monitor copy,
        // the parameter record and notice, and the bank request's end follow.
        // Otherwise the bank request waits for the next answer.
        QByteArray& frame = s.link->CommandOut;
        if (encodeCommandFrame(row, frame) && port.output(frame)) {
            QByteArray& sent = s.link->IOPCToStamp[le];
            if (sent.size() < IOPCToStampCells)
                sent.resize(IOPCToStampCells, '\0');
            for (int k = 0; k < 32; ++k)
                sent[k] = frame.at(k);
            if (params) {
                for (int e = 1; e < 32; ++e)
                    s.status->ParamStamp[le][e] = (*params)[e];
                s.status->MessageTransfert = QStringLiteral("Backup completed successfully ! ");
                L.Timer44.setEnabled(true);
            }
            // A frame whose bank asks for the parameter table: the LE's
            // read-back may come now, and the line takes one only then.
            if (uint8_t(frame.at(cmdpos::Bank)) == bank::ReadParam) s.link->Intake[le].readAsked(p.rt.time.nowUs());
            if (read) {
                s.request->ReadParamRequest[le] = 0;
            } else if (params || (selected && !writeDue)) {
                s.request->SelectionBank = bank::Command;
                s.link->WriteParamLE = 0;
            }
        }
    }

    // The frame had its tick, whether or not the port took the answer.
    (L.*in.txTimer).setEnabled(false);
}

// Whether a frame the line still holds may be answered before it is applied.
// The answer echoes its fields 0-30 (characters 1-155), never field 31:
// position 31 is always the PC's. A block read whole fields off the LE's
// frame reads its field 31 from another field, so a field 31 that differs
// from the last frame applied waits for the frame's end to show, unless the
// line says no field at 123 could have put the marker at its place
// (`coolingAsSent`: then the LE's cooling state changed). A wear-counter
// frame (field 31 at 5) is never answered before it is applied. And
// applying the frame must leave what the answer carries as it is: the same
// phase as the last frame applied (the set-point rides only in phase 5, and
// reaching phase 5 loads it), no stop the LE asks for and no fan fault (both
// make the PC ask for a stop).
bool answerableBeforeApplied(const State& s, int le, const StampFrame& f, bool coolingAsSent)
{
    const QByteArray& last = s.link->IOStampToPC[le];
    const int phase = f[fld::Phase];
    const int code = f[fld::ErrorCode];
    return last.size() > fld::Cooling && (f[fld::Cooling] == uint8_t(last[fld::Cooling]) || coolingAsSent) &&
           f.kind == FrameKind::Status && phase == s.status->PhaseLP[le] &&
           !(phase != 0 && f[fld::StartStop] == 2) && !(code >= 3 && code <= 6);
}

} // namespace

void LogLink::AnswerLastFrame(int le)
{
    State& s = p.s;
    if (s.status->SynchroRS232[le] != SynchroMarker || s.link->Answered[le]) return;
    answer(*this, L, p, le, s.status->FadecIO[le]);
    s.link->Answered[le] = true;
}

void LogLink::TransmitTimer_Timer(int le)
{
    State& s = p.s;
    // The last frame applied, when it is marked and its tick has not come.
    AnswerLastFrame(le);
    // A marked frame held because nothing shows its end yet (frames back to
    // back: the next frame's end shows it, after this tick) is answered now,
    // from its own fields, where nothing contests its place and
    // answerableBeforeApplied allows it. It reaches the LE's row only once
    // its end shows; a block that then turns out to be no frame is never
    // applied, and this stays its one answer. Only the tick answers it:
    // reception, applying the frames before it, answers those alone
    // (AnswerLastFrame), so the line's order is kept.
    Line& line = s.link->Intake[le];
    const StampFrame* held = line.answerableHeld(L.*leInstance(le).port);
    if (held && answerableBeforeApplied(s, le, *held, line.reader().coolingAsSent())) {
        IORow row = s.status->FadecIO[le];
        for (int i = 0; i < FieldCount; ++i)
            row[size_t(i)] = (*held)[i];
        answer(*this, L, p, le, row);
        for (int i = 0; i < FieldCount; ++i)
            s.link->HeldAnswerRow[le][size_t(i)] = row[size_t(i)];
        line.heldAnswered();
    }
}

} // namespace orv
