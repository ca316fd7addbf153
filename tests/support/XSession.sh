# Runs the built program on a virtual X display of its own and drives it
# with real X input: source this file, then call xs_start and the helpers.
# Every window is found by its title; positions are relative to a window.
# Screenshots are PNG files in $XS_SHOTS.
#
#   XS_BIN    folder of the built velmora and grab-screen
#   XS_SHOTS  folder for the screenshots
#   XS_HOME   a fresh folder for the run's settings and data (made here)
#
# A run never sleeps for a guessed while: it waits for what it needs (a
# window shown or gone, the screen changed or settled, a file written,
# the pointer let go), polling for it. Each wait gives up after
# XS_PATIENCE seconds, long enough for a machine many times slower than
# usual; the run's own limit in CTest only guards against a hang.

export XS_PATIENCE="${XS_PATIENCE:-120}"

xs_fail() {
  echo "FAIL: $*" >&2
  "$XS_BIN/grab-screen" "$XS_SHOTS/failure.png" 2>/dev/null || true
  exit 1
}

# Polls the command until it succeeds; the run fails with the text $1 when
# it has not after XS_PATIENCE seconds.
xs_until() {
  local failure="$1"
  shift
  local give_up=$((SECONDS + XS_PATIENCE))
  until "$@"; do
    [ "$SECONDS" -lt "$give_up" ] || xs_fail "$failure"
    sleep 0.2
  done
}

# Succeeds when the command fails.
xs_not() { ! "$@"; }

# The screen waits of grab-screen (tests/support/grab-screen/ScreenWaits.h).
xs_screen() {
  "$XS_BIN/grab-screen" "$@"
}

# Whether the X server answers, or has ended (its display was taken).
xs_server_settled() {
  xdotool getdisplaygeometry >/dev/null 2>&1 || ! kill -0 "$XS_XVFB" 2>/dev/null
}

# Starts Xvfb on a free display and a fresh settings and data folder.
xs_start() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
  XS_HOME="$(mktemp -d)"
  export XDG_CONFIG_HOME="$XS_HOME/config" XDG_DATA_HOME="$XS_HOME/data" XDG_RUNTIME_DIR="$XS_HOME/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XS_SHOTS"
  rm -f "$XS_SHOTS/failure.png"
  trap xs_stop EXIT
  local n
  for n in $(seq 0 40); do
    local display=$((120 + (RANDOM % 400)))
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
    # Without -noreset the server starts over each time its last client
    # leaves (xdotool, a probe), and a program connecting just then fails.
    Xvfb ":$display" -screen 0 1100x760x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XS_XVFB=$!
    export DISPLAY=":$display"
    xs_until "the X server on $DISPLAY neither answered nor ended" xs_server_settled
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    wait "$XS_XVFB"
    XS_XVFB=
  done
  xdotool getdisplaygeometry >/dev/null 2>&1 || xs_fail "no X display"
  # Every Qt program of the run (the program, its probe, grab-screen) shows
  # on this display, whatever platform the caller's environment names: an
  # offscreen one would leave them a black screen of their own.
  export QT_QPA_PLATFORM=xcb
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

xs_app_running() { kill -0 "$XS_APP" 2>/dev/null; }

# Waits until velmora has ended; its exit status is then in XS_STATUS.
xs_wait_exit() {
  xs_until "velmora did not end" xs_not xs_app_running
  wait "$XS_APP"
  XS_STATUS=$?
  XS_APP=
}

# The visible windows titled exactly $1, one id a line. The search ignores
# case, and the program's menus and tooltips are windows titled "velmora".
xs_windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
}

xs_shown() { [ -n "$(xs_windows_titled "$1")" ]; }

# The id of the visible window titled exactly $1, waiting for it. Called as
# id=$(xs_window ...) || exit 1: a failure ends only the command's subshell.
xs_window() {
  xs_until "no window \"$1\"" xs_shown "$1"
  xs_windows_titled "$1" | tail -1
}

# Waits until no visible window is titled $1.
xs_gone() {
  xs_until "window \"$1\" stayed" xs_not xs_shown "$1"
}

# The program's menus, lists and tooltips are untitled windows of their
# own, which X names after the program, and which a search by name does
# not find: their ids, one a line.
xs_popups() {
  local id
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = velmora ] && echo "$id"
  done | sort
}

# Whether a popup shows that is not among the ids $1.
xs_popup_new() { [ -n "$(comm -13 <(echo "$1") <(xs_popups))" ]; }

# Waits until a popup shows that is not among the ids $1; prints its id.
xs_new_popup() {
  xs_until "no menu showed" xs_popup_new "$1"
  comm -13 <(echo "$1") <(xs_popups) | tail -1
}

xs_popup_showing() { xs_popups | grep -qx "$1"; }

# Waits until the popup $1 no longer shows.
xs_popup_gone() {
  xs_until "the menu stayed open" xs_not xs_popup_showing "$1"
}

# A click with the left button at (x, y) of the window. X delivers the
# move before the click; what the click brings about is the caller's to
# wait for.
xs_click() {
  xdotool mousemove --window "$1" "$2" "$3"
  xdotool click 1
}

# An entry of the frame's menu bar by mouse: the menu's title at ($1, $2)
# of the frame, then, once the menu shows, the entry at ($3, $4); returns
# once the menu has closed.
xs_menu_click() {
  local before menu
  before=$(xs_popups)
  xs_click "$frame" "$1" "$2"
  menu=$(xs_new_popup "$before") || exit 1
  xs_click "$frame" "$3" "$4"
  xs_popup_gone "$menu"
}

# Keys that open a menu of the window $1 (alt+f); returns once it shows,
# with its id in XS_MENU.
xs_menu_keys() {
  local before
  before=$(xs_popups)
  xs_keys "$@"
  XS_MENU=$(xs_new_popup "$before") || exit 1
}

# Keys typed into the window, which has the focus first.
xs_keys() {
  local window="$1"
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}

# The text $2 typed into the window $1, which has the focus first.
xs_type() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool type --delay 20 "$2"
}

# The path $2 typed into the focused file name box of the file dialog $1,
# which has taken it whole when this returns. The box completes what is
# typed with a list of its own, which takes the next key while it shows:
# Shift+Home selects the text, which becomes the X selection once the box
# has taken every key before it, and a list still open then is closed.
xs_type_path() {
  xs_keys "$1" ctrl+a
  xs_type "$1" "$2"
  xs_keys "$1" shift+Home
  xs_screen wait-selection "$2" || xs_fail "the file name box did not take \"$2\""
  if xs_screen pointer-held; then
    xs_keys "$1" Escape
    xs_screen wait-pointer-free || xs_fail "the completion list stayed open"
  fi
}

# Save As from the active document window of the frame $frame: File, Save
# As, the path $1 typed into the file dialog.
xs_save_as() {
  xs_keys "$frame" alt+f a
  local dialog
  dialog=$(xs_window "Save As") || exit 1
  xs_type_path "$dialog" "$1"
  xs_keys "$dialog" Return
  xs_gone "Save As"
}

# File, Exit in the frame $frame; velmora must end without a fault.
xs_quit() {
  xs_keys "$frame" alt+f e
  xs_wait_exit
  [ "$XS_STATUS" -eq 0 ] || xs_fail "velmora ended with $XS_STATUS: $(cat "$XS_HOME/velmora.log")"
}

# The whole screen as it is now, as the screenshot named $1: for a screen
# that keeps moving.
xs_grab() {
  xs_screen "$XS_SHOTS/$1.png" || xs_fail "no screenshot $1"
}

# The whole screen once it has settled, as the screenshot named $1.
xs_shot() {
  xs_screen shot "$XS_SHOTS/$1.png" || xs_fail "the screen kept changing"
}
