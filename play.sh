#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DDEDOZO_TESTS=OFF -DDEDOZO_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc 2>/dev/null || echo 2)"
if [ -x build-release/app/dedozo ]; then
  exec build-release/app/dedozo
fi
# Until the game exists: the window-system demo.
exec build-release/tools/wm-demo
