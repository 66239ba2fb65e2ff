#!/bin/sh
# with_window_manager.sh OPENBOX PROGRAM ARGS...: runs PROGRAM on the X display with the openbox
# window manager started first (the program waits until it manages the screen) and stopped after.
openbox="$1"
shift
"$openbox" --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
status=$?
kill $wm
wait $wm 2>/dev/null
exit $status
