// line_property: the line object's property run at length. Random lines
// played through the line object on a virtual clock (tests/link/LineProperty.h,
// the lines the CI tests play on a few seeds), drawn from named scenarios:
// LEs with random values (status flags in range), fields padded three ways,
// frames back to back or with gaps of up to 167 ms, 123 held in any field,
// the marker missing now and then, 60 ms hold-ups at random places, the
// port opening in a frame, and every kind of slip (characters lost, whole
// fields lost, 5(H+2) of them with 123 held in field H, a field sent twice,
// a frame cut short, stray bytes, a garbled field), through every delivery
// (random pieces, single characters, a UART's FIFO, USB packets, a USB
// adapter's latency timer).
//
//   line_property [--seeds N] [--first S] [--frames F] [--delivery name] [--scenario name]... [--dump] [--told]
//       --seeds: lines per delivery (default 2000), seeds S to S+N-1 (--first,
//       default 1); --frames: frames a line (default 200); --delivery: only
//       that one (pieces, chars, fifo, usb, usb-latency); --scenario: draw
//       the lines only from the scenarios named (repeatable; --help lists
//       them; default: the full run, every seed the line it always was);
//       --dump: for each line that handed out a frame never sent or told
//       more than one slip too many, what the line was, its slips and where
//       each such frame lay on it; --told: list the seeds that told more
//       slips than they had (more than one over), with told and done for
//       each.
//
// Prints per delivery the frames sent, handed out, handed out but never sent
// and out of order, the slips made and told, the lines that told more than
// one slip too many and the most any line told too many, the held frames
// answered at the transmit tick and those of them built from fields no frame
// sent holds, and the seeds that handed out or answered from a frame never
// sent, or out of order. Exits 1 when there is one. Slips told too often
// (a history line with no slip) are counted but do not fail the run: a line
// can slip twice where the reader sees one slip, or once where a bad frame
// beside it makes two. Not a test: run it by hand.

#include "Machine.h"
#include "link/LineProperty.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

void usage(std::FILE* to)
{
    std::fprintf(to, "usage: line_property [--seeds N] [--first S] [--frames F] [--delivery name] [--scenario name]... "
                     "[--dump] [--told]\n"
                     "scenarios (a line's shape is drawn from those named, or from all where none of its kind is "
                     "named;\na fault is done only where named; none named: the full run, all but usb-timer-gaps "
                     "and the pairs):\n");
    for (const lineprop::ScenarioInfo& s : lineprop::Scenarios) std::fprintf(to, "  %-29s %s\n", s.name, s.line);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    uint32_t seeds = 2000, first = 1;
    int frames = 200;
    const char* only = nullptr;
    bool dump = false, listTold = false;
    lineprop::ScenarioSet scenarios;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            usage(stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--scenario") && value) {
            const std::optional<lineprop::Scenario> s = lineprop::scenarioNamed(argv[++i]);
            if (!s) {
                std::fprintf(stderr, "line_property: no scenario %s (--help lists them)\n", argv[i]);
                return 2;
            }
            scenarios |= *s;
        } else if (!std::strcmp(argv[i], "--seeds") && value) seeds = uint32_t(std::atol(argv[++i]));
        else if (!std::strcmp(argv[i], "--first") && value) first = uint32_t(std::atol(argv[++i]));
        else if (!std::strcmp(argv[i], "--frames") && value) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--delivery") && value) only = argv[++i];
        else if (!std::strcmp(argv[i], "--dump")) dump = true;
        else if (!std::strcmp(argv[i], "--told")) listTold = true;
        else {
            usage(stderr);
            return 2;
        }
    }
    const lineprop::ScenarioSet run = scenarios.empty() ? lineprop::FullRun : scenarios;
    if (!scenarios.empty()) {
        std::printf("scenarios:");
        for (const lineprop::ScenarioInfo& s : lineprop::Scenarios)
            if (run.has(s.id)) std::printf(" %s", s.name);
        std::printf("\n");
    }
    const int64_t startUs = benchmachine::monotonicUs();
    bool failed = false;
    std::printf("%-12s %9s %9s %9s %9s %8s %8s %8s %8s %9s %9s\n", "delivery", "sent", "taken", "not sent",
                "disorder", "slips", "told", "over+1", "most", "held ans", "not sent");
    for (linerig::Delivery d : linerig::Deliveries) {
        if (only && std::strcmp(only, linerig::name(d))) continue;
        lineprop::Result sum;
        std::vector<uint32_t> bad;
        // Lines that told more than one slip more than they had: seed, told, done.
        std::vector<std::array<int, 3>> over;
        int most = 0;
        for (uint32_t seed = first; seed < first + seeds; ++seed) {
            lineprop::Dump what;
            const lineprop::Result r = lineprop::runOne(seed, frames, d, run, dump ? &what : nullptr);
            if (dump && (r.notSent || r.answeredNotSent || r.told > r.slips + 1)) {
                std::printf("seed %u %s: %s\n", seed, linerig::name(d), what.header.constData());
                for (const QByteArray& s : what.slips) std::printf("  slip %s\n", s.constData());
                for (const QByteArray& u : what.unsent) std::printf("  not sent: %s\n", u.constData());
            }
            sum.sent += r.sent;
            sum.taken += r.taken;
            sum.notSent += r.notSent;
            sum.outOfOrder += r.outOfOrder;
            sum.slips += r.slips;
            sum.told += r.told;
            sum.answeredHeld += r.answeredHeld;
            sum.answeredNotSent += r.answeredNotSent;
            if (r.notSent || r.outOfOrder || r.answeredNotSent) bad.push_back(seed);
            if (r.told > r.slips + 1) over.push_back({int(seed), r.told, r.slips});
            most = std::max(most, r.told - r.slips);
        }
        std::printf("%-12s %9d %9d %9d %9d %8d %8d %8zu %8d %9d %9d\n", linerig::name(d), sum.sent, sum.taken,
                    sum.notSent, sum.outOfOrder, sum.slips, sum.told, over.size(), most, sum.answeredHeld,
                    sum.answeredNotSent);
        if (listTold && !over.empty()) {
            std::printf("  told/done:");
            for (const auto& [seed, told, done] : over) std::printf(" %d:%d/%d", seed, told, done);
            std::printf("\n");
        }
        if (!bad.empty()) {
            failed = true;
            std::printf("  seeds:");
            for (size_t i = 0; i < bad.size() && i < 40; ++i) std::printf(" %u", bad[i]);
            std::printf(bad.size() > 40 ? " ... (%zu)\n" : "\n", bad.size());
        }
        std::fflush(stdout);
    }
    std::printf("%u seeds of %d frames a delivery, %.1f s\n", seeds, frames,
                double(benchmachine::monotonicUs() - startUs) / 1e6);
    return failed ? 1 : 0;
}
