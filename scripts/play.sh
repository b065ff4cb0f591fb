#!/usr/bin/env bash
# Sets up a fresh machine, builds the release game (and the stage checker beside it) and opens its
# window. Extra arguments go to ferrumo; without a display it says so and exits (try --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target ferrumo ferrumo-stage
exec build/release/app/ferrumo "$@"
