#pragma once
// One LE's line as the link sees it: the port's characters and when they
// arrived, where its frames begin (FrameReader), and the port's threshold
// and quiet watch set to what the reader waits for. Reception gets whole
// frames from it and nothing else.

#include "link/FrameReader.h"

namespace plat {
class CommPort;
}

namespace orv {

// The quiet watch a port starts with: the shortest silence that counts as a
// gap on a line at 19200 baud, before the line teaches more.
constexpr int LineQuietMs = 4;

class Line {
public:
    // A receive event: takes what the port holds.
    FrameReader::Taken received(plat::CommPort& port);
    // The port found the line quiet.
    FrameReader::Taken quiet(plat::CommPort& port);
    // The port found the line quiet while it holds characters below its
    // threshold: whether they are to be read now, the silence after them
    // having outlasted a late hand-over (a loaded PC holds characters back
    // for less). Before that the port is asked to tell the silence again
    // then, and the characters wait for the rest of the block as before.
    bool heldCharactersDue(plat::CommPort& port) const;

    bool inStep() const { return reader_.inStep(); }
    // The line's search has found two places that fit as well as each
    // other and handed out no frame since: its LE goes unanswered because
    // nothing on the line tells its frames apart. It stays so across
    // reopenings of the port, as the reader tells it once per stretch.
    bool uncertain() const { return reader_.uncertain(); }
    // The frame held at the boundary that may be answered before its end
    // shows (FrameReader::answerableHeld), and the note that it was. One
    // offered because a silence inside it may lie at its end is not, while
    // the port holds characters after it that came with no pause seen
    // before them: the line may have run on, and they are weighed first, at
    // their receive event.
    const StampFrame* answerableHeld(const plat::CommPort& port) const;
    void heldAnswered() { reader_.heldAnswered(); }
    // A read request went out to the LE at `us` (the time source's
    // microseconds): its read-back may come (FrameReader::readAsked).
    void readAsked(int64_t us) { reader_.readAsked(us); }
    const FrameReader& reader() const { return reader_; }

private:
    // A port that opened since the last event starts anywhere in a frame.
    void follow(plat::CommPort& port);
    // The next event comes when the block the reader waits for is whole,
    // and takes just that; the quiet watch is the silence that counts; the
    // port holds characters back where the reader lets it.
    void setPort(plat::CommPort& port) const;

    FrameReader reader_;
    int opening_ = 0;
    std::vector<FrameReader::Arrival> arrivals_;
};

} // namespace orv
