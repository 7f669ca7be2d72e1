#!/usr/bin/env bash
# Installs what is missing, builds the program in build/ (the one build folder of the program, its
# tests and benchmarks, in Release) and starts it in the repository root, where data/ is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target corvelle
exec ./build/corvelle
