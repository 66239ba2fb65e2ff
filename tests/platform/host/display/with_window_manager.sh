#!/bin/sh
# with_window_manager.sh OPENBOX PROGRAM ARGS...: runs PROGRAM on the X display with the openbox
# window manager running, started first and stopped after. PROGRAM starts once openbox has
# finished starting (it runs its --startup command then): a window mapped while it is still
# starting may be lost, and SDL waits for its window to be mapped without end.
openbox="$1"
shift
ready=$(mktemp -u)
"$openbox" --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
tries=0
until [ -e "$ready" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then
    echo "openbox did not start" >&2
    kill $wm
    exit 1
  fi
  sleep 0.05
done
rm -f "$ready"
"$@"
status=$?
kill $wm
wait $wm 2>/dev/null
exit $status
