#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/deps.sh play
cmake -S . -B build -DLH_TESTS=OFF >/dev/null
cmake --build build -j"$lh_jobs" --target lanternhall
exec ./build/app/lanternhall "$@"
