#pragma once
// The parameter read before a start, one service for every LE: it asks an
// idle LE for its table, and once the LE has read it back and the transfer
// notice has closed, lists it, keeps what the run needs and requests the
// start. Run control provides it (its ParamRead object, registered as
// Program::ParamReads while the main window stands); every caller reaches it
// through this interface: the scheduler, the hardware tests, the parameter
// windows and the trace panes queue, withdraw and stop through it, the link
// tells it what happens on the line and the transfer notice its close.
// Reads run one at a time, in the order asked; a waiting read is judged
// again when its turn comes. Nobody waits for a read: its end is told by
// callback.

#include <functional>

namespace orv {

// How a parameter read before a start ended: the LE was not ready to be
// read when its turn came (port closed, no marker, not idle), its table was
// read and its start requested, the read failed and nothing was started, or
// the caller no longer wanted it (a stop, a mode change or a stop-all took
// it off the queue, or the caller's own conditions no longer held when its
// turn came) and nothing was started.
enum class ReadEnd { Refused, Completed, Failed, Withdrawn };

// What a caller of the parameter read asks besides the read itself.
struct ReadWish {
    // The caller's start request goes on the line beside the read request,
    // in the same frame, when the read's turn comes; a read that fails takes
    // it back.
    bool startWithRead = false;
    // Looked at when the read's turn comes: false withdraws the caller. The
    // scheduler's sections give their own conditions (mode, armed flags,
    // window open), as the tick would look at them then.
    std::function<bool()> stillWanted;
    // False for a window's own read (the settings reader, the FADEC
    // window): its read-back only fills the window; nothing is listed or
    // started, it is gated on the open port alone, says nothing when it
    // fails, and no stop, mode change or stop-all withdraws it.
    bool forStart = true;
    // A read before a start whose caller lists the table and requests the
    // start itself once it has ended (the start-all sequencer's own steps):
    // the service neither lists nor starts at its end.
    bool callerStarts = false;
    // The caller has already told that this LE could not be read, and is
    // trying again: a failure writes no second history line.
    bool failureTold = false;
};

class ParamReadService {
public:
    virtual ~ParamReadService() = default;

    // The way in: queues the read of LE index `le` (0-7) and goes on; `then`
    // runs once the read has ended (at once when the gate refuses it now:
    // port closed, no marker, or the LE not idle). A caller that goes on
    // only once its read has ended does so in `then`.
    virtual void LectParamStampLE(int le, std::function<void(ReadEnd)> then, ReadWish wish) = 0;
    // True while LE index `le` has a read before a start queued or under way.
    virtual bool ParamReadQueued(int le) const = 0;
    // Takes LE index `le`'s read before a start off the queue, waiting or
    // under way: it starts nothing, and neither its request nor the start
    // request beside it is sent if it has not gone out. A window's own read
    // of the LE stays.
    virtual void WithdrawParamRead(int le) = 0;
    // The one stop of LE index `le` that every stop by the user or an alarm
    // goes through: the LE is taken out of every start sequence under way
    // (its stops are counted, and a sequence leaves out an LE stopped since
    // it began, whether or not its read was queued yet), its read before a
    // start and the start beside it are withdrawn, then the stop request is
    // made; with `request` false none is (a stop refused for a closed port:
    // the LE is still out of the sequences and its read withdrawn).
    virtual void StopLE(int le, bool request = true) = 0;
    // What the link tells: LE index `le`'s read-back has been stored
    // (ParamStamp, ReadBacks); a port opened or closed, or an LE's link was
    // found lost. The read looks at it from the event loop, never inside the
    // link's handler. False when the read-back answers a read withdrawn after
    // its request went out: nobody asked for it any more, and it opens no
    // transfer notice.
    virtual bool ReadBackStored(int le) = 0;
    virtual void LinkChanged() = 0;
    // The transfer notice opens, and later closes: the read under way is
    // completed at the close of a notice that opened after its own LE's
    // read-back, never at the close of one opened before it (another LE's,
    // or a write's). The close is looked at from the event loop, once the
    // notice's handlers are over.
    virtual void ParamNoticeOpened() = 0;
    virtual void ParamNoticeClosed() = 0;
};

} // namespace orv
