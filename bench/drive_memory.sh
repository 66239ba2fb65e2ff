#!/usr/bin/env bash
# Peak memory (maximum resident set size) of a whole 150-day game run by dedozo-drive: a player
# buys call options, the market runs to the end, the game-over dialog restarts the game.
# Usage: bench/drive_memory.sh [BUILD_DIR (build-ui)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-ui}
drive=$build/tools/dedozo-drive
if [ ! -x "$drive" ]; then
  echo "drive_memory: $drive is not built (cmake --build $build --target dedozo-drive)" >&2
  exit 2
fi
if [ ! -x /usr/bin/time ]; then
  echo "drive_memory: /usr/bin/time is not installed" >&2
  exit 2
fi
script=$(mktemp)
report=$(mktemp)
trap 'rm -f "$script" "$report"' EXIT
printf 'click frm_main.btn_buy2\nclick frm_trade.btn1\nclick frm_trade.btn_sure\ntick 150\nprint Form3.lbl1\nanswer 好的\ntick\nprint frm_main\n' >"$script"
/usr/bin/time -v "$drive" "$script" 2>"$report"
awk -F': ' '/Maximum resident set size/ { printf "peak memory: %.1f MiB\n", $2 / 1024 }
            /Elapsed \(wall clock\)/ { print "wall clock: " $2 }' "$report"
