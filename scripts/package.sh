#!/usr/bin/env bash
# Builds the Debian package of a Release build in one command:
#   build-release/dedozo_<version>_<arch>.deb
# Its dependencies are the packages of the libraries the program loads (found by dpkg-shlibdeps)
# and the fonts it draws with.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DDEDOZO_TESTS=OFF -DDEDOZO_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc 2>/dev/null || echo 2)" --target dedozo
(cd build-release && cpack -G DEB)
ls -1 build-release/dedozo_*.deb
