#pragma once
// Random lines for the line object: LEs with random values (their status
// flags in range), 123 held in any field, every kind of slip, gaps between
// frames of 0 to 167 ms, handed over by one of the deliveries of LineRig.h
// (pieces of 1 to 200 characters, single characters, a UART's FIFO, a USB
// adapter's packets or its latency timer), and the PC handing characters
// over 60 ms late at random places and at the port's opening.
// What it counts: frames handed out that the LE never sent, and held frames
// answered at the transmit tick from fields no frame sent holds (both must
// be none).
#include "link/LineRig.h"
#include "model/Frames.h"

#include <random>

namespace lineprop {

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

inline Result runOne(uint32_t seed, int frames, linerig::Delivery delivery = linerig::Delivery::Pieces,
                     Dump* dump = nullptr)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const int padding = pick(3);   // 0 blanks before, 1 zeros, 2 blanks after
    const int held = pick(3) == 0 ? -1 : pick(32);
    const int64_t gapUs = pick(4) == 0 ? 0 : int64_t(pick(168)) * 1000;
    const int maxPiece = 1 + pick(200);
    linerig::Sent line;
    Result r;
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
        f[30] = pick(20) == 0 ? pick(123) : orv::SynchroMarker;
        if (held >= 0 && held != 30) f[size_t(held)] = 123;
        QByteArray t = le::composeFrame(f);
        if (padding == 1) t.replace(' ', '0');
        if (padding == 2)
            for (int i = 0; i < 32; ++i) {
                QByteArray field = t.mid(i * 5, 5).trimmed();
                t.replace(i * 5, 5, field.leftJustified(5, ' '));
            }
        line.frames.push_back(t);
        QByteArray sent = t;
        if (n > 2 && pick(10) == 0) {
            ++r.slips;
            const int kind = pick(6);
            switch (kind) {
            case 0: sent.remove(pick(160), 1 + pick(60)); break;                 // characters lost
            case 1:   // whole fields lost; with 123 held in field H, 5(H+2) of them from the frame's start
                if (held >= 0 && pick(2) == 0) sent.remove(0, 5 * (held + 2));
                else sent.remove(5 * pick(32), 5 * (1 + pick(6)));
                break;
            case 2: { const int k = 5 * pick(32); sent.insert(k, sent.mid(k, 5)); break; }   // a field sent twice
            case 3: sent.chop(pick(2) == 0 ? 1 : 5); break;                      // cut short
            case 4: sent.insert(pick(160), QByteArray(1 + pick(30), char(0x80 + pick(100)))); break;
            default: sent.replace(5 * pick(32), 5, "abcde"); --r.slips; break;   // a bad frame
            }
            if (dump)
                dump->slips.push_back("frame " + QByteArray::number(n) + " at " +
                                      QByteArray::number(line.chars.size()) + ": kind " + QByteArray::number(kind) +
                                      ", " + QByteArray::number(sent.size()) + " chars");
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
    const int64_t lateAt = pick(int(line.chars.size()));
    rig.play(line, openAt, int(line.chars.size()), delivery, [&] { return 1 + pick(maxPiece); },
             [&](int i) { return (i >= lateAt && i < lateAt + 20) || pick(400) == 0 ? 60 : 0; });
    rig.ts.advance(300);
    int last = -1;
    if (dump)
        dump->header = "padding " + QByteArray::number(padding) + ", 123 held in " + QByteArray::number(held) +
                       ", gap " + QByteArray::number(gapUs / 1000) + " ms, pieces up to " +
                       QByteArray::number(maxPiece) + ", opened at " + QByteArray::number(openAt) +
                       ", late from " + QByteArray::number(lateAt);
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
