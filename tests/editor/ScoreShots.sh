# Screenshots of the document window's score area for the editor's
# end-to-end runs, taken once the screen is ready. The sourcing run sets
# SCORE_AREA (x y width height on the display) and XS_SHOTS, and has
# XSession.sh.

# Out of the frame: no hover sign on the score, no tooltip on the palette.
AWAY=(1060 740)

# The pointer off the frame, the score area unchanged for a second (drawing
# has finished); then the screenshot named $1.
settled_shot() {
  xdotool mousemove "${AWAY[@]}"
  xs_screen wait-still 1000 "${SCORE_AREA[@]}" "$XS_SHOTS/$1.png" || xs_fail "the score kept changing"
}

# The score has been drawn and has settled; then the screenshot named $1.
drawn_shot() {
  xs_screen wait-ink "${SCORE_AREA[@]}" || xs_fail "no score was drawn"
  settled_shot "$1"
}

# The score area comes to differ from the screenshot named $1; else fail
# with the text $2.
wait_change() {
  xs_screen wait-change "$XS_SHOTS/$1.png" "${SCORE_AREA[@]}" || xs_fail "$2"
}
