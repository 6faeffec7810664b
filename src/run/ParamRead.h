#pragma once
// The parameter read before a start as one object: the queue of reads, the
// only writer of the read request (ReadParamRequest), and the one stop of an
// LE. Run control's part of the main window owns it while the window stands;
// the callers reach it through ParamReadService (Program::ParamReads): the
// start routines, the sequencers, the scheduler, the hardware tests, the
// parameter windows; the link tells it of a read-back and of port and link
// changes, the transfer notice of its close.

#include "shell/ParamReadService.h"
#include "shell/StateTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace orv {

class Log;
class Program;

// The parameter read ends without a start when no read-back has come this
// long after the request. Once read back, it ends at the close of the
// transfer notice that opened after the read-back (2.2 s later), or this long
// after the read-back should the notice be held up (a box opened under it):
// the LE answered, and is read.
constexpr int ParamReadTimeoutMs = 6000;

// One caller of a queued read: what it asked and what it does at the end.
struct ReadCaller {
    ReadWish wish;
    std::function<void(ReadEnd)> then;
};

// The callers of a read that has ended, and how it ended: told once the
// queue has moved on.
struct EndedRead {
    std::vector<ReadCaller> callers;
    ReadEnd end;
};

// One LE's place in the queue of parameter reads, with its callers.
struct QueuedRead {
    int le = 0;
    std::vector<ReadCaller> callers;
    // Once its turn has come and its request is made: no read-back by
    // deadlineMs fails it; once read back, deadlineMs is when it completes
    // should its notice not have closed; readBacksAtRequest is the LE's
    // ReadBacks count then, readBack true once the count has moved on.
    // noticeOpened: a transfer notice opened after the read-back, whose
    // close completes the read. startBeside: a caller's start request went
    // with the read request.
    bool onLine = false;
    bool readBack = false;
    bool noticeOpened = false;
    bool startBeside = false;
    int64_t deadlineMs = 0;
    uint32_t readBacksAtRequest = 0;
};

class ParamRead : public ParamReadService {
public:
    // Registers itself as the program's read (Program::ParamReads) and takes
    // the main window's ParamReadTimer as the time limit of the read on the
    // line.
    ParamRead(Log& L, Program& p);
    // The queued reads end with the window that runs them, telling nobody.
    ~ParamRead() override;
    ParamRead(const ParamRead&) = delete;
    ParamRead& operator=(const ParamRead&) = delete;

    // Refused, changing nothing, when the LE's port is closed, its marker
    // missing or it is not idle (a window's own read: the port closed), at
    // the call or when its turn comes. A read fails ("LEn  Parameters could
    // not be read ", a start request beside it taken back) when, before its
    // LE has read back, the port closes, the link is or was lost, or
    // ParamReadTimeoutMs pass. Once read back it is completed: at its
    // notice's close, or ParamReadTimeoutMs after the read-back.
    void LectParamStampLE(int le, std::function<void(ReadEnd)> then, ReadWish wish) override;
    bool ParamReadQueued(int le) const override;
    void WithdrawParamRead(int le) override;
    void StopLE(int le, bool request = true) override;
    bool ReadBackStored(int le) override;
    void LinkChanged() override;
    void ParamNoticeOpened() override;
    void ParamNoticeClosed() override;

    // Every read before a start withdrawn, the last first, none put on the
    // line before all are off; `held(le)` runs for each LE before its read
    // is withdrawn. False when what a caller did ended the window.
    bool WithdrawStartReads(const std::function<void(int le)>& held);

private:
    // settle(), then tells the callers of the reads it ended.
    void step();
    // Ends the read under way when its time is up (failed, or completed once
    // read back), judges the waiting reads in turn and puts the next on the
    // line, then arms the time limit of the one on the line, or disarms it;
    // the callers of each read it ends join `ended`, told by the caller of
    // settle() once the queue has moved on.
    void settle(std::vector<EndedRead>& ended);
    // Tells each ended read's callers, in order; false when what they did
    // ended the window.
    bool tell(std::vector<EndedRead>& ended);
    // Looked at again from the event loop, out of the link's handler.
    void stepLater();
    // The notice's close, looked at from the event loop.
    void noticeClosed();
    // Takes the first read off the queue, lists and starts its LE or records
    // its failure; its callers are returned, to be told.
    EndedRead finish(ReadEnd end);
    // Takes the start callers of the read at `index` off the queue as
    // withdrawn, with the start beside it when neither has gone out; a
    // window's read stays. Its withdrawn callers are returned, to be told.
    EndedRead withdraw(size_t index);
    // Makes the read request of the first read, with the start request of a
    // caller that sends it beside the read, and starts its time limit.
    void putOnLine(QueuedRead& read);

    Log& L;
    Program& p;
    // The reads, one at a time in the order they were asked for: only the
    // first goes on the line; the others wait for it to end.
    std::deque<QueuedRead> queue_;
    // Per LE: its read was withdrawn after its request went out, and no read
    // of it has gone on the line since; the read-back that may still come
    // answers nobody.
    std::array<bool, LeCount> withdrawnOut_{};
};

} // namespace orv
