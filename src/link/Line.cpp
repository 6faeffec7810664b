#include "link/Line.h"

#include "platform/CommPort.h"

namespace orv {

namespace {
// Whether the port may let the line hold the middle of a block (see
// setPort). Off for now: with it on, eight real lines with 17 ms gaps left
// many more frames unanswered on a loaded machine than with every arrival
// watched, and slips went untold; until that is understood the port sees
// every arrival.
constexpr bool EdgeWatch = false;
} // namespace

void Line::follow(plat::CommPort& port)
{
    if (opening_ == port.openings()) return;
    opening_ = port.openings();
    reader_.opened(port.charUs());
}

void Line::setPort(plat::CommPort& port) const
{
    const int wanted = reader_.wanted();
    if (port.rThreshold() != wanted) port.setRThreshold(wanted);
    if (port.inputLen() != wanted) port.setInputLen(wanted);
    // Told just after the silence that counts, rounded up to the port's
    // milliseconds.
    const int quietMs = (reader_.quietUs() + 999) / 1000 + 1;
    if (port.quietWatch() != quietMs) port.setQuietWatch(quietMs);
    // In step, with no block held, the middle of a block may wait in the
    // line unseen: a pause there still shows, as lateness inside the block,
    // and the boundary's own silence is seen where it is. Searching or
    // holding, every arrival is watched.
    const bool edge = EdgeWatch && reader_.inStep() && !reader_.holding();
    if (port.edgeWatch() != edge) port.setEdgeWatch(edge);
}

FrameReader::Taken Line::received(plat::CommPort& port)
{
    follow(port);
    const QByteArray chars = port.input();
    arrivals_.clear();
    for (const plat::CommPort::Arrival& a : port.inputArrivals())
        arrivals_.push_back({a.offset, a.count, a.us, a.held});
    FrameReader::Taken taken = reader_.take(chars, arrivals_);
    setPort(port);
    return taken;
}

FrameReader::Taken Line::quiet(plat::CommPort& port)
{
    // Characters the port holds still belong to what the line brought last.
    if (opening_ != port.openings() || port.inBufferCount() > 0) return {};
    FrameReader::Taken taken = reader_.lineQuiet(port.quietForUs());
    setPort(port);
    return taken;
}

} // namespace orv
