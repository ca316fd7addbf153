#!/usr/bin/env bash
# Measures what the program and a sound server cost while a score plays and
# while it rests: a PulseAudio daemon of its own with a null sink recorded to
# a file, the program on a virtual X display with the score open, and the
# processor time of both read from /proc/<pid>/stat over windows. Prints each
# window's share of one core and whether the server holds a stream of ours.
#
# Usage: tools/measure/playback-load.sh <bin folder> <score> [idle window s]
#        [playing window s]
# Needs pulseaudio, pulseaudio-utils (pactl, parec), Xvfb and xdotool. The
# program plays the score (F2) for at least the playing window (8 s: the
# demonstration score plays longer), is stopped (Ctrl+F2)
# and then left alone; the idle window begins 20 s after Stop.
set -uo pipefail
XS_BIN="$(realpath "$1")"
SCORE="$(realpath "$2")"
WINDOW="${3:-30}"
PLAY_WINDOW="${4:-8}"
XS_SHOTS="$(mktemp -d)"
source "$(dirname "$0")/../../tests/support/XSession.sh"
command -v pulseaudio >/dev/null && command -v pactl >/dev/null || { echo "pulseaudio missing"; exit 77; }

PULSE_HOME="$(mktemp -d)"
export PULSE_SERVER="unix:$PULSE_HOME/native"
stop_all() {
  [ -n "${RECORDER:-}" ] && kill "$RECORDER" 2>/dev/null
  [ -n "${SERVER:-}" ] && kill "$SERVER" 2>/dev/null
  xs_stop
  rm -rf "$PULSE_HOME" "$XS_SHOTS"
}
HOME="$PULSE_HOME" pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$PULSE_HOME/log" \
  --load="module-native-protocol-unix socket=$PULSE_HOME/native auth-anonymous=1" \
  --load="module-null-sink sink_name=recorded" >/dev/null 2>&1 &
SERVER=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the sound server did not start"; exit 1; }
parec -d recorded.monitor >"$PULSE_HOME/recorded.raw" 2>/dev/null &
RECORDER=$!

xs_start
trap stop_all EXIT
xs_later_start "$XDG_CONFIG_HOME"
xs_velmora "$SCORE"
sleep 1; kill -0 "$XS_APP" 2>/dev/null || { cat "$XS_HOME/velmora.log"; exit 1; }
frame=$(xs_window "Velmora") || exit 1
sleep 3

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Share of one core each process took over the next $2 seconds.
measure() {
  local app0 server0 app1 server1 hz window="$2"
  hz=$(getconf CLK_TCK)
  app0=$(ticks "$XS_APP"); server0=$(ticks "$SERVER")
  sleep "$window"
  app1=$(ticks "$XS_APP"); server1=$(ticks "$SERVER")
  printf '%-34s program %5.1f%%  server %5.1f%%  streams of ours: %s\n' "$1" \
    "$(echo "($app1 - $app0) * 100 / ($hz * $window)" | bc -l)" \
    "$(echo "($server1 - $server0) * 100 / ($hz * $window)" | bc -l)" \
    "$(pactl list short sink-inputs | wc -l)"
}

[ -z "${SKIP_BEFORE:-}" ] && measure "before any playback" "$WINDOW"
xs_keys "$frame" F2
sleep 1
pactl list sink-inputs | grep -i "latency" | sed "s/^[[:space:]]*/  our stream: /"
measure "playing" "$PLAY_WINDOW"
xs_keys "$frame" ctrl+F2
sleep 20
measure "from 20 s after Stop" "$WINDOW"
