#!/usr/bin/env bash
# Fuzzes every reader of outside bytes (game save, data file, string table, sprite manifest,
# sound bank, input script, MessagePack framing) for SECONDS each (default 60), with libFuzzer
# in a clang build of its own (build/fuzz) with ASan and UBSan. Installs clang from Debian when
# it is missing. Inputs that crash, leak or hang land in build/fuzz/findings/; copy each into
# fuzz/corpus/<target>/ as a regression case once it is fixed.
#   ./fuzz.sh [SECONDS]        FD_FUZZ_PARALLEL=N runs N targets at a time (default 4)
#   FD_FUZZ_TARGETS="strings msgpack" ./fuzz.sh 30   only those targets
set -euo pipefail
cd "$(dirname "$0")"
SECONDS_EACH=${1:-60}
if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ]; then
  echo "usage: ./fuzz.sh [SECONDS]" >&2
  exit 2
fi
source tools/deps.sh
fd_install_missing clang libclang-rt-dev
PARALLEL=${FD_FUZZ_PARALLEL:-4}
TARGETS=${FD_FUZZ_TARGETS:-"game_save data_file strings sprites sounds input_script msgpack"}
BUILD=build/fuzz
FLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
echo "== configure $BUILD (clang, libFuzzer, ASan + UBSan)"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_DEBUG="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DFD_TESTS=OFF -DFD_BENCH=OFF -DFD_FUZZ=ON >/dev/null
echo "== build"
targets=()
for t in $TARGETS; do targets+=("fuzz_$t"); done
cmake --build "$BUILD" -j"$(fd_jobs)" --target "${targets[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$BUILD/findings" "$BUILD/logs"
mkdir -p "$BUILD/findings" "$BUILD/logs"
run_one() {
  local t=$1
  local work="$BUILD/corpus/$t"
  mkdir -p "$work"
  # New inputs go to the first folder; the corpus in the repository is only read.
  "$BUILD/fuzz/fuzz_$t" "$work" "fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" -timeout=20 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$BUILD/findings/$t-" \
    >"$BUILD/logs/$t.log" 2>&1 || true
}
echo "== fuzzing ${SECONDS_EACH} s per target, $PARALLEL at a time"
running=0
for t in $TARGETS; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

echo "== results"
printf '%-14s %12s %10s  %s\n' target executions exec/s findings
status=0
for t in $TARGETS; do
  log="$BUILD/logs/$t.log"
  execs=$(awk '/^stat::number_of_executed_units:/ {n = $2} END {print n}' "$log")
  rate=$(awk '/^stat::average_exec_per_sec:/ {n = $2} END {print n}' "$log")
  found=$(find "$BUILD/findings" -name "$t-*" -type f | wc -l)
  if [ -z "$execs" ]; then
    execs="?"
    status=1
  fi
  [ "$found" -gt 0 ] && status=1
  printf '%-14s %12s %10s  %s\n' "$t" "$execs" "${rate:-?}" "$found"
done
if [ "$status" -ne 0 ]; then
  echo "== findings or failed runs: see $BUILD/findings/ and $BUILD/logs/"
else
  echo "== no crash, leak or hang"
fi
exit "$status"
