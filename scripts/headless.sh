#!/usr/bin/env bash
# Installs what is missing, builds the release (as run.sh does) and runs the
# headless runner from the repository's root with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/bixnuna-headless "$@"
