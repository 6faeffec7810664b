#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display
# it runs under Xvfb.
set -euo pipefail
usage="Usage: scripts/run.sh [-h|--help]   installs what is missing, builds build-rel/ and starts the program
  (the serial ports: ORVANE_COM<n>=/dev/ttyUSB0 and the like in the environment)"
case "$#:${1-}" in
  0:) ;;
  1:-h|1:--help) echo "$usage"; exit 0 ;;
  *) echo "scripts/run.sh: unknown argument: $*" >&2; echo "$usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build-rel/orvane
fi
exec build-rel/orvane
