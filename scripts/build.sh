#!/usr/bin/env bash
# Configures and builds everything, each build in its own folder, so that
# switching from one to the other rebuilds nothing:
#   scripts/build.sh        build-rel/: optimised with debug information (the
#                           program, le-sim, the benchmarks; no test program)
#   scripts/build.sh ci     build/: unoptimised, without debug information,
#                           instrumented with AddressSanitizer and
#                           UndefinedBehaviorSanitizer (the first finding ends
#                           the program), with the test programs, for running
#                           the tests; its programs are linked at a fixed
#                           address (not position-independent), which spares
#                           every test process the two million relocations
#                           the instrumented code needs at start-up; the
#                           benchmarks, which time nothing under the
#                           sanitizers, are left out
# A new folder is configured for Ninja; a folder configured before keeps its
# generator.
set -euo pipefail
usage="Usage: scripts/build.sh [ci | -h | --help]   no argument: build-rel/ (optimised); ci: build/ (the tests, sanitizers)"
case "$#:${1-}" in
  0:|1:ci) ;;
  1:-h|1:--help) echo "$usage"; exit 0 ;;
  *) echo "scripts/build.sh: unknown argument: $*" >&2; echo "$usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
if [ "${1:-}" = ci ]; then
  dir=build
  sanitizers="-fsanitize=address,undefined"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0"
         -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer"
         -DCMAKE_EXE_LINKER_FLAGS="$sanitizers -no-pie" -DORVANE_BUILD_TESTS=ON
         -DORVANE_BUILD_BENCH=OFF)
else
  dir=build-rel
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="" -DCMAKE_EXE_LINKER_FLAGS=""
         -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=ON)
fi
generator=()
[ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" "${flags[@]}"
cmake --build "$dir" --parallel "$(nproc)"
