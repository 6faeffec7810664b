#include "link/FrameReader.h"

#include "shell/StateParts.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <cstdlib>

namespace orv {

namespace {

constexpr int L = StampFrameLength;
// While searching, the buffer keeps what two frames running and the block
// before them can lie in.
constexpr int SearchSpan = 3 * L;
// Frames that show the same padding before it is held against a block.
constexpr int PaddingLearnt = 2;
// The longest pause a serial device puts inside a frame by itself: a USB
// adapter's latency timer (16 ms), and the port's millisecond.
constexpr int DevicePauseUs = 18000;
// Silences shorter than this are not kept.
constexpr int GapFloorUs = 1000;
// Longer than a loaded PC holds characters back (60 ms seen), with room
// for the port's millisecond and a stream's pieces: a silence this long is
// the line's own.
constexpr int LateHandOverUs = 75000;
// How long after a read request its read-back is taken. The LE sends its
// parameter table in the stead of one of its next status frames: the next
// one, or the one after it on a line whose frames come back to back (it was
// already sending one), one more where a slip cost the request's frame; an
// LE slow to answer sends it later, and the program waits up to its read's
// time limit (6 s from the request) for it. Later it answers nothing.
constexpr int64_t ReadBackWithinUs = 6'000'000;
// Frames handed out running that hold 123 in field 31 before the line is
// taken to hold it there.
constexpr int Held31Learnt = 2;
// Silences are kept as ints, capped well below their range, so that two of
// them added stay one.
constexpr int64_t GapCapUs = 1'000'000'000;
int cappedGap(int64_t us) { return int(std::min(us, GapCapUs)); }
// Order of a noted silence (where it ends) against a position.
bool endsBefore(const std::pair<int64_t, int>& gap, int64_t pos) { return gap.first < pos; }

// The ranges the status fields that carry states keep: a block read at a
// wrong place rarely keeps all of them.
bool statusFieldsInRange(const StampFrame& f)
{
    return f[fld::Bank] <= 1 && f[fld::Phase] <= 6 && f[fld::StartStop] <= 2 && f[3] <= 1 && f[6] <= 1 &&
           f[7] <= 2 && f[8] <= 1;
}

// Field 30 reads 123: rules out nearly every wrong place without parsing
// the other 31 fields.
bool markerAt(const char* block)
{
    const char* m = block + fld::Synchro * StampFieldWidth;
    if (m[StampFieldWidth - 1] != '3' && m[StampFieldWidth - 1] != ' ') return false;
    const std::optional<int> v = stampFieldValue(QByteArray::fromRawData(m, StampFieldWidth));
    return v && *v == SynchroMarker;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace frames {

bool plausibleMarkedAt(const QByteArray& window, int k)
{
    if (k < 0 || k + L > window.size() || !markerAt(window.constData() + k)) return false;
    const FrameParse parse = parseStampFrame(window.constData() + k, L);
    return parse.frame && parse.frame->marker && parse.frame->kind != FrameKind::ParamReadBack &&
           statusFieldsInRange(*parse.frame);
}

bool rightAligned(const char* block)
{
    for (int i = 0; i < FieldCount; ++i)
        if (!digit(block[i * StampFieldWidth + StampFieldWidth - 1])) return false;
    return true;
}

bool leftAligned(const char* block)
{
    for (int i = 0; i < FieldCount; ++i)
        if (!digit(block[i * StampFieldWidth])) return false;
    return true;
}

} // namespace frames

void FrameReader::opened(int charUs)
{
    // A stretch that has said `uncertain` stays told across reopenings.
    // The device on the line stays: its pauses inside a frame, as learnt,
    // still tell its gaps.
    const bool told = uncertainTold_;
    const std::array<int, 16> inside = inside_;
    const int insideNext = insideNext_;
    const bool marked = markedSeen_;
    // A read request outstanding still is: its read-back comes after
    // anything the reopened port reads.
    const int64_t readAsked = readAskedUs_;
    *this = FrameReader();
    markedSeen_ = marked;
    readAskedUs_ = readAsked;
    uncertainTold_ = told;
    inside_ = inside;
    insideNext_ = insideNext;
    charUs_ = std::max(1, charUs);
}

int FrameReader::gapUs() const
{
    // The fourth largest pause inside the last frames: a device's own pauses
    // (a FIFO, a USB adapter's latency timer) come in most frames, while a
    // loaded PC's late hand-overs, now and then, do not raise it.
    std::array<int, std::tuple_size<decltype(inside_)>::value> sorted = inside_;
    std::nth_element(sorted.begin(), sorted.begin() + 3, sorted.end(), std::greater<int>());
    // A pause longer than a device makes is the PC's, however often it came
    // lately: learning it would hide the line's own gaps.
    const int typical = std::min(sorted[3], DevicePauseUs);
    const int minimum = std::max(3000, 4 * charUs_);
    const int margin = std::max(2000, 3 * charUs_);
    return std::max(minimum, typical + margin);
}

bool FrameReader::counts(int gap) const { return gap >= gapUs(); }

bool FrameReader::oneFieldShort() const
{
    // Its field 31 reads the marker and field 30 does not: a block that
    // ends a field before a marked frame would.
    return state_ == State::Held && !held_.marker && held_[fld::Cooling] == SynchroMarker;
}

bool FrameReader::endsOnlyBySilence() const
{
    return state_ == State::Held && (hold_ == Hold::End || hold_ == Hold::Rival) && !endByNext_ &&
           (!counts(gapAt(bound_)) || fieldShort() || unlikeLine());
}

bool FrameReader::fieldShort() const { return held_[fld::Cooling] == SynchroMarker && held31_ < Held31Learnt; }

bool FrameReader::lastFieldMayFollow() const
{
    const int64_t next = bound_ + L;
    return endsOnlyBySilence() && fieldShort() && counts(gapAt(next)) && gapAt(next) < LateHandOverUs;
}

bool FrameReader::offeredOnceRunOn() const
{
    return state_ == State::Held && hold_ == Hold::End && counts(gapAt(bound_)) &&
           held_[fld::Cooling] == SynchroMarker;
}

bool FrameReader::ranOnPast(int64_t pos) const
{
    return end() > pos + StampFieldWidth && !counts(gapAt(pos)) && !counts(gapInside(pos, pos + StampFieldWidth + 1));
}

void FrameReader::readAsked(int64_t us)
{
    // Characters read so far came before the request reached the LE.
    readAskedUs_ = us;
    readFrom_ = end();
}

bool FrameReader::readBackDue(int64_t k) const
{
    return readAskedUs_ >= 0 && k >= readFrom_ && lastUs_ - readAskedUs_ <= ReadBackWithinUs;
}

std::optional<StampFrame> FrameReader::sentFrameAt(int64_t k) const
{
    std::optional<StampFrame> f = frameAt(k);
    if (f && f->kind == FrameKind::ParamReadBack && !readBackDue(k)) return std::nullopt;
    return f;
}

int FrameReader::quietUs() const
{
    const int quiet = gapUs() + pieceWaitUs_;
    // The port's wait counts from the last piece: a late piece comes a
    // stream's wait after its time on top of the hold-up.
    return endsOnlyBySilence() ? std::max(quiet, LateHandOverUs + pieceWaitUs_) : quiet;
}

void FrameReader::pieceArrived(int64_t pos, int n, int64_t us)
{
    // The first piece after an opening follows no silence the port saw.
    if (lastUs_ >= 0) {
        const int64_t delta = us - lastUs_;
        const int64_t gap = delta - int64_t(n) * charUs_;
        // How long the port waits between the pieces of a stream with no
        // silence in it (a FIFO's or a USB adapter's hand-over, pieces that
        // come at the line's rate): a silence seen while nothing arrives
        // counts only beyond it.
        if (gap < GapFloorUs && 2 * delta >= int64_t(n) * charUs_) {
            const int wait = int(std::min<int64_t>(delta, 100'000));
            pieceWaitUs_ = std::max(pieceWaitUs_ - pieceWaitUs_ / 64, wait);
            waits_[size_t(waitsNext_)] = wait;
            waitsNext_ = (waitsNext_ + 1) % int(waits_.size());
            waitsKept_ = std::min(waitsKept_ + 1, int(waits_.size()));
        }
        if (gap >= GapFloorUs) {
            const int g = cappedGap(gap);
            // A device's timer piece: where in it the silence lies is
            // weighed once the blocks there are whole (placeSpans); till
            // then the reader goes by content there.
            const bool timer = timerPiece(delta, g);
            if (timer)
                spans_.push_back({pos, pos + n, g});
            else
                openSettle(pos, n, noteGap(pos, g, lastUs_));
            pileNext_ = (pileNext_ + 1) % int(piles_.size());
            piles_[size_t(pileNext_)] = {pos, pos + n};
            pileUs_ = us;
            // A few characters handed over one stream's wait after the piece
            // before them may have come right after it, held by the device
            // until its latency timer ran out (a USB adapter at a frame's
            // end): the silence seen before them may lie after them.
            heldPieceAt_ = timer || (pieceWaitUs_ > 0 && std::llabs(delta - pieceWaitUs_) <= 1000) ? pos : -1;
            heldPieceEnd_ = pos + n;
            heldPieceLineUs_ = lastUs_ + int64_t(n) * charUs_;
            // A field on its own, not known for a timer piece: it may be a
            // frame's last field that the PC handed over late (tailBefore).
            if (!timer && n == StampFieldWidth) tails_.push_back({pos, pos + n});
        } else {
            heldPieceAt_ = -1;
        }
    }
    lastUs_ = us;
}

bool FrameReader::pileAfter(int64_t pos) const
{
    // More characters than the line brings in the device's longest wait
    // between pieces, and a few more for the port's millisecond.
    for (const Pile& p : piles_)
        if (p.at == pos) return (p.end - p.at - 2) * charUs_ > pieceWaitUs_;
    return false;
}

bool FrameReader::timerPiece(int64_t delta, int gap) const
{
    // A device that hands characters over when its timer runs out (a USB
    // adapter's latency timer) does so at a steady rhythm while the line
    // runs: its shortest wait between pieces is near its longest. A piece
    // whose first character came right after the piece before was handed
    // over arrives one such wait later whatever silence lies in it; a piece
    // begun after a silence arrives that silence later.
    const int wait = steadyWaitUs();
    if (wait <= 0 || !counts(gap)) return false;
    return 2 * (delta - wait) < gap;
}

int FrameReader::steadyWaitUs() const
{
    // The middle of the waits seen lately, when their middle half keeps
    // within a quarter: a loaded PC hands a piece over late now and then,
    // which lengthens one wait and shortens the next (or joins two pieces in
    // one), while most stay the device's.
    const int n = waitsKept_;
    if (n == 0) return 0;
    std::array<int, std::tuple_size<decltype(waits_)>::value> sorted = waits_;
    std::sort(sorted.begin(), sorted.begin() + n);
    const int low = sorted[size_t(n / 4)], high = sorted[size_t(n - 1 - n / 4)];
    return 4 * int64_t(low) < 3 * int64_t(high) ? 0 : sorted[size_t(n / 2)];
}

void FrameReader::placeSpans()
{
    while (!spans_.empty() && (spans_.front().at < pos0_ || whole(spans_.front().end))) {
        const Span span = spans_.front();
        spans_.erase(spans_.begin());
        placeSpan(span);
    }
}

void FrameReader::placeSpan(const Span& span)
{
    if (span.at < pos0_) return;
    // The place where a marked frame in range begins, the one whose padding
    // fits best of a run a character or two apart. A block that only reads
    // as marked (a slip with 123 in another field) is no sign of where the
    // line fell silent.
    const auto weight = [this](int64_t q) { return markedInRangeAt(q) ? 1 + paddingRank(q) : 0; };
    int64_t best = span.at;
    int bestWeight = weight(span.at);
    bool tie = false;
    for (int64_t q = span.at + 1; q <= span.end; ++q) {
        const int w = weight(q);
        if (w > bestWeight) {
            best = q;
            bestWeight = w;
            tie = false;
        } else if (w == bestWeight) {
            tie = true;
        }
    }
    // Where nothing tells the place, the silence is not noted: the one
    // place known to be wrong is where the port saw it.
    if (tie || bestWeight <= 0) return;
    // In step, a boundary the blocks before place in the span, other than
    // the frame there read a character or two off, weighs as much as the
    // content: a frame sent with a field twice reads as marked from its
    // second field on.
    if (state_ != State::Searching) {
        const int64_t first = bound_ + std::max<int64_t>(0, (span.at - bound_ + L - 1) / L) * L;
        for (int64_t q = first; q <= span.end; q += L)
            if (std::llabs(q - best) > 2) return;
    }
    placed_[size_t(placedNext_)] = {span.at, best, span.gap};
    placedNext_ = (placedNext_ + 1) % int(placed_.size());
    auto it = gapFrom(best);
    // The rest of the silence, seen after the piece, is the same silence.
    if (it != gaps_.end() && it->first == best)
        it->second = cappedGap(int64_t(it->second) + span.gap);
    else
        gaps_.insert(it, {best, span.gap});
}

void FrameReader::openSettle(int64_t pos, int n, int64_t fromUs)
{
    // The gap before it stays bounded by what comes after both.
    if (settleAt_ >= 0 && settleAt_ < pos) {
        earlierAt_ = settleAt_;
        earlierFromUs_ = settleFromUs_;
    }
    // The quiet watch noted this silence before its first piece came: it
    // began no later than that said (a timer piece's silence, joined to it,
    // began before the piece arrived).
    if (settleAt_ == pos) fromUs = std::min(fromUs, settleFromUs_);
    settleAt_ = pos;
    settleCount_ = n;
    settleFromUs_ = fromUs;
    settleOpen_ = true;
}

void FrameReader::settle(int64_t upTo, int64_t us)
{
    // The line brings one character per charUs_: when the characters from
    // the latest gap up to `upTo` had all arrived by `us`, the silence
    // before them cannot have been longer than the time left for it. A gap
    // that later characters catch up on was a late hand-over (a loaded PC,
    // a device), not a silence on the line; a true silence is never shortened.
    settleOpen_ = false;
    if (settleAt_ >= 0 && upTo > settleAt_ && !gaps_.empty() && gaps_.back().first == settleAt_) {
        const int64_t most = us - (upTo - settleAt_) * charUs_ - settleFromUs_;
        if (most < GapFloorUs) {
            gaps_.pop_back();
            settleAt_ = -1;
        } else if (most < gaps_.back().second) {
            gaps_.back().second = int(most);
        }
    }
    // The gap before the latest one, when a late hand-over showed as two
    // (the port saw the characters it held back arrive in more than one
    // look): both silences fit in the time the characters after the
    // earlier one leave.
    if (earlierAt_ < 0 || upTo <= earlierAt_) return;
    auto it = gapFrom(earlierAt_);
    if (it == gaps_.end() || it->first != earlierAt_) {
        earlierAt_ = -1;
        return;
    }
    const int later = settleAt_ >= 0 && gaps_.back().first == settleAt_ && settleAt_ > earlierAt_ && settleAt_ < upTo
                          ? gaps_.back().second
                          : 0;
    const int64_t most = us - (upTo - earlierAt_) * charUs_ - earlierFromUs_ - later;
    if (most < GapFloorUs) {
        gaps_.erase(it);
        earlierAt_ = -1;
    } else if (most < it->second) {
        it->second = int(most);
    }
}

int64_t FrameReader::noteGap(int64_t pos, int g, int64_t fromUs)
{
    // A silence right after a piece the device may have held back is the
    // one silence the port saw in two parts: it lies where it ends, after
    // the piece, and began when the line would have finished that piece.
    if (heldPieceAt_ >= 0 && heldPieceEnd_ == pos && heldPieceAt_ < pos) {
        bool moved = false;
        // The piece's silence waits to be placed (a timer piece): it lies
        // after the piece.
        if (!spans_.empty() && spans_.back().at == heldPieceAt_) {
            g = cappedGap(int64_t(g) + spans_.back().gap);
            spans_.pop_back();
            fromUs = heldPieceLineUs_;
            moved = true;
        }
        auto it = gapFrom(heldPieceAt_);
        if (it != gaps_.end() && it->first == heldPieceAt_) {
            g = cappedGap(int64_t(g) + it->second);
            gaps_.erase(it);
            fromUs = heldPieceLineUs_;
            moved = true;
        }
        if (moved) noteMoved(pos, heldPieceAt_);
        heldPieceAt_ = -1;
    }
    if (!gaps_.empty() && gaps_.back().first == pos)
        gaps_.back().second = std::max(gaps_.back().second, g);
    else
        gaps_.emplace_back(pos, g);
    return fromUs;
}

FrameReader::Gaps::iterator FrameReader::gapFrom(int64_t pos)
{
    return std::lower_bound(gaps_.begin(), gaps_.end(), pos, endsBefore);
}

FrameReader::Gaps::const_iterator FrameReader::gapFrom(int64_t pos) const
{
    return std::lower_bound(gaps_.begin(), gaps_.end(), pos, endsBefore);
}

int FrameReader::gapAt(int64_t pos) const
{
    auto it = gapFrom(pos);
    return it != gaps_.end() && it->first == pos ? it->second : 0;
}

int FrameReader::gapInside(int64_t from, int64_t to, int64_t* where) const
{
    int best = 0;
    auto it = gapFrom(from + 1);
    for (; it != gaps_.end() && it->first < to; ++it) {
        if (it->second > best) {
            best = it->second;
            if (where) *where = it->first;
        }
    }
    return best;
}

bool FrameReader::framedAt(int64_t k) const
{
    const int g = gapAt(k);
    return counts(g) && gapInside(k, k + L) < g - std::max(2000, 3 * charUs_);
}

bool FrameReader::silenceShown(int64_t k, int64_t pos) const
{
    // The first block since the opening began after no silence the line is
    // known to have had: unless it is a marked frame (a block read off at
    // the opening rarely is one), the silence after it may be the PC
    // handing the next characters over late, and the next block decides.
    return k != 0 || markedAt(k) || counts(gapAt(k)) || whole(pos);
}

bool FrameReader::frameAtSilenceInside(int64_t k) const
{
    for (const auto& [pos, gap] : gaps_)
        if (pos > k && pos < k + L && counts(gap) && (!whole(pos) || frameAt(pos))) return true;
    return false;
}

bool FrameReader::brokenAt(int64_t k, int64_t* where) const
{
    const int inside = gapInside(k, k + L, where);
    return counts(inside) && inside >= gapAt(k) - std::max(2000, 3 * charUs_);
}

bool FrameReader::fitsPadding(const char* block) const
{
    if (!notRight_ && rightAligned_ >= PaddingLearnt) return frames::rightAligned(block);
    if (!notLeft_ && leftAligned_ >= PaddingLearnt) return frames::leftAligned(block);
    return true;
}

std::optional<StampFrame> FrameReader::frameAt(int64_t k) const
{
    if (!whole(k)) return std::nullopt;
    // The ranges of the status fields only tell places apart: at the
    // boundary the layout is a frame's only check.
    const FrameParse parse = parseStampFrame(at(k), L);
    if (!parse.frame || !fitsPadding(at(k))) return std::nullopt;
    return parse.frame;
}

bool FrameReader::markedInRangeAt(int64_t k) const
{
    if (!whole(k) || !markerAt(at(k))) return false;
    const std::optional<StampFrame> f = frameAt(k);
    return f && f->marker && f->kind != FrameKind::ParamReadBack && statusFieldsInRange(*f);
}

bool FrameReader::markedAt(int64_t k) const
{
    if (!whole(k) || !markerAt(at(k))) return false;
    const std::optional<StampFrame> f = frameAt(k);
    return f && f->marker;
}

bool FrameReader::carriesMarker() const
{
    if (markedSeen_) return true;
    for (int64_t r = pos0_; r + L <= end(); ++r)
        if (markedAt(r)) return true;
    return false;
}

bool FrameReader::plausibleAt(int64_t k) const { return markedInRangeAt(k) && !brokenAt(k) && !lastFieldBefore(k); }

bool FrameReader::lastFieldBefore(int64_t k) const
{
    // A USB adapter hands a frame's last field over when its latency timer
    // runs out, well after the line fell silent: the port sees most of the
    // silence before that field and only what is left of it after. Where
    // the frame after it begins at that remnant (or is not whole yet to
    // tell), a block read from that field on is no frame of the line, even
    // when it reads as marked (123 held in field 29).
    const int64_t q = k + StampFieldWidth;
    auto it = gapFrom(k + 1);
    if (it != gaps_.end() && it->first == q) return !whole(q) || markedInRangeAt(q);
    return tailBefore(k);
}

bool FrameReader::tailBefore(int64_t k) const
{
    // The PC handed the adapter's piece holding a frame's last field over
    // late, or so unevenly that the adapter's rhythm was not recognised: the
    // port saw the silence before that field and little or none of it after
    // it (what the characters after it catch up on is no silence), as it
    // sees a silence before a frame that begins with that field. Where a
    // marked frame in range begins after the field (or the block there is
    // not whole yet to tell), nothing on the line tells the two places
    // apart: the block from the silence on is not taken for a frame.
    for (const auto& [at, end] : tails_)
        if (at == k && gapAt(k) > 0) return !whole(end) || markedInRangeAt(end);
    return false;
}

int64_t FrameReader::rivalOf(int64_t k, int64_t from, int64_t to, bool weighGaps) const
{
    for (int64_t r = std::max(from, pos0_); r + L <= std::min(to, end()); ++r) {
        // The frames at this boundary, and the same read one or two
        // characters off (blanks before or after the digits), are no rival.
        const int64_t apart = ((r - k) % L + L) % L;
        if (apart <= 2 || apart >= L - 2) continue;
        if (weighGaps ? plausibleAt(r) : markedInRangeAt(r)) return r;
    }
    return -1;
}

int64_t FrameReader::bestOfRun(int64_t k, bool weighGaps) const
{
    int64_t best = k;
    int rank = -1;
    for (int64_t r = k; r <= k + 2 && whole(r); ++r) {
        if (!(weighGaps ? plausibleAt(r) : markedInRangeAt(r))) continue;
        const int ra = frames::rightAligned(at(r)) ? 2 : frames::leftAligned(at(r)) ? 1 : 0;
        if (ra > rank) {
            rank = ra;
            best = r;
        }
    }
    return best;
}

int FrameReader::paddingRank(int64_t k) const
{
    if (!whole(k)) return -1;
    return frames::rightAligned(at(k)) ? 2 : frames::leftAligned(at(k)) ? 1 : 0;
}

bool FrameReader::betterPaddedNear(int64_t k) const
{
    const int rank = paddingRank(k);
    for (int64_t r = k - 2; r <= k + 2; ++r)
        if (r != k && paddingRank(r) > rank && markedAt(r)) return true;
    return false;
}

void FrameReader::dropBefore(int64_t pos)
{
    pos = std::min(pos, end());
    if (pos <= pos0_) return;
    buf_.remove(0, qsizetype(pos - pos0_));
    pos0_ = pos;
    // The silences of a frame's length before the characters kept still
    // weigh a block placed at their start.
    auto it = gapFrom(pos - L);
    gaps_.erase(gaps_.begin(), it);
    tails_.erase(tails_.begin(), std::find_if(tails_.begin(), tails_.end(),
                                              [pos](const std::pair<int64_t, int64_t>& t) { return t.first >= pos; }));
}

FrameReader::Taken FrameReader::take(const QByteArray& chars, const std::vector<Arrival>& arrivals)
{
    const int64_t base = end();
    buf_ += chars;
    Taken out;
    for (const Arrival& a : arrivals) {
        const int n = std::max(1, a.count);
        // A piece begun in an earlier read has arrived already; one that
        // the port saw in the same look as the piece after a silence came
        // with it.
        if (a.us == lastUs_) {
            if (a.us == pileUs_ && base + a.offset == piles_[size_t(pileNext_)].end) piles_[size_t(pileNext_)].end += n;
            continue;
        }
        settle(base + a.offset + n, a.us);
        pieceArrived(base + a.offset, n, a.us);
    }
    // A gap inside a block is weighed once a piece after it has shown
    // whether the line made it (see settle); a loaded PC makes up pauses
    // longer than any device's.
    placeSpans();
    if (settling()) return out;
    while (step(out)) {
    }
    if (state_ == State::Searching) dropBefore(end() - SearchSpan);
    return out;
}

FrameReader::Taken FrameReader::lineQuiet(int64_t silence)
{
    Taken out;
    if (lastUs_ < 0 || buf_.isEmpty()) return out;
    silence -= pieceWaitUs_;
    if (silence >= GapFloorUs) openSettle(end(), 0, noteGap(end(), cappedGap(silence), lastUs_));
    while (step(out)) {
    }
    return out;
}

bool FrameReader::settling() const
{
    if (!settleOpen_ || settleCount_ == 0 || state_ == State::Searching) return false;
    if (gaps_.empty() || gaps_.back().first != settleAt_ || !counts(gaps_.back().second)) return false;
    // Inside the block to decide, or the one after the held block: a gap
    // at a boundary ends a frame whoever made it.
    const int64_t to = bound_ + (state_ == State::Held ? 2 * L : L);
    return settleAt_ > bound_ && settleAt_ < to && settleAt_ != bound_ + L;
}

int FrameReader::wanted() const
{
    // The piece after a gap that is not settled yet (its own piece may run
    // on in the port).
    if (settling())
        return int(std::clamp<int64_t>(std::max(end(), settleAt_ + settleCount_) + 1 - end(), 1, 2 * L));
    // The blocks where the silence inside a timer piece may lie.
    if (!spans_.empty() && !whole(spans_.front().end))
        return int(std::clamp<int64_t>(spans_.front().end + L - end(), 1, 2 * L));
    int64_t need = end() + L;
    switch (state_) {
    case State::InStep:
        need = bound_ + L;
        break;
    case State::Held:
        need = hold_ == Hold::Gap ? std::max(heldGapAt_ + L, bound_ + L) : bound_ + 2 * L;
        // Still held with the next block whole: a pause inside that block
        // waits for the block at the pause, a read-back for the block after
        // it. Asking for more would leave the held frame, and the one after
        // it, a whole frame late.
        if (hold_ != Hold::Gap && end() >= bound_ + 2 * L) {
            int64_t pause = -1;
            need = bound_ + 3 * L;
            if (brokenAt(bound_ + L, &pause) && pause >= 0) need = pause + L;
            // The block one field on, where a frame with a field sent twice
            // ended.
            if (lastFieldMayFollow()) need = std::min(need, bound_ + 2 * L + StampFieldWidth);
        } else if (offeredOnceRunOn() && answeredAt_ != bound_ && end() <= bound_ + L + StampFieldWidth) {
            // The characters that show whether the line runs on past it.
            need = bound_ + L + StampFieldWidth + 1;
        }
        break;
    case State::Searching:
        // The frame begun after the latest gap, once it is whole, or the one
        // that would follow the latest marked frame.
        for (auto g = gaps_.rbegin(); g != gaps_.rend(); ++g)
            if (counts(g->second) && g->first + L > end()) {
                need = g->first + L;
                break;
            }
        // The next block at that place (its frame and the next one whole
        // have not placed it yet, so a single character cannot either).
        if (need == end() + L)
            for (int64_t k = end() - L; k >= pos0_; --k)
                if (plausibleAt(k)) {
                    need = k + ((end() - k) / L + 1) * L;
                    break;
                }
        break;
    }
    return int(std::clamp<int64_t>(need - end(), 1, 2 * L));
}

bool FrameReader::step(Taken& out)
{
    switch (state_) {
    case State::Searching: return search(out);
    case State::InStep: return decideBlock(out);
    case State::Held: return decideHeld(out);
    }
    return false;
}

void FrameReader::handOut(Taken& out, int64_t k, const StampFrame& f)
{
    out.frames.push_back(f);
    if (f.marker) markedSeen_ = true;
    // The read request has its answer.
    if (f.kind == FrameKind::ParamReadBack) readAskedUs_ = -1;
    held31_ = f[fld::Cooling] == SynchroMarker ? std::min(held31_ + 1, Held31Learnt) : 0;
    learnHeld123(f);
    out.answerable = f.marker;
    if (k == answeredAt_) out.answeredHeld = int(out.frames.size()) - 1;
    uncertainTold_ = false;
    const char* block = at(k);
    if (frames::rightAligned(block))
        ++rightAligned_;
    else
        notRight_ = true;
    if (frames::leftAligned(block))
        ++leftAligned_;
    else
        notLeft_ = true;
    inside_[size_t(insideNext_)] = gapInside(k, k + L);
    insideNext_ = (insideNext_ + 1) % int(inside_.size());
}

void FrameReader::release(Taken& out, bool give)
{
    if (give) handOut(out, bound_, held_);
    hold_ = Hold::None;
    endByNext_ = false;
    bound_ += L;
    state_ = State::InStep;
    dropBefore(bound_ - L);
}

void FrameReader::lock(int64_t k, Taken& out)
{
    if (slipPending_ && (k - lostAt_) % L != 0) out.lostStep = true;
    slipPending_ = false;
    state_ = State::InStep;
    hold_ = Hold::None;
    endByNext_ = false;
    bound_ = k;
    rival_ = -1;
    dropBefore(k - L);
}

void FrameReader::lose(Taken& out, bool uncertain)
{
    if (state_ != State::Searching && !slipPending_) {
        slipPending_ = true;
        lostAt_ = bound_;
    }
    // The block that failed is not placed again.
    if (state_ != State::Searching) notBefore_ = bound_ + 1;
    state_ = State::Searching;
    hold_ = Hold::None;
    endByNext_ = false;
    rival_ = -1;
    out.answerable = false;
    if (uncertain && !uncertainTold_) out.uncertain = true;
    if (uncertain) uncertainTold_ = true;
}

bool FrameReader::decideBlock(Taken& out)
{
    const int64_t b = bound_;
    if (!whole(b)) return false;
    int64_t gapAt = -1;
    // On a line with gaps, any gap inside that counts may be where the LE's
    // frame ended, however long the one at its start (a loaded PC can make
    // that one longer).
    if (brokenAt(b, &gapAt) || (counts(this->gapAt(b)) && counts(gapInside(b, b + L, &gapAt)))) {
        // A gap inside the block: the block at that gap tells whether the
        // line slipped there.
        state_ = State::Held;
        hold_ = Hold::Gap;
        heldGapAt_ = gapAt;
        out.answerable = false;
        return true;
    }
    const bool framed = framedAt(b);
    // A block that reads as a read-back no read asked for is weighed as a
    // block that does not read.
    const std::optional<StampFrame> f = sentFrameAt(b);
    // The line fell silent inside the block: whatever the block turns out
    // to be, the last frame's row is no answer to it.
    if (counts(gapInside(b, b + L))) out.answerable = false;
    if (!f) {
        out.answerable = false;
        if (framed) {
            // A gap before it and none inside: the LE sent it so.
            out.badFrame = true;
            bound_ += L;
            dropBefore(bound_ - L);
            return true;
        }
        state_ = State::Held;
        hold_ = Hold::Bad;
        return true;
    }
    held_ = *f;
    state_ = State::Held;
    hold_ = Hold::End;
    if (!framed) {
        // Only the content places this block: another place where marked
        // frames fit holds it; the same place the next time too leaves
        // nothing to tell them apart.
        const int64_t r = rivalOf(b, b - L, b + L);
        if (r >= 0) {
            if (rival_ >= 0 && r - b == rival_) {
                lose(out, true);
                return true;
            }
            rival_ = r - b;
            hold_ = Hold::Rival;
        } else {
            rival_ = -1;
        }
    }
    return true;
}

bool FrameReader::decideHeld(Taken& out)
{
    const int64_t b = bound_;
    const int64_t next = b + L;
    switch (hold_) {
    case Hold::Gap: {
        // The silences inside turned out to lie elsewhere (after characters
        // the device held back): the block is decided again.
        if (!counts(gapInside(b, next))) {
            state_ = State::InStep;
            hold_ = Hold::None;
            return true;
        }
        // Every silence inside that counts is weighed, once the block at the
        // latest of them is whole.
        const auto first = gapFrom(b + 1);
        auto last = first;
        for (auto it = first; it != gaps_.end() && it->first < next; ++it)
            if (counts(it->second)) last = it;
        heldGapAt_ = last->first;
        if (!whole(heldGapAt_)) return false;
        // A gap is evidence, not proof (a loaded PC hands characters over
        // late): the line slipped there only when a marked frame in range
        // begins at the gap (the longest such gap first). With any values in
        // the fields, a block read a few fields off is a frame too, but
        // rarely a marked one.
        int64_t slipAt = -1;
        int slipGap = 0;
        bool markedOutOfRange = false;
        for (auto it = first; it != gaps_.end() && it->first < next; ++it) {
            if (!counts(it->second)) continue;
            if (plausibleAt(it->first) && it->second > slipGap) {
                slipAt = it->first;
                slipGap = it->second;
            } else if (markedAt(it->first)) {
                markedOutOfRange = true;
            }
        }
        if (slipAt >= 0) {
            // A frame begins at the gap: the block was none.
            lose(out, false);
            lock(slipAt, out);
            return true;
        }
        // A marked frame out of range there: nothing tells which is the
        // line's place.
        if (markedOutOfRange) {
            lose(out, false);
            return true;
        }
        // On a line whose last block began after a silence, a block that
        // did not, with one inside it, lies across the line's gap.
        if (counts(gapAt(b - L)) && !counts(gapAt(b))) {
            lose(out, false);
            return true;
        }
        // The PC handed characters over late, or the device paused: the
        // block stands or falls on its own, by its content. A block that is
        // no marked frame in range, with a frame of any kind beginning at a
        // silence inside it, is where the line slipped (a frame sent with
        // fields lost, the next one begun at the silence). A block with no
        // marker may be a frame sent with a field lost or twice, read at
        // the old place: the silence after it says nothing, only the next
        // block at its place shows its end.
        heldGapAt_ = -1;
        const std::optional<StampFrame> f = sentFrameAt(b);
        if (f && !markedInRangeAt(b) && frameAtSilenceInside(b)) {
            lose(out, false);
            return true;
        }
        if (f) {
            held_ = *f;
            hold_ = Hold::End;
            endByNext_ = !f->marker;
        } else {
            hold_ = Hold::Bad;
        }
        return true;
    }
    case Hold::Bad: {
        // A marked block after it shows a bad frame; one with its status
        // fields out of range only where it does not lie across the line's
        // gap (the LE's frame may have ended at a silence inside the held
        // block, and a block a field off read as marked).
        const bool nextMarked = whole(next) && frameAt(next) && frameAt(next)->marker && !brokenAt(next) &&
                                (markedInRangeAt(next) || !nextAcrossGap(b));
        if (framedAt(next) || nextMarked) {
            out.badFrame = true;
            out.answerable = false;
            release(out, false);
            return true;
        }
        if (!whole(next)) return false;
        lose(out, false);
        return true;
    }
    case Hold::End:
    case Hold::Rival: {
        // The line fell silent right after it: the frame ended there.
        // Back to back, only a silence longer than a late hand-over does.
        const int after = gapAt(next);
        const bool maybeLate = endsOnlyBySilence() && after < LateHandOverUs && pileAfter(next);
        // A block one field short of a marked frame ends only where the
        // next block shows it.
        if (counts(after) && !endByNext_ && !oneFieldShort() && !maybeLate) {
            // A block read at the opening is no frame by its end alone (see
            // silenceShown).
            if (!silenceShown(b, next)) return false;
            // A longer silence just before its end is where a frame cut short
            // ended; the one after it, the PC handing characters over late.
            if (gapAt(next) < gapInside(next - 2 * StampFieldWidth, next) - std::max(2000, 3 * charUs_) ||
                (gapAt(next) < LateHandOverUs && lateAfterCutShort(next))) {
                lose(out, false);
                return true;
            }
            // A silence moved after a piece where a marked frame in range
            // begins shows no end of a block that is no marked frame in
            // range.
            const int moved = endMovedPastFrame(b);
            if (moved < 0) return false;
            if (moved > 0) {
                lose(out, false);
                return true;
            }
            // The characters before the silence came all at once: where in
            // them the line fell silent is weighed once the blocks there are
            // whole.
            const int64_t pile = pileEndingAt(b, next);
            if (pile >= 0) {
                if (!whole(next + L - 1)) return false;
                if (frameInPile(pile, next)) {
                    lose(out, false);
                    return true;
                }
            }
            if (!lastFieldMayFollow()) {
                release(out, true);
                return true;
            }
            // A block that may be a field short of its end, and a silence
            // after it that the PC may have made by holding that field back:
            // a silence one field on, or a marked frame in range there where
            // none lies right after the silence (the next frame, its gap
            // taken up by the late hand-over), says the line's frame ended
            // there. Once the block there is whole and says neither, the
            // silence stands.
            const int64_t on = next + StampFieldWidth;
            if (counts(gapAt(on)) || (markedInRangeAt(on) && !markedInRangeAt(next))) {
                lose(out, false);
                return true;
            }
            if (!whole(on)) return false;
            release(out, true);
            return true;
        }
        if (!whole(next)) return false;
        // Back to back, a silence no longer than a late hand-over may be the
        // PC's: it shows the end once the next block is a marked frame at
        // its place, not the same read a character or two off.
        if (counts(after) && maybeLate && !endByNext_ && !oneFieldShort() && markedAt(next) &&
            !betterPaddedNear(next) && !brokenAt(next)) {
            release(out, true);
            return true;
        }
        // On a line with gaps, a block with a silence before it and another
        // inside it ends where the line falls silent, or not at all: the
        // silence inside may be where the LE's frame ended, and the next
        // block at its place a frame that began there. Where no frame of
        // any kind begins at any silence inside that counts, those silences
        // are the PC's: a piece it handed over late (a frame's last piece
        // seen after most of the silence that followed it on the line, so
        // little or none shows after the block). Such a block ends as one
        // the gaps say nothing about: where a marked frame in range begins
        // at its place.
        if (counts(gapAt(b)) && counts(gapInside(b, next)) && frameAtSilenceInside(b)) {
            lose(out, false);
            return true;
        }
        const std::optional<StampFrame> n = frameAt(next);
        if (hold_ == Hold::Rival) {
            const int64_t r = rivalOf(next, b, next + L);
            if (r >= 0 && r - next == rival_) {
                lose(out, true);
                return true;
            }
        }
        // A block whose status fields leave their ranges, with a marked
        // frame in range at another place beside it, is the line slipped
        // onto that place (a field holding 123 can make the old place read
        // as marked).
        // Only the content counts here: a pause inside the block may be a
        // late hand-over by the PC.
        if (!markedInRangeAt(b) && rivalOf(b, b, next + L) >= 0) {
            lose(out, false);
            return true;
        }
        // A parameter read-back at its place after it (what an LE sends in
        // the stead of one status frame when asked) carries no marker, so it
        // confirms the frame's end only once its own end shows: the line
        // falls silent after it or a marked frame follows it at its place.
        // A loaded PC can hand the frame and its read-back over together.
        // Only while a read is outstanding: an LE sends no read-back unasked.
        if (n && !n->marker && n->kind == FrameKind::ParamReadBack && readBackDue(next) && !brokenAt(next)) {
            const int64_t after = next + L;
            if (counts(gapAt(after))) {
                release(out, true);
                return true;
            }
            if (!whole(after)) return false;
            if (markedInRangeAt(after) && !brokenAt(after)) {
                release(out, true);
                return true;
            }
        }
        // A marked frame in range at its place after it: its end was where
        // the next began. Anything less could be the same frame read off, or
        // both read a few fields off (a block that loses or repeats a field
        // before 123 held in another field reads as marked; its status
        // fields then hold other fields' values). A held block that reads
        // as marked with its status fields out of range is no frame either
        // unless the line falls silent after it.
        if (n && markedInRangeAt(next) && (!held_.marker || markedInRangeAt(b)) && !betterPaddedNear(next)) {
            // A pause inside it no longer than a device makes (a USB
            // adapter's latency timer) says the line slipped only where a
            // marked frame begins at the pause.
            int64_t pause = -1;
            const bool broken = brokenAt(next, &pause);
            if (broken && gapInside(next, next + L) > DevicePauseUs) {
                lose(out, false);
                return true;
            }
            if (!broken || (whole(pause) && !markedAt(pause))) {
                release(out, true);
                return true;
            }
            if (!whole(pause)) return false;
        }
        lose(out, false);
        return true;
    }
    case Hold::None: break;
    }
    state_ = State::InStep;
    return true;
}

int64_t FrameReader::twiceRunning(bool weighGaps, bool* alone) const
{
    // Of a run of places that read the same frame (blanks before or after
    // its digits), the one whose padding fits best.
    std::vector<int64_t> places;
    for (int64_t k = pos0_; k + L <= end(); ++k) {
        if (k < notBefore_ || !(weighGaps ? plausibleAt(k) : markedInRangeAt(k))) continue;
        if (!places.empty() && k - places.back() <= 2) continue;
        places.push_back(bestOfRun(k, weighGaps));
        k = std::max(k, places.back());
    }
    int64_t k = -1;
    for (int64_t place : places)
        if (std::find(places.begin(), places.end(), place - L) != places.end()) k = place;
    *alone = true;
    for (int64_t other : places) {
        const int64_t apart = ((other - k) % L + L) % L;
        if (apart > 2 && apart < L - 2) *alone = false;
    }
    return k;
}

bool FrameReader::search(Taken& out)
{
    out.answerable = false;
    // Marked frames twice running at one place, and no other place where a
    // marked frame in range lies: the content alone places the boundary,
    // whatever pauses the device put inside the blocks (a gap there is
    // weighed once in step).
    bool alone = false;
    int64_t k = twiceRunning(false, &alone);
    if (k >= 0 && alone) {
        lock(k, out);
        return true;
    }
    // A block with a silence before and after it and none inside, the
    // latest first; or the first block since the opening, ended by a silence
    // (the silence seen at the opening says nothing by itself).
    for (auto g = gaps_.rbegin(); g != gaps_.rend(); ++g) {
        if (!counts(g->second)) continue;
        const int64_t k = g->first - L;
        if (!whole(k) || k < notBefore_) continue;
        if (gapInside(k, k + L) >= std::min(g->second, k == 0 ? g->second : gapAt(k)) - std::max(2000, 3 * charUs_))
            continue;
        // A silence inside that counts may be where a frame began: the PC's
        // late hand-overs can frame a block as well as the LE's gaps.
        if (counts(gapInside(k, k + L))) continue;
        // A marked frame out of range places nothing where a marked frame in
        // range lies beside it, whatever the gaps say.
        if (!markedInRangeAt(k) && rivalOf(k, k - L, end(), false) >= 0) continue;
        // A device's pauses (a USB adapter's latency timer) can frame a
        // block a few characters or fields off: the gaps place only a
        // marked frame.
        const std::optional<StampFrame> f = frameAt(k);
        if (!f || (!f->marker && carriesMarker()) || lastFieldBefore(k) || fieldEarlier(k)) continue;
        // A silence the PC made (the characters after it came all at once)
        // with another that counts less than a frame before it: either may
        // be where the LE's frame began.
        if (!markedInRangeAt(k) && pileAfter(k) && counts(gapInside(k - L, k))) continue;
        if (k == 0 && !counts(gapAt(k))) {
            // The opening fell anywhere in a frame, and a USB adapter's or
            // the PC's pause right after the first 160 characters frames
            // that block wherever it lies: only a marked frame begins there,
            // and not on a line where two places have fitted as well (one
            // block cannot tell them apart).
            if (!f->marker || uncertainTold_ || rivalOf(k, pos0_, end()) >= 0) continue;
        } else if (!counts(gapAt(k))) {
            continue;
        }
        lock(k, out);
        return true;
    }

    // Else two marked frames running that no gap breaks, at a place no
    // other fits as well.
    k = twiceRunning(true, &alone);
    if (k < 0) return false;
    if (!alone) {
        lose(out, true);
        return false;
    }
    lock(k, out);
    return true;
}

const StampFrame* FrameReader::answerableHeld() const
{
    if (state_ != State::Held || hold_ != Hold::End || answeredAt_ == bound_) return nullptr;
    if (!held_.marker || held_.kind != FrameKind::Status || !markedInRangeAt(bound_)) return nullptr;
    if (counts(gapInside(bound_, bound_ + L))) return nullptr;
    // A silence in a timer piece not placed yet may lie inside it (a frame
    // cut short).
    for (const Span& span : spans_)
        if (span.at > bound_ && span.at < bound_ + L) return nullptr;
    if (rivalOf(bound_, bound_ - L, end()) >= 0) return nullptr;
    // On a line with gaps the held block's end is due a gap right after
    // it, which shows soon after the block (the frame is then answered at
    // the next tick). One that reads 123 in field 31 too may be a frame
    // with a field sent twice before its marker, its last field still to
    // come before that gap: it is offered only once the line has run on
    // past it with no gap (the LE's frames come back to back now, and no
    // gap will show the end).
    if (offeredOnceRunOn() && !ranOnPast(bound_ + L)) return nullptr;
    return &held_;
}

} // namespace orv
