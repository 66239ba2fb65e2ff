#!/usr/bin/env bash
# Peak memory (maximum resident set size), in one run:
# - of a whole 150-day game run by dedozo-drive: a player buys call options, the market runs to
#   the end, the game-over dialog restarts the game;
# - of the real program on the SDL host under Xvfb, left running for a number of seconds (its
#   market ticks and repaints meanwhile).
# Usage: bench/drive_memory.sh [BUILD_DIR (build-ui)] [SECONDS (10)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-ui}
seconds=${2:-10}
drive=$build/tools/dedozo-drive
program=$build/app/dedozo
for binary in "$drive" "$program"; do
  if [ ! -x "$binary" ]; then
    echo "drive_memory: $binary is not built (cmake --build $build --target dedozo-drive dedozo)" >&2
    exit 2
  fi
done
for tool in /usr/bin/time xvfb-run timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "drive_memory: $tool is not installed" >&2
    exit 2
  fi
done
script=$(mktemp)
report=$(mktemp)
trap 'rm -f "$script" "$report"' EXIT
peak() { awk -F': ' -v what="$1" '/Maximum resident set size/ { printf "%s peak memory: %.1f MiB\n", what, $2 / 1024 }' "$report"; }

printf 'click frm_main.btn_buy2\nclick frm_trade.btn1\nclick frm_trade.btn_sure\ntick 150\nprint Form3.lbl1\nanswer 好的\ntick\nprint frm_main\n' >"$script"
/usr/bin/time -v "$drive" "$script" 2>"$report"
peak "driver's whole game:"
awk -F': ' '/Elapsed \(wall clock\)/ { print "driver wall clock: " $2 }' "$report"

# timeout ends the program; /usr/bin/time reports the largest of the processes it waited for
# (timeout and the program, not the X server).
xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/time -v -o "$report" timeout -s TERM "$seconds" "$program" \
  >/dev/null 2>&1 || true
peak "program under Xvfb (${seconds} s):"
