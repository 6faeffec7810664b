#pragma once
// Random lines for the line object, drawn from named scenarios: the shape
// of an LE's line (its padding, the gap between its frames) and the faults
// done to it (123 held in a field, the marker missing, the PC handing
// characters over late, a slip in a frame, two slips in a row), each line
// handed over by one of the deliveries of LineRig.h (pieces of 1 to 200
// characters, single characters, a UART's FIFO, a USB adapter's packets or
// its latency timer), the port opening in the middle of a frame. The LEs
// send random values, their status flags in range, and the frame's number
// in fields 20 and 21, so that every frame differs.
// What it counts: frames handed out that the LE never sent, and held frames
// answered at the transmit tick from fields no frame sent holds (both must
// be none).
#include "link/LineRig.h"
#include "model/Frames.h"

#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string_view>

namespace lineprop {

// What a line is drawn from; the line each makes is in `Scenarios` below.
enum class Scenario {
    // How the LE pads its fields (a line's shape).
    BlanksBefore,
    ZeroPadded,
    BlanksAfter,
    // The gap after each frame (a line's shape).
    BackToBack,
    Gaps,
    UsbTimerGaps,
    // Faults of the whole line.
    Held123,
    MarkerMissing,
    LateHandOvers,
    // A slip done to one frame.
    CharactersLost,
    FieldsLost,
    FieldsLostBeforeHeld,
    FieldTwice,
    LastCharacterLost,
    LastFieldLost,
    StrayBytes,
    GarbledField,
    // Two slips, to a frame and to the next.
    CutShortThenFieldTwice,
    FieldTwiceThenFieldsLost,
    StrayBytesThenFieldsLost,
};

// Each scenario with its name (as bench/line_property --scenario takes it)
// and the line it makes. A line's shape is drawn from the shapes a run
// names (from all of them when it names none of a kind); a fault is done
// only where the run names it. A slip is done to one frame in ten from the
// fourth on, drawn among the slips named.
struct ScenarioInfo {
    Scenario id;
    const char* name;
    const char* line;
};
inline constexpr ScenarioInfo Scenarios[] = {
    {Scenario::BlanksBefore, "blanks-before", "fields padded with blanks before their digits (as le-sim pads them)"},
    {Scenario::ZeroPadded, "zero-padded", "fields padded with zeros before their digits"},
    {Scenario::BlanksAfter, "blanks-after", "fields padded with blanks after their digits"},
    {Scenario::BackToBack, "back-to-back",
     "frames back to back: no gap, only the content and the device's own pauses say where a frame ends"},
    {Scenario::Gaps, "gaps",
     "the same gap of 0 to 167 ms after every frame; a device's pauses inside a frame (a USB adapter's latency "
     "timer, up to 16 ms) can be as long, and the PC's late hand-overs longer"},
    {Scenario::UsbTimerGaps, "usb-timer-gaps",
     "the same gap of 12 or 13 ms after every frame: on a USB adapter's 16 ms latency timer a frame's last "
     "characters come in one piece with the next frame's first, and its pauses frame blocks a field off"},
    {Scenario::Held123, "held-123",
     "on two lines in three, 123 (the marker's value) held in one field of every frame (field 30: none but "
     "the marker): a block that many fields off reads as marked too, and back to back its status fields may "
     "be in range there"},
    {Scenario::MarkerMissing, "marker-missing",
     "one frame in twenty without the marker (field 30 reads 0 to 122) on a line that carries it"},
    {Scenario::LateHandOvers, "late-hand-overs",
     "the PC handing pieces over 60 ms late, those that begin in a stretch of 20 characters somewhere on the "
     "line and one piece in 400: a silence inside a frame as long as a gap, or a frame's last field alone "
     "after one"},
    {Scenario::CharactersLost, "characters-lost",
     "1 to 60 characters lost from a frame: every field after them read off by that many"},
    {Scenario::FieldsLost, "fields-lost",
     "1 to 6 whole fields lost from a frame: the rest of it reads as a frame a few fields off, marked or not"},
    {Scenario::FieldsLostBeforeHeld, "fields-lost-before-held",
     "on a line with 123 held in field H, a frame's first H+2 fields lost: the block where it began reads "
     "the next frame's held 123 as its marker, and so does every block a frame on (draws the held field as "
     "held-123 does)"},
    {Scenario::FieldTwice, "field-twice",
     "a field sent twice (165 characters): read from its second field it is a marked frame; with 123 held in "
     "field 29 it reads as marked from its start too, one field short of its end, 123 in field 31"},
    {Scenario::LastCharacterLost, "last-character-lost",
     "a frame cut short by its last character: the next frame's first character completes it"},
    {Scenario::LastFieldLost, "last-field-lost",
     "a frame cut short by its last field: the next frame's first field completes it, as a frame an LE could "
     "send"},
    {Scenario::StrayBytes, "stray-bytes", "1 to 30 stray bytes (0x80 to 0xe3) inside a frame"},
    {Scenario::GarbledField, "garbled-field",
     "a field garbled to \"abcde\": a bad frame where it should be, not a slip"},
    {Scenario::CutShortThenFieldTwice, "cut-short-then-field-twice",
     "a frame cut short by its last character or field, the next with a field sent twice: cut short by its "
     "last field and then one of fields 0 to 3 twice, the blocks where the frames were read as two frames an "
     "LE could send"},
    {Scenario::FieldTwiceThenFieldsLost, "field-twice-then-fields-lost",
     "a frame with a field sent twice, the next with 1 to 6 fields lost: the line runs a field late, then "
     "early"},
    {Scenario::StrayBytesThenFieldsLost, "stray-bytes-then-fields-lost",
     "a frame that gained stray bytes, the next with 1 to 6 fields lost: a block that began after no "
     "silence lies across the line's gap"},
};

inline const char* name(Scenario s)
{
    for (const ScenarioInfo& i : Scenarios)
        if (i.id == s) return i.name;
    return "";
}

inline std::optional<Scenario> scenarioNamed(std::string_view text)
{
    for (const ScenarioInfo& i : Scenarios)
        if (text == i.name) return i.id;
    return std::nullopt;
}

// The scenarios a run draws its lines from.
class ScenarioSet {
public:
    constexpr ScenarioSet() = default;
    constexpr ScenarioSet(std::initializer_list<Scenario> scenarios)
    {
        for (Scenario s : scenarios) bits_ |= bit(s);
    }
    constexpr bool has(Scenario s) const { return bits_ & bit(s); }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr ScenarioSet operator|(ScenarioSet o) const { return fromBits(bits_ | o.bits_); }
    constexpr ScenarioSet& operator|=(Scenario s)
    {
        bits_ |= bit(s);
        return *this;
    }
    constexpr bool operator==(const ScenarioSet&) const = default;

private:
    static constexpr uint32_t bit(Scenario s) { return uint32_t(1) << int(s); }
    static constexpr ScenarioSet fromBits(uint32_t b)
    {
        ScenarioSet s;
        s.bits_ = b;
        return s;
    }
    uint32_t bits_ = 0;
};

// The faults of a whole line, and every single slip.
inline constexpr ScenarioSet LineFaults{Scenario::Held123, Scenario::MarkerMissing, Scenario::LateHandOvers};
inline constexpr ScenarioSet Slips{Scenario::CharactersLost, Scenario::FieldsLost,   Scenario::FieldsLostBeforeHeld,
                                   Scenario::FieldTwice,     Scenario::LastCharacterLost, Scenario::LastFieldLost,
                                   Scenario::StrayBytes,     Scenario::GarbledField};
inline constexpr ScenarioSet EveryFault = LineFaults | Slips;
// The full run: every scenario but those that narrow another (usb-timer-gaps
// narrows gaps; a pair makes two slips in a row, which the full run makes
// only by chance). A seed draws the line it always drew.
inline constexpr ScenarioSet FullRun =
    EveryFault | ScenarioSet{Scenario::BlanksBefore, Scenario::ZeroPadded, Scenario::BlanksAfter,
                             Scenario::BackToBack, Scenario::Gaps};

struct Result {
    int sent = 0, taken = 0, notSent = 0, outOfOrder = 0, slips = 0, told = 0;
    // Held frames answered at the transmit tick, and of them those whose
    // fields 0-30 no frame sent holds.
    int answeredHeld = 0, answeredNotSent = 0;
};

// What a line was and where each frame handed out that was never sent lay
// on it, for finding out why (bench/line_property --dump).
struct Dump {
    QByteArray header;
    std::vector<QByteArray> slips;     // what was done to which frame
    std::vector<QByteArray> unsent;    // each frame handed out but never sent, and where it lay
};

inline QByteArray describe(const orv::StampFrame& f)
{
    QByteArray t;
    for (int v : f.fields) t += QByteArray::number(v) + ' ';
    return t;
}

namespace draw {

// One or two scenarios to draw one from.
struct Among {
    Scenario members[2];
    int count = 1;
};

// A line's shape: one of `among`, by weight, of those the run names, or of
// those the full run names where it names none.
struct Weighted {
    Scenario s;
    int weight;
};
inline constexpr Weighted Paddings[] = {
    {Scenario::BlanksBefore, 1}, {Scenario::ZeroPadded, 1}, {Scenario::BlanksAfter, 1}};
inline constexpr Weighted GapKinds[] = {{Scenario::BackToBack, 1}, {Scenario::Gaps, 3}, {Scenario::UsbTimerGaps, 1}};

template <class Pick>
Scenario shape(Pick& pick, ScenarioSet run, std::span<const Weighted> among)
{
    bool named = false;
    for (const Weighted& w : among) named = named || run.has(w.s);
    const ScenarioSet from = named ? run : FullRun;
    int total = 0;
    for (const Weighted& w : among) total += from.has(w.s) ? w.weight : 0;
    int at = pick(total);
    for (const Weighted& w : among) {
        if (!from.has(w.s)) continue;
        if (at < w.weight) return w.s;
        at -= w.weight;
    }
    return among.front().s;
}

// The slips as the full run draws them: one of these kinds, then one of the
// kind's slips. A run draws among the kinds it names a slip of, then among
// the slips it names of that kind.
inline constexpr Among SlipKinds[] = {
    {{Scenario::CharactersLost}},
    {{Scenario::FieldsLostBeforeHeld, Scenario::FieldsLost}, 2},
    {{Scenario::FieldTwice}},
    {{Scenario::LastCharacterLost, Scenario::LastFieldLost}, 2},
    {{Scenario::StrayBytes}},
    {{Scenario::GarbledField}},
    {{Scenario::CutShortThenFieldTwice}},
    {{Scenario::FieldTwiceThenFieldsLost}},
    {{Scenario::StrayBytesThenFieldsLost}},
};

// Two slips in a row: one of `first` to a frame, one of `then` to the next.
struct Pair {
    Scenario id;
    Among first, then;
};
inline constexpr Pair Pairs[] = {
    {Scenario::CutShortThenFieldTwice,
     {{Scenario::LastCharacterLost, Scenario::LastFieldLost}, 2},
     {{Scenario::FieldTwice}}},
    {Scenario::FieldTwiceThenFieldsLost, {{Scenario::FieldTwice}}, {{Scenario::FieldsLost}}},
    {Scenario::StrayBytesThenFieldsLost, {{Scenario::StrayBytes}}, {{Scenario::FieldsLost}}},
};
inline const Pair* pair(Scenario s)
{
    for (const Pair& p : Pairs)
        if (p.id == s) return &p;
    return nullptr;
}

template <class Pick>
Scenario oneOf(Pick& pick, const Among& a)
{
    return a.count == 1 ? a.members[0] : a.members[pick(a.count)];
}

// The slip a frame takes, of those the run names (fields lost before the
// held field only on a line that holds 123 in one); none when it can take
// none.
template <class Pick>
std::optional<Scenario> slip(Pick& pick, ScenarioSet run, int held)
{
    auto can = [&](Scenario s) { return run.has(s) && (s != Scenario::FieldsLostBeforeHeld || held >= 0); };
    Among kinds[std::size(SlipKinds)];
    int n = 0;
    for (const Among& k : SlipKinds) {
        Among mine{{}, 0};
        for (int i = 0; i < k.count; ++i)
            if (can(k.members[i])) mine.members[mine.count++] = k.members[i];
        if (mine.count) kinds[n++] = mine;
    }
    if (n == 0) return std::nullopt;
    return oneOf(pick, kinds[pick(n)]);
}

// Does slip `s` to `frame` (a single slip, not a pair); false for a garbled
// field, which makes a bad frame, not a slip. A slip draws its numbers in
// the order the run has always drawn them (the length before the place,
// the stray byte before both), so that a seed keeps its line.
template <class Pick>
bool apply(Scenario s, QByteArray& frame, int held, Pick& pick)
{
    switch (s) {
    case Scenario::CharactersLost: {
        const int count = 1 + pick(60);
        frame.remove(pick(160), count);
        return true;
    }
    case Scenario::FieldsLost: {
        const int count = 5 * (1 + pick(6));
        frame.remove(5 * pick(32), count);
        return true;
    }
    case Scenario::FieldsLostBeforeHeld: frame.remove(0, 5 * (held + 2)); return true;
    case Scenario::FieldTwice: {
        const int at = 5 * pick(32);
        frame.insert(at, frame.mid(at, 5));
        return true;
    }
    case Scenario::LastCharacterLost: frame.chop(1); return true;
    case Scenario::LastFieldLost: frame.chop(5); return true;
    case Scenario::StrayBytes: {
        const char byte = char(0x80 + pick(100));
        const int count = 1 + pick(30);
        frame.insert(pick(160), QByteArray(count, byte));
        return true;
    }
    case Scenario::GarbledField: frame.replace(5 * pick(32), 5, "abcde"); return false;
    default: return false;
    }
}

} // namespace draw

// Draws a line of `frames` frames from the scenarios `run` names, with
// `seed`, plays it through `delivery` and counts what the line object made
// of it; `dump`, when given, gets what the line was and where each frame
// never sent lay.
inline Result runOne(uint32_t seed, int frames, linerig::Delivery delivery = linerig::Delivery::Pieces,
                     ScenarioSet run = FullRun, Dump* dump = nullptr)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const Scenario padding = draw::shape(pick, run, draw::Paddings);
    const int held = run.has(Scenario::Held123) || run.has(Scenario::FieldsLostBeforeHeld)
                         ? (pick(3) == 0 ? -1 : pick(32))
                         : -1;
    int64_t gapUs = 0;
    switch (draw::shape(pick, run, draw::GapKinds)) {
    case Scenario::Gaps: gapUs = int64_t(pick(168)) * 1000; break;
    case Scenario::UsbTimerGaps: gapUs = int64_t(12 + pick(2)) * 1000; break;
    default: break;
    }
    const int maxPiece = 1 + pick(200);
    const bool late = run.has(Scenario::LateHandOvers);
    linerig::Sent line;
    Result r;
    // The second slip of a pair, for the next frame.
    const draw::Among* pending = nullptr;
    for (int n = 0; n < frames; ++n) {
        le::Fields f;
        for (int& v : f) v = pick(256);
        f[0] = pick(2);
        f[1] = pick(7);
        f[2] = pick(3);
        f[3] = pick(2);
        f[6] = pick(2);
        f[7] = pick(3);
        f[8] = pick(2);
        f[20] = n / 256;
        f[21] = n % 256;
        f[30] = run.has(Scenario::MarkerMissing) && pick(20) == 0 ? pick(123) : orv::SynchroMarker;
        if (held >= 0 && held != 30) f[size_t(held)] = 123;
        QByteArray t = le::composeFrame(f);
        if (padding == Scenario::ZeroPadded) t.replace(' ', '0');
        if (padding == Scenario::BlanksAfter)
            for (int i = 0; i < 32; ++i) {
                QByteArray field = t.mid(i * 5, 5).trimmed();
                t.replace(i * 5, 5, field.leftJustified(5, ' '));
            }
        line.frames.push_back(t);
        QByteArray sent = t;
        std::optional<Scenario> slip;
        if (pending) {
            slip = draw::oneOf(pick, *pending);
            pending = nullptr;
        } else if (n > 2 && pick(10) == 0) {
            slip = draw::slip(pick, run, held);
            if (slip)
                if (const draw::Pair* p = draw::pair(*slip)) {
                    slip = draw::oneOf(pick, p->first);
                    pending = &p->then;
                }
        }
        if (slip) {
            r.slips += draw::apply(*slip, sent, held, pick);
            if (dump)
                dump->slips.push_back("frame " + QByteArray::number(n) + " at " +
                                      QByteArray::number(line.chars.size()) + ": " + name(*slip) + ", " +
                                      QByteArray::number(sent.size()) + " chars");
        }
        linerig::put(line, sent, gapUs);
    }
    r.sent = frames;
    linerig::Rig rig;
    rig.open();
    rig.answerAtTicks();
    // The first characters come 60 ms after the opening, in a frame.
    const int openAt = pick(160);
    rig.offsetMs = 60 - line.us[size_t(openAt)] / 1000;
    const int64_t lateAt = late ? pick(int(line.chars.size())) : -1;
    std::function<int(int)> lateMs;
    if (late) lateMs = [&](int i) { return (i >= lateAt && i < lateAt + 20) || pick(400) == 0 ? 60 : 0; };
    rig.play(line, openAt, int(line.chars.size()), delivery, [&] { return 1 + pick(maxPiece); }, lateMs);
    rig.ts.advance(300);
    int last = -1;
    if (dump)
        dump->header = QByteArray(name(padding)) + ", 123 held in " + QByteArray::number(held) + ", gap " +
                       QByteArray::number(gapUs / 1000) + " ms, pieces up to " + QByteArray::number(maxPiece) +
                       ", opened at " + QByteArray::number(openAt) +
                       (late ? ", late from " + QByteArray::number(lateAt) : QByteArray(", nothing late"));
    for (const orv::StampFrame& f : rig.out.taken) {
        const int n = linerig::identify(line, f);
        if (n < 0 && dump) {
            QByteArray where;
            for (int k = 0; k + orv::StampFrameLength <= line.chars.size(); ++k) {
                const orv::FrameParse p = orv::parseStampFrame(line.chars.constData() + k, orv::StampFrameLength);
                if (p.frame && p.frame->fields == f.fields) where += QByteArray::number(k) + ' ';
            }
            dump->unsent.push_back("after frame " + QByteArray::number(last) + ", at chars " + where + ": " +
                                   describe(f));
        }
        if (n < 0) ++r.notSent;
        else if (n <= last) ++r.outOfOrder;
        else last = n;
        ++r.taken;
    }
    for (const orv::StampFrame& f : rig.out.answeredAtTick) {
        ++r.answeredHeld;
        if (linerig::identifyAnswer(line, f) < 0) {
            ++r.answeredNotSent;
            if (dump) {
                QByteArray where;
                for (int k = 0; k + orv::StampFrameLength <= line.chars.size(); ++k) {
                    const orv::FrameParse p = orv::parseStampFrame(line.chars.constData() + k, orv::StampFrameLength);
                    if (p.frame && std::equal(f.fields.begin(), f.fields.end() - 1, p.frame->fields.begin()))
                        where += QByteArray::number(k) + ' ';
                }
                dump->unsent.push_back("answered at the tick, at chars " + where + ": " + describe(f));
                // The frame sent it shares the most fields with.
                size_t best = 0;
                int bestSame = -1;
                for (size_t n = 0; n < line.frames.size(); ++n) {
                    const orv::FrameParse p = orv::parseStampFrame(line.frames[n]);
                    int same = 0;
                    for (int i = 0; p.frame && i < 32; ++i) same += p.frame->fields[size_t(i)] == f.fields[size_t(i)];
                    if (same > bestSame) {
                        bestSame = same;
                        best = n;
                    }
                }
                dump->unsent.push_back("  nearest sent, frame " + QByteArray::number(qulonglong(best)) + ": " +
                                       describe(*orv::parseStampFrame(line.frames[best]).frame));
            }
        }
    }
    r.told = rig.out.losses;
    return r;
}

} // namespace lineprop
