# Runs the built program on a virtual X display of its own and drives it
# with real X input: source this file, then call xs_start and the helpers.
# Every window is found by its title; positions are relative to a window.
# Screenshots are PNG files in $XS_SHOTS.
#
#   XS_BIN    folder of the built velmora and grab-screen
#   XS_SHOTS  folder for the screenshots
#   XS_HOME   a fresh folder for the run's settings and data (made here)

xs_fail() {
  echo "FAIL: $*" >&2
  xs_shot "failure" || true
  exit 1
}

# Starts Xvfb on a free display and a fresh settings and data folder.
xs_start() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
  XS_HOME="$(mktemp -d)"
  export XDG_CONFIG_HOME="$XS_HOME/config" XDG_DATA_HOME="$XS_HOME/data" XDG_RUNTIME_DIR="$XS_HOME/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XS_SHOTS"
  local n
  for n in $(seq 0 40); do
    local display=$((120 + (RANDOM % 400)))
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
    # Without -noreset the server starts over each time its last client
    # leaves (xdotool, a probe), and a program connecting just then fails.
    Xvfb ":$display" -screen 0 1100x760x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XS_XVFB=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do
      xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
      kill -0 "$XS_XVFB" 2>/dev/null || break
      sleep 0.1
    done
  done
  xdotool getdisplaygeometry >/dev/null 2>&1 || xs_fail "no X display"
  # Every Qt program of the run (the program, its probe, grab-screen) shows
  # on this display, whatever platform the caller's environment names: an
  # offscreen one would leave them a black screen of their own.
  export QT_QPA_PLATFORM=xcb
  trap xs_stop EXIT
}

xs_stop() {
  [ -n "${XS_APP:-}" ] && kill "$XS_APP" 2>/dev/null
  [ -n "${XS_XVFB:-}" ] && kill "$XS_XVFB" 2>/dev/null
  [ -n "${XS_HOME:-}" ] && rm -rf "$XS_HOME"
  true
}

# Settings of a later start in the settings folder $1: no splash, no
# language choice.
xs_later_start() {
  mkdir -p "$1/velmora"
  printf '[First Time]\nv1=TRUE\n\n[Splash]\nValue=False\n\n' >"$1/velmora/Velmora2.ini"
}

# Starts velmora with the given arguments in the background.
xs_velmora() {
  "$XS_BIN/velmora" "$@" >"$XS_HOME/velmora.log" 2>&1 &
  XS_APP=$!
}

# Waits until velmora has ended; fails after a few seconds.
xs_wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$XS_APP" 2>/dev/null || { wait "$XS_APP"; XS_STATUS=$?; XS_APP=; return 0; }
    sleep 0.1
  done
  xs_fail "velmora did not end"
}

# The id of the visible window titled exactly $1, waiting for it. Called as
# id=$(xs_window ...) || exit 1: a failure ends only the command's subshell.
xs_window() {
  local id
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  xs_fail "no window \"$1\""
}

# Waits until no visible window is titled $1.
xs_gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  xs_fail "window \"$1\" stayed"
}

# A click with the left button at (x, y) of the window.
xs_click() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

# Keys typed into the window, which gets the focus first.
xs_keys() {
  local window="$1"
  shift
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 0.1
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}

# Save As from the active document window of the frame $frame: File, Save
# As, the path $1 typed into the file dialog.
xs_save_as() {
  xs_keys "$frame" alt+f a
  local dialog
  dialog=$(xs_window "Save As") || exit 1
  xs_keys "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  sleep 0.3
  xs_keys "$dialog" Return
  xs_gone "Save As"
}

# File, Exit in the frame $frame; velmora must end without a fault.
xs_quit() {
  xs_keys "$frame" alt+f e
  xs_wait_exit
  [ "$XS_STATUS" -eq 0 ] || xs_fail "velmora ended with $XS_STATUS: $(cat "$XS_HOME/velmora.log")"
}

xs_shot() {
  sleep 0.3
  "$XS_BIN/grab-screen" "$XS_SHOTS/$1.png" 2>/dev/null
}
