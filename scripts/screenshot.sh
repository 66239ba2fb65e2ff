#!/usr/bin/env bash
# Draws docs/screenshot.png, the picture of the game in the README and in the AppStream
# description: the real game run headless by dedozo-drive on a fixed virtual clock, forty market
# days in, holding futures and calls, with the trade ticket open to sell puts.
#   scripts/screenshot.sh [BUILD_DIR]    (default build/, configured if it is not yet)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target dedozo-drive
mkdir -p docs
# The quantity box holds "0" when the ticket first opens: select it all, then type over it.
quantity() { printf 'click frm_trade.edt_vol\nkey Home\nkey Delete\nkey Delete\nkey Delete\ntype %s\n' "$1"; }
{
  printf 'tick 25\n'
  printf 'click frm_main.btn_buy1\n'; quantity 8; printf 'click frm_trade.btn_sure\n'
  printf 'tick 15\n'
  printf 'click frm_main.btn_buy2\n'; quantity 12; printf 'click frm_trade.btn_sure\n'
  printf 'tick 3\n'
  printf 'click frm_main.btn_sell3\n'; quantity 5
  printf 'shot %s\n' "$PWD/docs/screenshot.png"
} | "$build/tools/dedozo-drive" --clock 2026-12-12T08:00:00.250Z
echo "docs/screenshot.png"
