#!/usr/bin/env bash
# Long and random headless runs of a built game, each from a fresh start and from a late-game
# save (every zone bought, workers hired, cash stacks full), with input from tools/monkey.py.
# Prints every log line that reads like a fault (crash, sanitizer report, stand-in, unknown id,
# failed write, placeholder sprite) and exits 1 when there is one.
#   tools/soak.sh EXE [soak|monkey|tour] [FRAMES] [SEEDS...]
#   tools/soak.sh build/test/fennodrip monkey 9000 1 2 3
# Runs are kept under ${FD_SOAK_DIR:-/tmp/fd_soak}/<mode>-<start>-<seed>/ (input, log, dump).
set -uo pipefail
EXE=$(realpath "${1:?usage: tools/soak.sh EXE [soak|monkey|tour] [FRAMES] [SEEDS...]}")
MODE=${2:-soak}
FRAMES=${3:-36000}
shift $(($# < 3 ? $# : 3))
SEEDS=("$@")
[ ${#SEEDS[@]} -eq 0 ] && SEEDS=(1)
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=${FD_SOAK_DIR:-/tmp/fd_soak}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
FAULTS='CRASH|AddressSanitizer|runtime error|LeakSanitizer|Assertion|stand-in|unknown|no sprite|placeholder|cannot|failed|could not|error|warning|bad |missing|corrupt'

# A late-game save: every zone bought and three workers hired (developer keys), then saved.
late_save() {
  local dir=$1
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$HERE/late_keys.txt" "$dir/late.txt"
  "$EXE" --headless --dev --frames 400 --seed 1 --input "$dir/late.txt" --data-dir "$dir/data" \
    >"$dir/log.txt" 2>&1
}

status=0
mkdir -p "$OUT"
late_save "$OUT/late" || { echo "the late-game save run failed: $OUT/late/log.txt"; status=1; }
for seed in "${SEEDS[@]}"; do
  for start in fresh late; do
    run="$OUT/$MODE-$start-$seed"
    rm -rf "$run" && mkdir -p "$run"
    [ "$start" = late ] && cp -r "$OUT/late/data" "$run/data"
    python3 "$HERE/monkey.py" "$MODE" --frames "$FRAMES" --seed "$seed" >"$run/input.txt"
    timeout 3600 "$EXE" --headless --frames "$FRAMES" --seed "$seed" --input "$run/input.txt" \
      --data-dir "$run/data" --dump-state "$run/dump.json" >"$run/log.txt" 2>&1
    rc=$?
    found=$(grep -aiE "$FAULTS" "$run/log.txt" | sort | uniq -c | sort -rn)
    if [ "$rc" -ne 0 ] || [ -n "$found" ]; then
      status=1
      echo "== $MODE $start seed $seed: exit $rc ($run)"
      [ -n "$found" ] && echo "$found" | head -40
    else
      echo "== $MODE $start seed $seed: clean"
    fi
  done
done
exit "$status"
