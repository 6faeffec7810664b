#!/usr/bin/env bash
# Eight LEs at rest on a core the program shares, at a lower priority, with
# processes that never stop computing: build-rel/intake_soak at nice N with K
# spinning processes (at the nice this script runs at), all pinned to one
# core, le-sim on the other cores; LEs every 150 and every 250 ms, no held
# value, no slip.
#
#   bench/busy-core.sh [--seconds S] [--core C] [--nice N] [--load K] [--delivery LIST]
#       S seconds a period (default 30), the core (default the last one),
#       the program's nice (default 10), K spinning processes (default 2),
#       the deliveries, comma-separated (default even)
#
# For each period and delivery it prints intake_soak's counts and, per LE,
# from the second second on: the frames answered at their tick, answered
# late (after the LE's next frame was complete) and not answered, and the
# longest time the LE went without an answer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=30 core=$(($(nproc) - 1)) nice=10 load=2 deliveries=even
usage() { sed -n -e '8s/^# *bench/Usage: bench/p' -e '9,11s/^#//p' "$0"; }
while [ $# -gt 0 ]; do
  case "$1:$#" in
    -h:*|--help:*) usage; exit 0 ;;
    --seconds:1|--core:1|--nice:1|--load:1|--delivery:1) echo "$1 needs a value" >&2; usage >&2; exit 2 ;;
    --seconds:*) seconds=$2; shift 2 ;;
    --core:*) core=$2; shift 2 ;;
    --nice:*) nice=$2; shift 2 ;;
    --load:*) load=$2; shift 2 ;;
    --delivery:*) deliveries=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; usage >&2; exit 2 ;;
  esac
done
soak=build-rel/intake_soak
[ -x "$soak" ] || { echo "build $soak first: scripts/build.sh" >&2; exit 2; }

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD), $(nproc) cores, core $core with $load spinning processes, the program at nice $nice, $seconds s a run"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for period in 150 250; do
  for delivery in ${deliveries//,/ }; do
    echo
    taskset -c "$core" "$soak" --period "$period" --delivery "$delivery" --seconds "$seconds" --load "$load" \
      --nice "$nice" --ticks || true
  done
done
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
