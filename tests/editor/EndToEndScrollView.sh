#!/usr/bin/env bash
# The built program under a virtual X display, driven with real X input:
# the 1,000-bar score of the benchmarks opened from the command line,
# Scroll View chosen from the View menu with the mouse, then the horizontal
# scroll bar's thumb dragged with the mouse a third of the way along the
# line (the view's scene then lies far past 30,000 pixels). The score area
# must still show paper and ink: black no more than where the line starts.
# Usage: EndToEndScrollView.sh <bin folder> <screenshot folder>
set -uo pipefail
XS_BIN="$1"
XS_SHOTS="$2"
PROBE="$XS_BIN/editor-scroll-probe"
source "$(dirname "$0")/../support/XSession.sh"
source "$(dirname "$0")/ScoreShots.sh"
xs_start
xs_later_start "$XDG_CONFIG_HOME"
SCORE="$XS_HOME/long.vl2"
"$PROBE" write-large "$SCORE" || xs_fail "the probe wrote no score"

# Where the frame, alone on the display at (0, 0), shows the score below
# the palette, and its View menu; the horizontal scroll bar runs below the
# score, its thumb at the left end while the view is at the line's start.
SCORE_AREA=(10 290 900 320)
VIEW_MENU=(97 8)
SCROLL_VIEW=(139 185)
THUMB=(30 626)
DRAGGED_TO=330
# The most of the score area that may be black: near the line's start the
# staff lines, stems and beams of these bars cover less than a tenth.
MOST_BLACK=20

# Black in the score area of the screenshot named $1, in percent; fails
# the run when it is more than MOST_BLACK.
black_share() {
  local share
  share=$("$PROBE" black "$XS_SHOTS/$1.png" "${SCORE_AREA[@]}" "$MOST_BLACK") ||
    xs_fail "the score area of $1 is $share% black"
  echo "black in the score area of $1: $share%"
}

# Drags the thumb from THUMB to x DRAGGED_TO with the left button held, in
# steps as a hand moves it.
drag_thumb() {
  xdotool mousemove --window "$frame" "${THUMB[@]}"
  xdotool mousedown 1
  local x
  for x in $(seq "${THUMB[0]}" 25 "$DRAGGED_TO") "$DRAGGED_TO"; do
    xdotool mousemove --window "$frame" "$x" "${THUMB[1]}"
  done
  xdotool mouseup 1
}

xs_velmora "$SCORE"
frame=$(xs_window "Velmora") || exit 1
drawn_shot opened
xs_menu_click "${VIEW_MENU[@]}" "${SCROLL_VIEW[@]}"
wait_change opened "Scroll View changed nothing"
settled_shot scroll-view
black_share scroll-view

drag_thumb
wait_change scroll-view "dragging the thumb moved nothing"
settled_shot dragged
black_share dragged
kill -0 "$XS_APP" 2>/dev/null || xs_fail "velmora ended: $(cat "$XS_HOME/velmora.log")"
echo "scroll view end-to-end run passed; screenshots in $XS_SHOTS"
