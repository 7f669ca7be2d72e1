#!/usr/bin/env bash
# Installs what is missing, builds Corvelle and starts it in the repository root, where data/ is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCORVELLE_TESTS=OFF -DCORVELLE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target corvelle
exec ./build/corvelle
