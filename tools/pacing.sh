#!/usr/bin/env bash
# Frame pacing in a real window under Xvfb on the late-game forest: builds the game (Release),
# makes a late-game save with a headless run (every zone bought), opens it in a 1280x720
# window on a virtual display and prints the game's frame-interval lines (one every 600
# frames). Usage: tools/pacing.sh [seconds=60] [display=:72]
# The software renderer draws straight to the X framebuffer (SDL's GL copy of the window
# surface would measure Mesa's software GL instead of the game).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
fd_install_missing xvfb
SECONDS_TO_RUN=${1:-60}
DISPLAY_NO=${2:-:72}
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFD_TESTS=OFF -DFD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(fd_jobs)" --target fennodrip >/dev/null
WORK=$(mktemp -d)
cleanup() {
  [ -n "${GAME:-}" ] && kill "$GAME" 2>/dev/null || true
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
printf '30 key down Down\n75 key up Down\n300 key down Left Ctrl\n301 key down U\n302 key up U\n303 key up Left Ctrl\n' >"$WORK/late.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/fennodrip --headless --dev --frames 900 \
  --input "$WORK/late.txt" --data-dir "$WORK/data" >/dev/null 2>&1
Xvfb "$DISPLAY_NO" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
sleep 2
DISPLAY=$DISPLAY_NO SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  FENNODRIP_FRAME_LOG=1 build/release/fennodrip --size 1280x720 --data-dir "$WORK/data" \
  >"$WORK/window.log" 2>&1 &
GAME=$!
sleep "$SECONDS_TO_RUN"
kill -TERM "$GAME"
wait "$GAME" || true
GAME=
grep -E "frame pacing|frame intervals" "$WORK/window.log"
