#!/usr/bin/env bash
# The built program with its score editor under a virtual X display, driven
# with real X input: the demonstration score opened from the command line;
# File > New by mouse with a title typed into the wizard that a document
# cannot hold, refused with its message and the wizard back with the title
# as typed, then corrected; Save As into a folder of the run; the saved
# score opened again and saved as a copy, which must be the same bytes; a
# damaged file refused with its message and no window; a save into a folder
# that is a file refused with its message and the old file left whole.
# Usage: EndToEnd.sh <bin folder> <screenshot folder> <demonstration fixture>
set -uo pipefail
XS_BIN="$1"
XS_SHOTS="$2"
FIXTURE="$3"
source "$(dirname "$0")/../support/XSession.sh"
source "$(dirname "$0")/ScoreShots.sh"
xs_start
# "√" is on no key of the virtual keyboard. Left to itself, xdotool binds a
# spare key to it for the one key press and unbinds it at once, and on a busy
# machine the program may read the press after the unbinding and get no
# character; a key of its own for the whole run types it every time.
xmodmap -e "keycode 248 = radical" || xs_fail "xmodmap could not bind a key to the root sign"

xs_later_start "$XDG_CONFIG_HOME"
# Where the frame, alone on the display at (0, 0), shows the score below
# the palette.
SCORE_AREA=(10 290 900 320)
SCORES="$XS_HOME/scores"
mkdir -p "$SCORES"
cp "$FIXTURE" "$SCORES/demonstration.vl2"

# --- the demonstration score, then a new one by mouse --------------------------
xs_velmora "$SCORES/demonstration.vl2"
frame=$(xs_window "Velmora") || exit 1
drawn_shot demonstration
before=$(xs_popups)
xs_click "$frame" 20 10     # File
menu=$(xs_new_popup "$before") || exit 1
xs_shot menu-file
xs_click "$frame" 40 34     # New
xs_popup_gone "$menu"
wizard=$(xs_window "New Document Wizard") || exit 1
xs_click "$wizard" 300 28   # the title box
xs_type "$wizard" "Sonate √2"
xs_keys "$wizard" Return
error=$(xs_window "Error") || exit 1
xs_shot wizard-refused
xs_keys "$error" Return
xs_gone "Error"
wizard=$(xs_window "New Document Wizard") || exit 1
xs_shot wizard-back
xs_click "$wizard" 300 28
xs_keys "$wizard" ctrl+a
xs_type "$wizard" "Sonata for Xvfb"
xs_shot wizard
xs_keys "$wizard" Return
xs_gone "New Document Wizard"
xs_shot new-score
xs_save_as "$SCORES/sonata.vl2"
xs_shot saved
xs_quit
[ -s "$SCORES/sonata.vl2" ] || xs_fail "Save As wrote no file"
grep -q "Sonata for Xvfb" "$SCORES/sonata.vl2" || xs_fail "the saved file holds no title"

# --- the saved score again, saved as a copy ------------------------------------
xs_velmora "$SCORES/sonata.vl2"
frame=$(xs_window "Velmora") || exit 1
drawn_shot reopened
xs_save_as "$SCORES/copy.vl2"
xs_quit
cmp "$SCORES/sonata.vl2" "$SCORES/copy.vl2" || xs_fail "the copy differs from the file it was opened from"

# --- a damaged file: its message, no window, no recent entry ---------------------
head -c 700 "$SCORES/demonstration.vl2" >"$SCORES/damaged.vl2"
xs_velmora "$SCORES/damaged.vl2"
error=$(xs_window "Error") || exit 1
xs_shot damaged-file
xs_keys "$error" Return
xs_gone "Error"
frame=$(xs_window "Velmora") || exit 1
xs_shot damaged-file-no-window
xs_quit
grep -q "damaged.vl2" "$XDG_CONFIG_HOME/velmora/Velmora2.ini" && xs_fail "the damaged file joined the recent files"

# --- a target that cannot be written: its message, the old file whole ------------
# The target's folder is the score's own file (the run may be root, whom
# permissions stop nothing).
cp "$SCORES/sonata.vl2" "$SCORES/before.vl2"
xs_velmora "$SCORES/sonata.vl2"
frame=$(xs_window "Velmora") || exit 1
xs_screen wait-ink "${SCORE_AREA[@]}" || xs_fail "no score was drawn"
xs_save_as "$SCORES/sonata.vl2/inside.vl2"
error=$(xs_window "Saving file") || exit 1
xs_shot unwritable-target
xs_keys "$error" Return
xs_gone "Saving file"
xs_quit
cmp "$SCORES/sonata.vl2" "$SCORES/before.vl2" || xs_fail "the old file changed"
echo "end-to-end run passed; screenshots in $XS_SHOTS"
