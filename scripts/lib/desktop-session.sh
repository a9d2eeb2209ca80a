# Sourced by the scripts that open the built plug-in's editor on a virtual display of their own:
# Xvfb with openbox in its default configuration, a private HOME, the demo drum loop, and
# torvek-host's editor window playing it. Packages: xvfb, openbox, x11-utils (all in scripts/setup).
#
#   desktop_start WORK_DIR             starts the display; exports DISPLAY and HOME
#   desktop_open_editor HOST ARGS...   runs HOST editor ARGS... --commands WORK_DIR/commands in the
#                                      background; sets editor_pid and editor_window once "ready"
#   desktop_close_editor               asks the editor to quit and waits for it
#   desktop_stop                       ends everything started (also after a failure)

desktop_work= desktop_xvfb_pid= editor_pid= editor_window=

desktop_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

desktop_start() {
  desktop_work=$1
  # The server picks a free display number and reports it.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$desktop_work/display" 2>"$desktop_work/xvfb.log" &
  desktop_xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$desktop_work/display" ] && break; sleep 0.1; done
  [ -s "$desktop_work/display" ] || { cat "$desktop_work/xvfb.log" >&2; desktop_fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$desktop_work/display")"
  export HOME="$desktop_work/home"
  mkdir -p "$HOME"
  unset XDG_CONFIG_HOME XDG_DATA_HOME

  # The window manager announces itself on the root window.
  openbox --sm-disable >"$desktop_work/openbox.log" 2>&1 &
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
}

desktop_open_editor() {
  local host=$1
  shift
  : >"$desktop_work/commands"
  "$host" editor "$@" --commands "$desktop_work/commands" >"$desktop_work/host.log" 2>&1 &
  editor_pid=$!
  for _ in $(seq 300); do grep -qs '^ready ' "$desktop_work/host.log" && break; sleep 0.1; done
  editor_window=$(awk '/^ready /{print $2; exit}' "$desktop_work/host.log")
  [ -n "$editor_window" ] || { cat "$desktop_work/host.log" >&2; desktop_fail "the editor did not open"; }
}

desktop_close_editor() {
  echo quit >>"$desktop_work/commands"
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=
}

desktop_stop() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$desktop_xvfb_pid" ] && kill "$desktop_xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
