#!/usr/bin/env bash
# Peak memory (RSS) of a built game on the late-game map at a large size, as one figure per case.
# Builds nothing: give it the executable (a Release build measures what a player gets).
#   fresh   headless, every frame drawn: a fresh game where developer keys buy every zone and
#           hire the workers, then the chef walks about
#   late    headless, every frame drawn: a saved late map (made as tools/soak.sh makes it) loaded,
#           then the chef walks about
#   window  (only with --window) a real window under Xvfb, on the saved late map, the chef
#           walking, for RSS_WINDOW_SECONDS (300): peak and last RSS
# Usage: tools/rss.sh EXE [--window] [--size WxH] [--frames N] [--display :NN] [--smaps]
#   --frames N   drawn frames after the late map is made or loaded (3600)
#   --smaps      also prints the largest mappings at the end of each run (from /proc/PID/smaps)
# Every run is kept under ${RSS_DIR:-/tmp/fd_rss}/<case>/ (input, log, time output).
set -uo pipefail
EXE=$(realpath "${1:?usage: tools/rss.sh EXE [--window] [--size WxH] [--frames N] [--display :NN] [--smaps]}")
shift
WINDOW=0 SIZE=3840x2160 FRAMES=3600 DISPLAY_NO=:82 SMAPS=0
while [ $# -gt 0 ]; do
  case "$1" in
    --window) WINDOW=1 ;;
    --size) SIZE=$2; shift ;;
    --frames) FRAMES=$2; shift ;;
    --display) DISPLAY_NO=$2; shift ;;
    --smaps) SMAPS=1 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
OUT=${RSS_DIR:-/tmp/fd_rss}
SECS=${RSS_WINDOW_SECONDS:-300}
W=${SIZE%x*} H=${SIZE#*x}
mkdir -p "$OUT"
HERE=$(cd "$(dirname "$0")" && pwd)

# Developer keys: every zone bought (Ctrl+U), three workers hired (F1-F3), then saved (Ctrl+C).
late_keys() { cat "$HERE/late_keys.txt"; }
# The chef walks a loop (the camera follows, so the floor and the art move every frame).
walk() {
  local from=$1 to=$2
  awk -v f="$from" -v t="$to" 'BEGIN {
    split("Left Up Right Down", k, " ")
    for (i = 0; f + 90 < t; i++) { d = k[i % 4 + 1]; print f " key down " d; print f + 80 " key up " d; f += 90 } }'
}
peak_of() { awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }
# The largest mappings of a live process, by RSS (kB): what holds the memory.
smaps_top() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anon]") }
       /^Rss:/ { rss[name] += $2 } END { for (n in rss) if (rss[n] >= 1024) printf "%8.1f MiB  %s\n", rss[n] / 1024, n }' \
    "/proc/$1/smaps" 2>/dev/null | sort -rn | head -12
}
# Runs the game headless with the arguments, prints the peak RSS line of the case.
headless() {
  local name=$1; shift
  local dir=$OUT/$name
  env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FENNODRIP_DRAW_EVERY_FRAME=1 \
    /usr/bin/time -v -o "$dir/time.txt" "$EXE" --headless --release 6 --size "$SIZE" "$@" \
    --data-dir "$dir/data" >"$dir/log.txt" 2>&1 &
  local tpid=$!
  if [ "$SMAPS" = 1 ]; then
    local gpid=""
    for _ in $(seq 50); do gpid=$(pgrep -P "$tpid" | head -1); [ -n "$gpid" ] && break; sleep 0.1; done
    local last=""
    while [ -n "$gpid" ] && kill -0 "$gpid" 2>/dev/null; do
      now=$(smaps_top "$gpid"); [ -n "$now" ] && last=$now; sleep 2
    done
  fi
  wait "$tpid"
  local rc=$?
  printf '%-8s %s, %s frames drawn: peak RSS %s MiB (exit %d)\n' "$name" "$SIZE" "$FRAMES" \
    "$(peak_of "$dir/time.txt")" "$rc"
  [ "$SMAPS" = 1 ] && [ -n "${last:-}" ] && echo "$last" | sed 's/^/    /'
}

# fresh: the late map made in the run itself, then FRAMES drawn frames.
dir=$OUT/fresh && rm -rf "$dir" && mkdir -p "$dir"
{ late_keys; walk 400 $((400 + FRAMES)); } >"$dir/input.txt"
headless fresh --dev --frames $((400 + FRAMES)) --seed 1 --input "$dir/input.txt"

# late: a save made by a short run, then loaded in a run of FRAMES drawn frames.
save=$OUT/save && rm -rf "$save" && mkdir -p "$save"
late_keys >"$save/input.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$EXE" --headless --release 6 --dev --frames 400 \
  --seed 1 --input "$save/input.txt" --data-dir "$save/data" >"$save/log.txt" 2>&1 ||
  { echo "the late-game save run failed: $save/log.txt"; exit 1; }
dir=$OUT/late && rm -rf "$dir" && mkdir -p "$dir" && cp -r "$save/data" "$dir/data"
walk 30 "$FRAMES" >"$dir/input.txt"
headless late --frames "$FRAMES" --seed 1 --input "$dir/input.txt"

[ "$WINDOW" = 1 ] || exit 0
# window: Xvfb at the size, the saved late map in a window filling it; the chef walks when
# xdotool is there (keys sent to the virtual display), else the map's own life animates.
dir=$OUT/window && rm -rf "$dir" && mkdir -p "$dir" && cp -r "$save/data" "$dir/data"
Xvfb "$DISPLAY_NO" -screen 0 "${W}x${H}x24" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null' EXIT
sleep 2
env DISPLAY="$DISPLAY_NO" SDL_AUDIODRIVER=dummy "$EXE" --release 6 --size "$SIZE" \
  --data-dir "$dir/data" >"$dir/log.txt" 2>&1 &
GAME=$!
peak=0 rss=0 t=0
: >"$dir/rss.txt"
while [ "$t" -lt "$SECS" ] && kill -0 "$GAME" 2>/dev/null; do
  if command -v xdotool >/dev/null; then
    for k in Left Up Right Down; do
      DISPLAY=$DISPLAY_NO xdotool keydown "$k" sleep 1.2 keyup "$k" sleep 0.05 2>/dev/null
    done
  else
    sleep 5
  fi
  t=$((t + 5))
  read -r peak rss < <(awk '/^VmHWM/ { p = $2 } /^VmRSS/ { r = $2 } END { print p + 0, r + 0 }' \
    "/proc/$GAME/status" 2>/dev/null)
  echo "$t $peak $rss" >>"$dir/rss.txt"
done
[ "$SMAPS" = 1 ] && smaps_top "$GAME" >"$dir/smaps.txt"
kill -TERM "$GAME" 2>/dev/null
wait "$GAME" 2>/dev/null
grep -E "^gfx: renderer" "$dir/log.txt" | head -1 | sed 's/^/    /'
awk -v s="$SIZE" -v t="$t" '{ p = $2; r = $3 } END {
  printf "window   %s, %d s under Xvfb: peak RSS %.1f MiB, at the end %.1f MiB\n", s, t, p / 1024, r / 1024 }' \
  "$dir/rss.txt"
[ "$SMAPS" = 1 ] && sed 's/^/    /' "$dir/smaps.txt"
exit 0
