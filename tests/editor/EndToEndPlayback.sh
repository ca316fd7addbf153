#!/usr/bin/env bash
# The built program under a virtual X display, driven with real X input:
# a score opened from the command line, Zoom 50% and Scroll View chosen
# from the View menu with the mouse; F2 plays it (with nothing here to sound
# on, a box says why, yet the playback cursor moves over the score), then
# Ctrl+F2 stops it; tempo 90 through the Tempo input box; Ctrl+S; the score
# opened again and saved as a copy, which must be the same bytes and hold
# tempo 90; then Ctrl+P prints pages 2 and 3 through the print dialog into
# a PDF file, and the window shows the score as before.
# Between zoom and scroll view, the wheel: a notch over the score scrolls
# the desktop's three lines of about 20 pixels down, with Shift across, and
# the notches back bring the view back.
# Usage: EndToEndPlayback.sh <bin folder> <screenshot folder> <score fixture>
set -uo pipefail
XS_BIN="$1"
XS_SHOTS="$2"
FIXTURE="$3"
PROBE="$XS_BIN/editor-playback-probe"
source "$(dirname "$0")/../support/XSession.sh"
source "$(dirname "$0")/ScoreShots.sh"
xs_start
xs_later_start "$XDG_CONFIG_HOME"
SCORES="$XS_HOME/scores"
mkdir -p "$SCORES"
cp "$FIXTURE" "$SCORES/score.vl2"
[ "$("$PROBE" tempo "$FIXTURE")" != 90 ] || xs_fail "the score has tempo 90 already"

# Where the frame, alone on the display at (0, 0), shows the score below
# the palette; menu entries as (x, y) of the frame.
SCORE_AREA=(10 290 900 320)
VIEW_MENU=(97 8)
ZOOM_50=(139 117)
SCROLL_VIEW=(139 185)
PLAYBACK_MENU=(301 8)
MIDI_OPTIONS=(319 29)
TEMPO=(319 51)

menu() { xs_menu_click "$@"; }

visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }

# --- zoom, scroll view, play and stop ------------------------------------------
xs_velmora "$SCORES/score.vl2"
frame=$(xs_window "Velmora") || exit 1
drawn_shot opened
menu "${VIEW_MENU[@]}" "${ZOOM_50[@]}"
wait_change opened "Zoom 50% changed nothing"
settled_shot zoom-50

# A notch of the wheel, as X sends it: button 5 turns the wheel towards the
# user. The score scrolls by whole steps of 10 page units, 5 pixels at 50%.
OVER_SCORE=(450 450)
NOTCH_PIXELS=60
# The pointer leaves the score after the notch, so that no hover sign
# stands in the way of comparing the view with the one before.
wheel() {
  xdotool mousemove --window "$frame" "${OVER_SCORE[@]}"
  if [ "$1" = shift ]; then
    xdotool keydown shift click "$2" keyup shift
  else
    xdotool click "$2"
  fi
  xdotool mousemove "${AWAY[@]}"
}
# How far the view has scrolled from the screenshot $1, into across and
# down, once it has; the screen now is the screenshot $2.
scrolled_from() {
  local shift
  shift=$(xs_screen scrolled "$XS_SHOTS/$1.png" "${SCORE_AREA[@]}") ||
    xs_fail "the screen after the wheel came to no shift of the one before"
  read -r across down <<<"$shift"
  settled_shot "$2"
}
near_notch() { [ "$1" -ge $((NOTCH_PIXELS - 5)) ] && [ "$1" -le $((NOTCH_PIXELS + 5)) ]; }
wheel plain 5
scrolled_from zoom-50 wheel-down
[ "$across" = 0 ] && near_notch "$down" ||
  xs_fail "a notch of the wheel scrolled $across pixels across and $down down, not $NOTCH_PIXELS down"
notch_down=$down
wheel shift 5
scrolled_from wheel-down wheel-across
[ "$down" = 0 ] && near_notch "$across" ||
  xs_fail "Shift and a notch scrolled $across pixels across and $down down, not $NOTCH_PIXELS across"
echo "a notch of the wheel scrolled $notch_down pixels down and, with Shift, $across across"
wheel shift 4
wheel plain 4
xs_screen wait-same "$XS_SHOTS/zoom-50.png" "${SCORE_AREA[@]}" || xs_fail "the notches back did not bring the view back"

menu "${VIEW_MENU[@]}" "${SCROLL_VIEW[@]}"
wait_change zoom-50 "Scroll View changed nothing"
settled_shot scroll-view

windows_before=$(visible_windows)
xs_keys "$frame" F2
# Where nothing can sound (no MIDI device, and no audio output for the
# built-in synthesizer), a box says why, and the music plays on silently.
# The program shows the box before the cursor moves on the score, so once
# the score has changed the box is there, if it comes at all.
wait_change scroll-view "F2 changed nothing on the screen"
silent_box=$(xs_windows_titled Playback | tail -1)
if [ -n "$silent_box" ]; then
  xs_grab silent-playback
  xs_keys "$silent_box" Return
  xs_gone "Playback"
fi
wait_change scroll-view "F2 showed no playback cursor"
xs_grab playing
wait_change playing "the playback cursor did not move"
xs_grab playing-later
# Stopped: the score stays as it is for longer than any of its notes lasts.
xs_keys "$frame" ctrl+F2
xs_screen wait-still 2500 "${SCORE_AREA[@]}" "$XS_SHOTS/stopped.png" || xs_fail "the cursor went on after Ctrl+F2"
kill -0 "$XS_APP" 2>/dev/null || xs_fail "velmora ended while playing: $(cat "$XS_HOME/velmora.log")"
[ "$(visible_windows)" = "$windows_before" ] || xs_fail "playing left a window open"

# --- the MIDI options list the built-in synthesizer -------------------------------
menu "${PLAYBACK_MENU[@]}" "${MIDI_OPTIONS[@]}"
options=$(xs_window "MIDI Select Input & Output") || exit 1
xs_shot midi-options
xs_keys "$options" Escape
xs_gone "MIDI Select Input & Output"

# --- tempo 90, saved with Ctrl+S ---------------------------------------------------
menu "${PLAYBACK_MENU[@]}" "${TEMPO[@]}"
box=$(xs_window "Tempo Change") || exit 1
xs_shot tempo-box
xs_keys "$box" ctrl+a
xs_type "$box" "90"
xs_keys "$box" Return
xs_gone "Tempo Change"
xs_keys "$frame" ctrl+s
xs_until "Ctrl+S left the file as it was" xs_not cmp -s "$FIXTURE" "$SCORES/score.vl2"
xs_quit

# --- opened again and saved as a copy ------------------------------------------------
xs_velmora "$SCORES/score.vl2"
frame=$(xs_window "Velmora") || exit 1
drawn_shot reopened
xs_save_as "$SCORES/copy.vl2"
xs_until "Save As wrote no copy" test -e "$SCORES/copy.vl2"
cmp "$SCORES/score.vl2" "$SCORES/copy.vl2" || xs_fail "the copy differs from the file it was opened from"
tempo=$("$PROBE" tempo "$SCORES/score.vl2") || xs_fail "the saved score cannot be read"
[ "$tempo" = 90 ] || xs_fail "the saved score has tempo $tempo, not 90"

# --- pages 2 and 3 printed into a PDF file -------------------------------------------
# The print dialog with its options shown: the printer "Print to File (PDF)"
# (the only one without a print server), then from "Print all" down to
# "Pages from" 2 to 3, then the output file, typed as into a file dialog.
PDF="$SCORES/pages 2-3.pdf"
xs_keys "$frame" ctrl+p
dialog=$(xs_window "Print") || exit 1
xs_keys "$dialog" alt+o
xs_shot print-options
eval "$(xdotool getwindowgeometry --shell "$dialog")"
BELOW_FILE_NAME=("$X" $((Y + 130)) "$WIDTH" $((HEIGHT - 130)))
xs_keys "$dialog" alt+n
xs_keys "$dialog" Tab Tab Tab Tab Tab Down Tab ctrl+a 2 Tab ctrl+a 3
xs_keys "$dialog" alt+n
xs_keys "$dialog" Tab Tab
xs_type_path "$dialog" "$PDF"
xs_screen wait-still 1000 "${BELOW_FILE_NAME[@]}" "$XS_SHOTS/print-dialog.png" || xs_fail "the print dialog kept changing"
xs_keys "$dialog" Return
xs_gone "Print"
xs_screen wait-same "$XS_SHOTS/reopened.png" "${SCORE_AREA[@]}" || xs_fail "after printing the score is not shown as before"
xs_shot printed
xs_quit
pages=$(pdfinfo "$PDF" 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$pages" = 2 ] || xs_fail "the printed file has ${pages:-no} pages, not 2"
for page in 1 2; do
  pdftoppm -r 60 -f "$page" -l "$page" -singlefile -png "$PDF" "$XS_SHOTS/pdf-page-$page" ||
    xs_fail "page $page of the printed file cannot be read"
  xs_screen ink "$XS_SHOTS/pdf-page-$page.png" || xs_fail "printed page $page is blank"
done
echo "playback end-to-end run passed; screenshots in $XS_SHOTS"
