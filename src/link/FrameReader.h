#pragma once
// Where an LE's frames begin on its line. Pure: it sees the characters each
// receive event read and where the port saw the line quiet before a
// character, no port, window or timer.
//
// The frame has no start or end mark; what anchors it is its layout (32
// fields of 5 characters, each a number 0-255, the synchro marker 123 in
// field 30), the ranges the status fields keep, the padding the line uses,
// and the line's quiet spells: an LE sends a frame in one go, so a character
// that comes after a quiet line starts a frame.
//
// The reader keeps the characters it has not placed in its own buffer and
// is in one of two states:
//  - Searching (after the port opened, or after a slip): nothing is handed
//    out. A frame that starts after a quiet line, or ends where the line
//    falls quiet, places the boundary for certain. Otherwise two marked
//    frames running place it, provided no other place fits as well; where
//    two places fit, nothing is placed (`uncertain`, once) until the line
//    tells them apart.
//  - In step: each 160 characters from the boundary are one block. A marked
//    frame there is handed out at once. A whole frame without the marker (a
//    parameter read-back among them) is handed out only once its end is
//    certain too: the next block is a marked frame at its place, or the line
//    was quiet after it; any other frame also once the next block is whole
//    at its place with no marked frame at another place. A block that
//    fails is held: when the block after it is a marked frame at its place,
//    it was a bad frame (`badFrame`) and the line is still in step;
//    otherwise, or when the line was quiet inside it, the line slipped
//    (`lostStep`) and the reader searches again.
// Invariant: every frame handed out is 160 characters the LE sent as one
// frame, taken from a boundary placed as above; nothing is handed out twice
// and nothing out of the line's order.

#include "link/StampFrame.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace orv {

constexpr int StampFrameLength = 160;
// An LE sends a frame in one go, so a character that comes after the line
// was quiet this long starts a frame (the ports' quiet watch). Longer than
// any pause a device puts inside a frame as it hands characters over (a USB
// adapter's packet of 64 characters takes 33 ms on the line), shorter than
// the quiet between the frames of an LE that sends every 250 ms (about
// 167 ms).
constexpr int QuietLineMs = 45;

class FrameReader {
public:
    struct Taken {
        // Frames to hand out, in line order.
        std::vector<StampFrame> frames;
        // The line was in step and slipped: the caller tells the user once.
        bool lostStep = false;
        // A bad frame between two good ones at their places (not a slip).
        bool badFrame = false;
        // Two boundaries fit the line as well as each other: nothing is
        // answered until one of them no longer fits. Set once per search.
        bool uncertain = false;
        // Whether the LE may be answered: true when the newest block of the
        // line was a marked frame handed out, false when it was anything
        // else or the line is not in step; unset when no block was decided.
        std::optional<bool> answerable;
    };

    // The port has (re)opened: nothing read before counts.
    void opened();

    // Characters one receive event read; `quiet` are the offsets into them
    // of characters that came after a quiet line.
    Taken take(const QByteArray& chars, const std::vector<int>& quiet = {});

    // The line fell quiet after the last character taken (the port holds
    // none): a frame ends there. While searching, a whole frame that ends
    // there places the boundary for certain and is handed out; in step, a
    // frame without the marker held for its end is handed out.
    Taken lineQuiet();

    // How many characters the next read should take: what completes the
    // next frame at the boundary (160 from a boundary), or 160 while
    // searching unless a quiet spell shows where the next frame ends.
    int wanted() const;
    bool inStep() const { return state_ == State::InStep; }
    // The boundary was placed by a quiet line (not by content alone).
    bool certain() const { return inStep() && certain_; }

private:
    enum class State { Searching, InStep };

    // In step: handles the block at the head of the buffer; false when more
    // characters are needed.
    bool stepBlock(Taken& out);
    // Searching: places the boundary if the buffer shows it; false when
    // more characters are needed.
    bool search(Taken& out);
    // Places the boundary at `k` of the buffer.
    void lock(int k, bool certain);
    void slipped(Taken& out);
    // Drops what the reader held about the blocks since the boundary.
    void forgetBlocks();
    void drop(int n);
    bool quietAt(int pos) const;
    bool quietInside(int from, int to) const;
    // A whole frame at its boundary that is handed out: learns the line's
    // padding from it.
    void handOut(Taken& out, const QByteArray& block, const StampFrame& f);
    // The frame a block at its place holds: whole and in the line's
    // padding; nullopt for a bad block.
    std::optional<StampFrame> frameAtPlace(const QByteArray& block) const;
    // The block fits the line's padding as learnt.
    bool fitsPadding(const QByteArray& block) const;
    // Another place at which a marked frame fits the last block and this
    // one, at the same place as the last time `rival` was asked: twice
    // running. `rival` keeps the place seen last (-1 none).
    bool rivalFits(const QByteArray& block, int& rival) const;

    State state_ = State::Searching;
    bool certain_ = false;
    QByteArray buf_;              // characters not placed yet; in step, buf_[0] starts the next block
    std::vector<int> quiet_;      // offsets into buf_ of characters after a quiet line
    QByteArray last_;             // in step: the last block handed out or held
    bool heldBad_ = false;        // in step: the block at the head failed; waiting for the next
    QByteArray heldUnmarked_;     // in step: a whole unmarked frame waiting for its end to be certain
    StampFrame heldFrame_;
    int rival_ = -1;              // in step: where another boundary fitted a marked block last
    int unmarkedRival_ = -1;      // in step: the same for blocks without the marker
    bool uncertainTold_ = false;  // the current search has said `uncertain`
    // Padding: digits at the end of every field (right-aligned, with blanks
    // or zeros before) seen on every frame so far, and how many frames.
    int rightAligned_ = 0;
    bool notRightAligned_ = false;
};

// Reading frames from a window of characters (exposed for tests).
namespace frames {
// A whole, marked frame starts at `k` whose status fields keep their ranges
// (bank, phase, start/stop, confirmation, relays, QTH state).
bool plausibleMarkedAt(const QByteArray& window, int k);
// Every field's last character is a digit.
bool rightAligned(const QByteArray& window, int k);
} // namespace frames

} // namespace orv

