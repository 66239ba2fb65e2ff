#!/usr/bin/env bash
# Idle CPU of a program whose only activity is a 3-second timer: wm-demo --interval 3000 on the
# SDL host under Xvfb. Samples the program's CPU time (/proc/PID/stat, user + system) over a
# stretch of idle seconds after it has settled, prints the percentage and fails at 1 % or more.
# Usage: bench/idle_cpu.sh [BUILD_DIR (build-sdl)] [SECONDS (10)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sdl}
seconds=${2:-10}
demo=$build/tools/wm-demo
if [ ! -x "$demo" ]; then
  echo "idle_cpu: $demo is not built (cmake --build $build --target wm-demo)" >&2
  exit 2
fi
if [ -z "${IDLE_CPU_INNER:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "idle_cpu: xvfb-run is not installed" >&2
    exit 2
  fi
  IDLE_CPU_INNER=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$seconds"
fi

# CPU ticks (user + system) a process has used; the fields after the command name's ")".
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  awk '{ print $12 + $13 }' <<<"${stat##*) }"
}

"$demo" --interval 3000 >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
sleep 2  # start-up (fonts, first paint) is not idling
if ! kill -0 "$pid" 2>/dev/null; then
  echo "idle_cpu: wm-demo ended early" >&2
  exit 1
fi
before=$(cpu_ticks "$pid")
sleep "$seconds"
after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
awk -v used="$((after - before))" -v hz="$hz" -v s="$seconds" 'BEGIN {
  percent = 100 * used / hz / s
  printf "idle CPU of wm-demo with a 3-second timer: %.2f %% (%d ticks of 1/%d s in %d s)\n", percent, used, hz, s
  exit percent < 1 ? 0 : 1
}'
