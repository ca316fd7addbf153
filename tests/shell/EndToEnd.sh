#!/usr/bin/env bash
# The built program under a virtual X display, driven with real X input:
# the first start in Dutch, the options back to English, the about window
# closed on its OK picture, the help window, a new document, a path that does
# not exist, and Exit. Usage: EndToEnd.sh <bin folder> <screenshot folder>
set -uo pipefail
XS_BIN="$1"
XS_SHOTS="$2"
source "$(dirname "$0")/../support/XSession.sh"
xs_start

# --- first start: splash, language choice, wizard -----------------------------
xs_velmora
# The splash lasts two seconds of the program's own clock and moves all the
# while: its screenshot is taken as soon as the frame shows, unsettled.
xs_window "Velmora" >/dev/null || exit 1
xs_grab splash-ENG
welcome=$(xs_window "Welcome, Welkom") || exit 1
xs_shot first-run
xs_click "$welcome" 90 113   # Nederlands
xs_click "$welcome" 108 141  # OK
wizard=$(xs_window "Nieuw Document Wizard") || exit 1
xs_shot wizard-NL
xs_keys "$wizard" Escape
xs_gone "Nieuw Document Wizard"
frame=$(xs_window "Velmora") || exit 1
xs_shot frame-NL
xs_menu_keys "$frame" alt+b  # Bestand
xs_shot menu-file-NL
xs_keys "$frame" Escape
xs_popup_gone "$XS_MENU"

# --- about and help in Dutch ---------------------------------------------------
xs_keys "$frame" alt+h i     # Help, Info
about=$(xs_window "Over Velmora") || exit 1
xs_grab about-NL  # its notes move all the while
xdotool mousemove --window "$about" 20 20
xs_click "$about" 140 160    # the OK picture
xs_gone "Over Velmora"
xs_keys "$frame" F1
help=$(xs_window "Help") || exit 1
xs_shot help-NL

# --- options back to English ---------------------------------------------------
xs_keys "$frame" alt+l o     # Beeld, Opties
options=$(xs_window "Opties") || exit 1
xs_shot options-NL
xs_click "$options" 88 45    # English
xs_click "$options" 108 141  # OK
xs_gone "Opties"
xs_shot frame-ENG
xs_menu_keys "$frame" alt+f
xs_shot menu-file-ENG
xs_keys "$frame" Escape
xs_popup_gone "$XS_MENU"

xs_keys "$frame" alt+h a     # Help, About
about=$(xs_window "About Velmora") || exit 1
xs_grab about-ENG
xdotool mousemove --window "$about" 20 20
xs_click "$about" 140 160
xs_gone "About Velmora"
xs_keys "$frame" F1
help=$(xs_window "Help") || exit 1
xs_shot help-ENG
# Without a window manager every window opens at the top left: the help
# window moves aside so that the document area shows.
xdotool windowmove "$help" 600 420

# --- a new document in the stand-in window -------------------------------------
xs_keys "$frame" ctrl+n
wizard=$(xs_window "New Document Wizard") || exit 1
xs_shot wizard-ENG
xs_keys "$wizard" Return
xs_gone "New Document Wizard"
xs_shot document-ENG

# --- Exit ----------------------------------------------------------------------
xs_keys "$frame" alt+f e     # File, Exit
xs_wait_exit
[ "$XS_STATUS" -eq 0 ] || xs_fail "velmora ended with $XS_STATUS: $(cat "$XS_HOME/velmora.log")"

# --- a later start with a path that does not exist ------------------------------
xs_velmora "$XS_HOME/no such score.vl2"
error=$(xs_window "Error") || exit 1
xs_shot missing-file
xs_keys "$error" Return
xs_gone "Error"
frame=$(xs_window "Velmora") || exit 1
[ -z "$(xdotool search --onlyvisible --name "Wizard" 2>/dev/null)" ] || xs_fail "the wizard opened after the message"
xs_keys "$frame" alt+f e
xs_wait_exit
[ "$XS_STATUS" -eq 0 ] || xs_fail "velmora ended with $XS_STATUS"
echo "end-to-end run passed; screenshots in $XS_SHOTS"
