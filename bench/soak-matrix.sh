#!/usr/bin/env bash
# The intake soak's matrix: every period (back to back, 100, 150 and 250 ms)
# with every delivery (chars, fifo, usb, usb-latency), each cell a run of
# build-rel/intake_soak with held 123s, every kind of slip and held-back
# characters, pinned with its spinning processes to the same cores.
#
#   bench/soak-matrix.sh [--seconds S] [--cores LIST] [--load K] [--slips S]
#       S seconds a cell (default 120), the cores the program and its K
#       spinning processes share (taskset list, default 0,1; K default 2),
#       a slip every S seconds (default 3)
#
# It prints the rows of bench/README.md's soak table, one per cell, after
# the table's header (the frames unanswered "otherwise" split by why, as
# intake_soak tells it), then the machine's load before and after.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=120 cores=0,1 load=2 slips=3
usage() { sed -n -e '7s/^# *bench/Usage: bench/p' -e '8,10s/^#//p' "$0"; }
while [ $# -gt 0 ]; do
  case "$1:$#" in
    -h:*|--help:*) usage; exit 0 ;;
    --seconds:1|--cores:1|--load:1|--slips:1) echo "$1 needs a value" >&2; usage >&2; exit 2 ;;
    --seconds:*) seconds=$2; shift 2 ;;
    --cores:*) cores=$2; shift 2 ;;
    --load:*) load=$2; shift 2 ;;
    --slips:*) slips=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; usage >&2; exit 2 ;;
  esac
done
soak=build-rel/intake_soak
[ -x "$soak" ] || { echo "build $soak first: scripts/build.sh" >&2; exit 2; }

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD), $(nproc) cores, cores $cores with $load spinning processes, $seconds s a cell, a slip every $slips s"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| period | delivery | frames sent | answers not from a frame sent | blocks applied not sent | unanswered (after a slip / first second / otherwise) | otherwise: nothing tells apart / search after a reopen / le-sim stalled / searching / in step, held or dropped / applied, not answered | \"Frame out of step\" / slips | \"uncertain\" | port closes |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for period in 0 100 150 250; do
  for delivery in chars fifo usb usb-latency; do
    taskset -c "$cores" "$soak" --period "$period" --delivery "$delivery" --seconds "$seconds" --load "$load" \
      --held --slips "$slips" --held-back --row | grep '^|' || true
  done
done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
