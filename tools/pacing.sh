#!/usr/bin/env bash
# Frame pacing in a real window under Xvfb on the late-game forest, as one figure.
# Builds the game (Release), makes a late-game save with a headless run (every zone bought),
# opens it in a 1280x720 window on a virtual display, lets it settle, records every frame's
# interval and costs for a while, and prints: fps, intervals over 20 ms (count and per 60),
# interval percentiles, what the frames cost (steps, wait, present), and the machine's load.
# Usage: tools/pacing.sh [seconds=60] [display=:72]
#   FD_BUILD=dir      the build folder (default build/release)
#   PACING_WARM=s     seconds left out at the start (default 5: first rasters, window mapping)
#   PACING_SHOT=file  also saves a picture of the window at the end
#   PACING_TIMES=file keeps the per-frame figures
#   PACING_RENDERER=default  sets no renderer variable: the renderer the game picks for itself,
#                     as a player gets it (the log line naming it is printed)
# Otherwise the software renderer draws straight to the X framebuffer (SDL's GL copy of the
# window surface would measure Mesa's software GL instead of the game).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
fd_install_missing xvfb >/dev/null
SECONDS_TO_RUN=${1:-60}
DISPLAY_NO=${2:-:72}
WARM=${PACING_WARM:-5}
BUILD=${FD_BUILD:-build/release}
if [ -f "$BUILD/CMakeCache.txt" ]; then cmake -S . -B "$BUILD" >/dev/null
else cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DFD_TESTS=OFF -DFD_BENCH=OFF >/dev/null; fi
cmake --build "$BUILD" -j"$(fd_jobs)" --target fennodrip >/dev/null
WORK=$(mktemp -d)
cleanup() {
  [ -n "${GAME:-}" ] && kill "$GAME" 2>/dev/null || true
  [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
printf '30 key down Down\n75 key up Down\n300 key down Left Ctrl\n301 key down U\n302 key up U\n303 key up Left Ctrl\n' >"$WORK/late.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD/fennodrip" --headless --dev --frames 900 \
  --input "$WORK/late.txt" --data-dir "$WORK/data" >/dev/null 2>&1
Xvfb "$DISPLAY_NO" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
sleep 2
load_now() { cut -d' ' -f1 /proc/loadavg; }
LOAD_START=$(load_now)
RENDERER_VARS=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
RENDERER_SAID="software renderer"
if [ "${PACING_RENDERER:-}" = default ]; then
  RENDERER_VARS=()
  RENDERER_SAID="the renderer the game chose"
fi
env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION "${RENDERER_VARS[@]}" \
  DISPLAY=$DISPLAY_NO SDL_AUDIODRIVER=dummy \
  FENNODRIP_FRAME_LOG=1 FENNODRIP_FRAME_TIMES="$WORK/times.txt" \
  "$BUILD/fennodrip" --size 1280x720 --data-dir "$WORK/data" >"$WORK/window.log" 2>&1 &
GAME=$!
sleep "$((WARM + SECONDS_TO_RUN))"
LOAD_END=$(load_now)
if [ -n "${PACING_SHOT:-}" ]; then DISPLAY=$DISPLAY_NO import -window root "$PACING_SHOT" || true; fi
kill -TERM "$GAME"  # SDL turns it into a quit: the game writes its frame times and ends
wait "$GAME" || true
GAME=
grep -E "^(frame pacing|gfx: renderer)" "$WORK/window.log" || true
if [ ! -s "$WORK/times.txt" ]; then
  echo "no frame times were written; the window's log:" >&2
  tail -20 "$WORK/window.log" >&2
  exit 1
fi
[ -n "${PACING_TIMES:-}" ] && cp "$WORK/times.txt" "$PACING_TIMES"

# The frames after the warm-up: columns interval work wait present cpu steps late.
awk -v warm="$WARM" 'NR > 2 { t += $1 / 1000; if (t > warm) print }' "$WORK/times.txt" >"$WORK/run.txt"
# Percentile q (0..1) of column c, nearest rank.
pct() { awk -v c="$2" '{ print $c }' "$WORK/run.txt" | sort -n |
  awk -v q="$1" '{ v[NR] = $1 } END { i = int(q * (NR - 1) + 0.5) + 1; printf "%.1f", v[i] }'; }
read -r FRAMES SECS OVER LATE SLOWPRESENT CATCHUP LATEWAKE < <(awk '
  { n++; s += $1 / 1000
    if ($1 > 20) { o++; if ($2 > 16.7) w++; else if ($4 > 3) p++; else if ($7 > 2) l++ }
    if ($6 > 1) c++ }
  END { printf "%d %.2f %d %d %d %d %d\n", n, s, o, w, p, c, l }' "$WORK/run.txt")
echo "late-game forest, 1280x720 window under Xvfb, $RENDERER_SAID: ${SECS} s after ${WARM} s of warm-up"
awk -v n="$FRAMES" -v s="$SECS" -v o="$OVER" 'BEGIN {
  printf "  %.1f fps; %d of %d intervals over 20 ms = %.2f per 60\n", n / s, o, n, o * 60 / n }'
echo "  intervals: median $(pct 0.5 1) ms, 95th $(pct 0.95 1), 99th $(pct 0.99 1), longest $(pct 1 1)"
# Between the starts of the presents: the game's own schedule, before the X server's reply.
awk 'NR > 1 { print $1 - $4 + prev } { prev = $4 }' "$WORK/run.txt" >"$WORK/starts.txt"
echo "  between present calls (the game's schedule, without the X server's reply):" \
  "$(awk '$1 > 20 { o++ } END { printf "%d over 20 ms", o }' "$WORK/starts.txt"), 99th" \
  "$(sort -n "$WORK/starts.txt" | awk '{ v[NR] = $1 } END { printf "%.1f", v[int(0.99 * (NR - 1) + 0.5) + 1] }') ms"
echo "  steps (logic + drawing): median $(pct 0.5 2) ms, 99th $(pct 0.99 2), longest $(pct 1 2);" \
  "game thread CPU median $(pct 0.5 5) ms"
echo "  present: median $(pct 0.5 4) ms, 99th $(pct 0.99 4), longest $(pct 1 4)"
echo "  of the intervals over 20 ms: $LATE after steps longer than a frame, $SLOWPRESENT after a" \
  "present over 3 ms, $LATEWAKE after a wait that ended over 2 ms late," \
  "$((OVER - LATE - SLOWPRESENT - LATEWAKE)) otherwise; $CATCHUP frames ran catch-up steps"
echo "  machine: load $LOAD_START at the start, $LOAD_END at the end, $(nproc) cores"
