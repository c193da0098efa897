#!/usr/bin/env bash
# Builds fennodrip (Release) and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
fd_install_missing
echo "== configure build/release"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DFD_TESTS=OFF -DFD_BENCH=OFF >/dev/null
echo "== build"
cmake --build build/release -j"$(fd_jobs)" --target fennodrip
echo "== start: build/release/fennodrip $*"
exec build/release/fennodrip "$@"
