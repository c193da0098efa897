#!/usr/bin/env bash
# Builds everything with warnings as errors and AddressSanitizer + UndefinedBehaviorSanitizer,
# runs every test, then a headless smoke run of the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
fd_install_missing
echo "== include direction"
python3 tools/layers.py
BUILD=build/test
echo "== configure $BUILD (Debug, -Werror, ASan + UBSan)"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DFD_WERROR=ON -DFD_SANITIZE=ON >/dev/null
echo "== build"
cmake --build "$BUILD" -j"$(fd_jobs)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests"
(cd "$BUILD" && ctest --output-on-failure --timeout 300 -j"$(fd_jobs)")
echo "== headless smoke run"
SMOKE=$(mktemp -d)
trap 'rm -rf "$SMOKE"' EXIT
"$BUILD/fennodrip" --headless --frames 120 --seed 1 --data-dir "$SMOKE/data" \
  --screenshot "60:$SMOKE/shot.png" --dump-state "$SMOKE/state.json"
test -s "$SMOKE/shot.png" && test -s "$SMOKE/state.json"
echo "== all passed"
