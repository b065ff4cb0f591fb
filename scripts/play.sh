#!/usr/bin/env bash
# Sets up a fresh machine, builds the release game and opens its window. Extra arguments go to ferrumo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target ferrumo
exec build/release/app/ferrumo "$@"
