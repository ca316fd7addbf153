#!/usr/bin/env bash
# The built program under a virtual X display, edited with the mouse: the
# demonstration score opened from the command line; the quarter note chosen
# on the palette and a note entered in bar 1 of staff 1; a note dragged two
# steps up with Select; a note erased with the Eraser; a rectangle added
# with the Shapes tab's rectangle tool; the key-signature dialog of bar 1
# worked from the keyboard and cancelled; Ctrl+S; the score opened again and
# saved as a copy, which must be the same bytes and hold the four edits and
# nothing else changed. Each edit is saved at once, so that the probe lays
# the score out as the window now shows it and tells where the next note is.
# Usage: EndToEndMouse.sh <bin folder> <screenshot folder> <demonstration fixture>
set -uo pipefail
XS_BIN="$1"
XS_SHOTS="$2"
FIXTURE="$3"
PROBE="$XS_BIN/editor-mouse-probe"
source "$(dirname "$0")/../support/XSession.sh"
source "$(dirname "$0")/ScoreShots.sh"
xs_start
xs_later_start "$XDG_CONFIG_HOME"
SCORES="$XS_HOME/scores"
mkdir -p "$SCORES"
SCORE="$SCORES/demonstration.vl2"
cp "$FIXTURE" "$SCORE"

# The frame, alone on the display at (0, 0), shows the document window's
# palette and below it its score area at these pixels of the frame; the
# probe's pixels are the score area's.
PALETTE=(4 43)
SCORE_ORIGIN=(4 283)
SCORE_AREA=(4 283 930 330)
# The palette's tabs and, below them, the cell of an image (column and row
# of its tab), in the palette's pixels.
tab_x() { echo $((35 + ($1 - 1) * 70)); }
TAB_Y=9
cell_x() { echo $(($1 * 28 + 14)); }
cell_y() { echo $((18 + $1 % 3 * 26 + 13)); }
NOTES_TAB=1
SCORE_TAB=2
SHAPES_TAB=3
SELECT=(0 0)
ERASER=(1 0)
QUARTER_NOTE=(4 0)
RECTANGLE=(3 6)
KEY_SIGNATURE=(4 3)
# The key-signature dialog's preview, in the dialog's pixels.
KEY_PREVIEW=(78 32 94 57)

# --- helpers --------------------------------------------------------------------------
# A tab of the palette, then one of its images.
palette_image() {
  xs_click "$frame" $((PALETTE[0] + $(tab_x "$1"))) $((PALETTE[1] + TAB_Y))
  xs_click "$frame" $((PALETTE[0] + $(cell_x "$2"))) $((PALETTE[1] + $(cell_y "$3")))
}

# The frame pixel of a pixel of the score area.
frame_x() { echo $((SCORE_ORIGIN[0] + $1)); }
frame_y() { echo $((SCORE_ORIGIN[1] + $1)); }

# Moves onto a point of the score, from beside it: the palette keeps the
# pointer it took at a click until its next look at the pointer finds it
# elsewhere, and the moves before that go to the palette; once it has let
# go, the last move comes again for the score.
score_move() {
  in_view "$1" "$2"
  xdotool mousemove --window "$frame" $(($(frame_x "$1") + 2)) $(($(frame_y "$2") + 2))
  xs_screen wait-pointer-free || xs_fail "the palette kept the pointer"
  xdotool mousemove --window "$frame" "$(frame_x "$1")" "$(frame_y "$2")"
}

# A click on a point of the score. The program takes X input in order: a
# save that follows saves what the click did.
score_click() {
  score_move "$1" "$2"
  xdotool click 1
}

in_view() {
  [ "$1" -ge 0 ] && [ "$1" -lt "${SCORE_AREA[2]}" ] && [ "$2" -ge 0 ] && [ "$2" -lt "${SCORE_AREA[3]}" ] ||
    xs_fail "($1, $2) of the score is out of view"
}

# Fails unless the score shows a note head of voice 1, which is red while
# the voice is edited, at a pixel of the score area ($1 $2): the probe's
# layout and the window's drawing agree.
head_at() {
  in_view "$1" "$2"
  xs_screen wait-colour ff0000 $(($(frame_x "$1") - 1)) $(($(frame_y "$2") - 1)) 3 3 || xs_fail "$3"
}

# Ctrl+S, then waits until the file has changed.
save_now() {
  cp "$SCORE" "$SCORES/before-save.vl2"
  xs_keys "$frame" ctrl+s
  xs_until "Ctrl+S left the file as it was" xs_not cmp -s "$SCORES/before-save.vl2" "$SCORE"
}

# What the probe prints, into the variable named $1.
probe_into() {
  local -n into="$1"
  shift
  into=$("$PROBE" "$@") || xs_fail "the probe failed: $*"
}

# A point the probe tells, into x and y.
probe_point() {
  local point
  probe_into point "$@"
  read -r x y <<<"$point"
}

# The staves the edits change, before and after (see the probe's chords):
# bar 1 of staff 1 gets a quarter note at position 7 after its first chord
# and loses the top note of its last chord; the first note of bar 2 of
# staff 1 goes two steps up.
BAR1_BEFORE="384:4 384:5 192:3 192:2 384:1,3,5"
BAR1_AFTER="384:4 384:7 384:5 192:3 192:2 384:3,5"
BAR2_BEFORE="384:4 384:r 768:2"
BAR2_AFTER="384:2 384:r 768:2"
probe_into chords_before chords "$FIXTURE"
probe_into shapes_before shapes "$FIXTURE"
grep -qx "1 1: $BAR1_BEFORE" <<<"$chords_before" && grep -qx "2 1: $BAR2_BEFORE" <<<"$chords_before" ||
  xs_fail "the fixture is not the score this run edits: $chords_before"

# --- the score, the quarter note, a note entered in bar 1 of staff 1 --------------------
xs_velmora "$SCORE"
frame=$(xs_window "Velmora") || exit 1
drawn_shot opened
probe_point head "$SCORE" 1 1 1 4
head_at "$x" "$y" "the first note of bar 1 is not where the probe puts it"

palette_image "$NOTES_TAB" "${QUARTER_NOTE[@]}"
probe_point after "$SCORE" 1 1 1 7
score_click "$x" "$y"
save_now
settled_shot note-entered

# --- Select: the first note of bar 2 two steps up ------------------------------------
palette_image "$NOTES_TAB" "${SELECT[@]}"
probe_point head "$SCORE" 2 1 1 4
head_at "$x" "$y" "no note head where bar 2's first note is"
score_move "$x" "$y"
xdotool mousedown 1
for step in 1 2 3 4 5 6 7; do
  xdotool mousemove --window "$frame" "$(frame_x "$x")" $(($(frame_y "$y") - step))
done
xdotool mouseup 1
save_now
settled_shot note-dragged

# --- Eraser: the top note of the chord that ends bar 1 --------------------------------
# Bar 3 went to the next line, out of view, when bar 1 got its note.
palette_image "$NOTES_TAB" "${ERASER[@]}"
probe_point head "$SCORE" 1 1 6 1
head_at "$x" "$y" "no note head where the top note of bar 1's chord is"
score_click "$x" "$y"
save_now
settled_shot note-erased

# --- the rectangle tool on the Shapes tab, above the music -------------------------
palette_image "$SHAPES_TAB" "${RECTANGLE[@]}"
probe_point above "$SCORE"
rect_x=$x rect_y=$y
score_click "$x" "$y"
settled_shot edited

# --- the key-signature dialog of bar 1, from the keyboard, then Cancel ---------------
# Keys typed into the dialog go to its focused control: Right steps the key
# scroll bar on, and its preview shows the new key. Escape leaves the score
# as it was.
palette_image "$SCORE_TAB" "${KEY_SIGNATURE[@]}"
probe_point head "$SCORE" 1 1 1 4
score_click "$x" "$y"
keys=$(xs_window "Change Key Signature") || exit 1
eval "$(xdotool getwindowgeometry --shell "$keys")"
preview=($((X + KEY_PREVIEW[0])) $((Y + KEY_PREVIEW[1])) "${KEY_PREVIEW[2]}" "${KEY_PREVIEW[3]}")
xs_screen wait-still 500 "${preview[@]}" "$XS_SHOTS/key-dialog.png" || xs_fail "the key-signature dialog kept changing"
xs_keys "$keys" Right Right
xs_screen wait-change "$XS_SHOTS/key-dialog.png" "${preview[@]}" ||
  xs_fail "Right typed into the key-signature dialog left its preview as it was"
xs_keys "$keys" Left
xs_screen wait-still 500 "${preview[@]}" "$XS_SHOTS/key-dialog-after-keys.png" || xs_fail "the key-signature dialog kept changing"
xs_keys "$keys" Escape
xs_gone "Change Key Signature"

save_now
xs_quit

# --- opened again and saved as a copy ------------------------------------------------
xs_velmora "$SCORE"
frame=$(xs_window "Velmora") || exit 1
drawn_shot reopened
xs_save_as "$SCORES/copy.vl2"
xs_quit
cmp "$SCORE" "$SCORES/copy.vl2" || xs_fail "the copy differs from the file it was opened from"

# --- the four edits, and nothing else --------------------------------------------------
probe_into chords_after chords "$SCORE"
expected_chords=$(printf '%s\n' "$chords_before" | sed \
  -e "s/^1 1: .*/1 1: $BAR1_AFTER/" \
  -e "s/^2 1: .*/2 1: $BAR2_AFTER/")
[ "$chords_after" = "$expected_chords" ] ||
  xs_fail "the saved score's chords differ from the four edits': $(diff <(echo "$expected_chords") <(echo "$chords_after"))"
expected_shapes=$(printf '%s\nvl3.clsShapeRect 1 %s %s' "$shapes_before" "$rect_x" "$rect_y" | sed '/^$/d')
probe_into shapes_after shapes "$SCORE"
[ "$shapes_after" = "$expected_shapes" ] ||
  xs_fail "the shapes are \"$shapes_after\", not \"$expected_shapes\""
echo "mouse end-to-end run passed; screenshots in $XS_SHOTS"
