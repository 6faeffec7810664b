// line_property: the line object's property run at length. Random lines
// played through the line object on a virtual clock (tests/link/LineProperty.h,
// the same lines the CI test plays with a few fixed seeds): LEs with random
// values (status flags in range), 123 held in any field, every kind of slip
// (characters lost, whole fields lost, 5(H+2) of them with 123 held in field
// H, a field sent twice, a frame cut short, stray bytes, a garbled field),
// gaps of 0 to 167 ms, 60 ms hold-ups at random places and at the opening,
// through every delivery (random pieces, single characters, a UART's FIFO,
// USB packets, a USB adapter's latency timer).
//
//   line_property [--seeds N] [--first S] [--frames F] [--delivery name]
//       --seeds: lines per delivery (default 2000), seeds S to S+N-1 (--first,
//       default 1); --frames: frames a line (default 200); --delivery: only
//       that one (pieces, chars, fifo, usb, usb-latency).
//
// Prints per delivery the frames sent, handed out, handed out but never sent
// and out of order, and the seeds that handed out a frame never sent or out
// of order. Exits 1 when there is one. Not a test: run it by hand.

#include "Machine.h"
#include "link/LineProperty.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    uint32_t seeds = 2000, first = 1;
    int frames = 200;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seeds") && value) seeds = uint32_t(std::atol(argv[++i]));
        else if (!std::strcmp(argv[i], "--first") && value) first = uint32_t(std::atol(argv[++i]));
        else if (!std::strcmp(argv[i], "--frames") && value) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--delivery") && value) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: line_property [--seeds N] [--first S] [--frames F] [--delivery name]\n");
            return 2;
        }
    }
    const int64_t startUs = benchmachine::monotonicUs();
    bool failed = false;
    std::printf("%-12s %9s %9s %9s %9s %8s %8s\n", "delivery", "sent", "taken", "not sent", "disorder", "slips",
                "told");
    for (linerig::Delivery d : linerig::Deliveries) {
        if (only && std::strcmp(only, linerig::name(d))) continue;
        lineprop::Result sum;
        std::vector<uint32_t> bad;
        for (uint32_t seed = first; seed < first + seeds; ++seed) {
            const lineprop::Result r = lineprop::runOne(seed, frames, d);
            sum.sent += r.sent;
            sum.taken += r.taken;
            sum.notSent += r.notSent;
            sum.outOfOrder += r.outOfOrder;
            sum.slips += r.slips;
            sum.told += r.told;
            if (r.notSent || r.outOfOrder) bad.push_back(seed);
        }
        std::printf("%-12s %9d %9d %9d %9d %8d %8d\n", linerig::name(d), sum.sent, sum.taken, sum.notSent,
                    sum.outOfOrder, sum.slips, sum.told);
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
