#!/bin/sh
# game_closes_from_window_manager.sh DEDOZO: the game, on a desktop whose window manager runs,
# ends when the window manager closes its main window (as its close key or task bar would).
game_program="$1"
"$game_program" &
game=$!

# wait_for CONDITION...: true once the condition holds, false after ten seconds.
wait_for() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && return 1
    sleep 0.05
  done
}
main_window_shown() { wmctrl -lx 2>/dev/null | grep -q " dedozo\.dedozo "; }
game_ended() { ! kill -0 $game 2>/dev/null; }

if ! wait_for main_window_shown; then
  echo "the game showed no window" >&2
  kill $game
  exit 1
fi
# Only the main window is shown at the start.
wmctrl -x -c dedozo.dedozo
if ! wait_for game_ended; then
  echo "the game still runs after the window manager closed its main window" >&2
  kill $game
  exit 1
fi
wait $game
status=$?
[ $status -eq 0 ] || echo "the game ended with status $status" >&2
exit $status
