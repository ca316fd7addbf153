#!/usr/bin/env bash
# The checks that scripts/test runs first, tried on planted faults:
# scripts/check-layers on a copy of the source tree, clean and with one
# include or link against the floors planted at a time,
# scripts/check-private-names on the same copy with two private functions of
# one name planted, and scripts/check-format in a small git repository of
# its own. Usage: ChecksTest.sh <source tree> <scratch folder>
set -uo pipefail
src="$(cd "$1" && pwd)"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# --- the floors ----------------------------------------------------------------
tree="$scratch/tree"
mkdir -p "$tree"
git -C "$src" ls-files -z --cached --others --exclude-standard |
  (cd "$src" && xargs -0 cp --parents -t "$tree")

out=$("$tree/scripts/check-layers" 2>&1)
status=$?
[ $status -eq 0 ] && [ -z "$out" ] || fail "check-layers on the clean tree: status $status, printed: $out"

# plant FILE LINE: puts the line at the top of the file, a new one if there
# is none; restore_plants puts every planted file back as it was.
planted=()
plant() {
  local target="$tree/$1" keep="$scratch/original-${#planted[@]}"
  if [ -f "$target" ]; then cp "$target" "$keep"; else rm -f "$keep"; fi
  planted+=("$1")
  { echo "$2"; [ -f "$keep" ] && cat "$keep"; } >"$scratch/planted"
  cp "$scratch/planted" "$target"
}
restore_plants() {
  local i
  for ((i = ${#planted[@]} - 1; i >= 0; i--)); do
    if [ -f "$scratch/original-$i" ]; then cp "$scratch/original-$i" "$tree/${planted[$i]}"; else rm "$tree/${planted[$i]}"; fi
  done
  planted=()
}

# Each plant: the file, the line put at its top, the breaches expected (\n
# between two), and optionally a second file and line planted with it.
# The first five pass the greps the architecture page used to give.
while IFS='|' read -r file line expected second_file second_line; do
  [ -z "$file" ] && continue
  plant "$file" "$line"
  [ -n "$second_file" ] && plant "$second_file" "$second_line"
  out=$("$tree/scripts/check-layers" 2>&1)
  status=$?
  if [ $status -eq 0 ] || [ "$out" != "$(printf '%b' "$expected")" ]; then
    fail "$line in $file${second_file:+ with $second_line in $second_file}: status $status, printed: $out"
  fi
  restore_plants
done <<'PLANTS'
velmora/engraving/PixelMath.cpp|#include <QString>|velmora/engraving/PixelMath.cpp:1: includes <QString> (floor velmora/engraving may not include floor Qt)
velmora/model/clsMaat.cpp|#include <QWidget>|velmora/model/clsMaat.cpp:1: includes <QWidget> (floor velmora/model may not include floor Qt)
velmora/editor/MouseEditing.cpp|#include "velmora/shell/FrameMenus.h"|velmora/editor/MouseEditing.cpp:1: includes velmora/shell/FrameMenus.h (floor velmora/editor core may not include floor velmora/shell)
velmora/editor/ScorePlayback.cpp|#include "sonavox/TimedEventQueue.h"|velmora/editor/ScorePlayback.cpp:1: includes sonavox/TimedEventQueue.h (floor velmora/editor core may not include floor sonavox core (sonavox_core))
sorvex/BitmapResize.cpp|#include "layrix/Compositor.h"|sorvex/BitmapResize.cpp:1: includes layrix/Compositor.h (floor sorvex component layer (sorvex_core) may not include floor layrix core (layrix_core))
velmora/editor/MouseEditing.cpp|#include "../shell/FrameMenus.h"|velmora/editor/MouseEditing.cpp:1: includes velmora/shell/FrameMenus.h (floor velmora/editor core may not include floor velmora/shell)
velmora/editor/ViewState.cpp|#include "frmTestVM.h"|velmora/editor/ViewState.cpp:1: includes velmora/editor/frmTestVM.h (floor velmora/editor core may not include floor velmora/editor window)
velmora/shell/frmMain.cpp|#include <velmora/editor/DocumentSession.h>|velmora/shell/frmMain.cpp:1: includes velmora/editor/DocumentSession.h (floor velmora/shell may not include floor velmora/editor core)
velmora/engraving/PixelMath.cpp|#include "platform/ui/ControlWindow.h"|velmora/engraving/PixelMath.cpp:1: includes platform/ui/ControlWindow.h (floor velmora/engraving may not include floor Qt, which it brings in)
velmora/model/NewPart.h|#include <QtCore/QString>|velmora/model/NewPart.h:1: includes <QtCore/QString> (floor velmora/model may not include floor Qt)
velmora/engraving/PixelMath.cpp|#include <artwork/EmbeddedPictures.h>|velmora/engraving/PixelMath.cpp:1: includes tools/artwork/include/artwork/EmbeddedPictures.h (floor velmora/engraving may not include floor artwork (velmora_artwork))
layrix/Bitmap24.cpp|#include "velmora/model/clsMaat.h"|layrix/Bitmap24.cpp:1: includes velmora/model/clsMaat.h (floor layrix core (layrix_core) may not include floor velmora/model)
layrix/Bitmap24.cpp|#include "CLayrixCtrl.h"|layrix/Bitmap24.cpp:1: includes layrix/CLayrixCtrl.h (floor layrix core (layrix_core) may not include floor layrix component layer (layrix_control))
common/BlockPool.cpp|#include "layrix/ILayrix.h"|common/BlockPool.cpp:1: includes layrix/ILayrix.h (floor common may not include floor layrix public interface)
platform/lang/Numeric.cpp|#include "platform/com/Guid.h"|platform/lang/Numeric.cpp:1: includes platform/com/Guid.h (floor platform/lang may not include floor platform/com)
platform/midi/MidiClock.cpp|#include "platform/lang/Numeric.h"|platform/midi/MidiClock.cpp:1: includes platform/lang/Numeric.h (floor platform/midi may not include floor platform/lang)
velmora/model/clsMaat.cpp|#include "tests/support/ModelTestHelpers.h"|velmora/model/clsMaat.cpp:1: includes tests/support/ModelTestHelpers.h (floor velmora/model may not include floor tests)
velmora/engraving/PlantedShapes.hpp|#include "layrix/Compositor.h"|velmora/engraving/PlantedShapes.hpp:1: includes layrix/Compositor.h (floor velmora/engraving may not include floor layrix core (layrix_core))|velmora/engraving/PixelMath.cpp|#include "PlantedShapes.hpp"
velmora/model/PlantedMaat.inl|#include <QString>|velmora/model/PlantedMaat.inl:1: includes <QString> (floor velmora/model may not include floor Qt)
velmora/model/clsMaat.cpp|#include "PlantedTable.def"|velmora/model/PlantedTable.def:1: includes <QString> (floor velmora/model may not include floor Qt)|velmora/model/PlantedTable.def|#include <QString>
velmora/editor/MouseEditing.cpp|#include VELMORA_WINDOW_HEADER|velmora/editor/MouseEditing.cpp:1: includes through the macro VELMORA_WINDOW_HEADER, which the check cannot follow
velmora/editor/MouseEditing.cpp|#include "velmora/shell/Missing.h"|velmora/editor/MouseEditing.cpp:1: includes "velmora/shell/Missing.h", which resolves to no file
velmora/editor/MouseEditing.cpp|#include <velmora/shell/Missing.h>|velmora/editor/MouseEditing.cpp:1: includes <velmora/shell/Missing.h>, which resolves to no file
velmora/model/CMakeLists.txt|target_link_libraries(velmora_model PUBLIC Qt6::Core layrix_core)|velmora/model/CMakeLists.txt:1: target velmora_model links Qt6::Core (floor velmora/model may not include floor Qt)\nvelmora/model/CMakeLists.txt:1: target velmora_model links layrix_core (floor velmora/model may not include floor layrix core (layrix_core))
velmora/engraving/CMakeLists.txt|target_link_libraries(velmora_engraving PRIVATE platform_ui)|velmora/engraving/CMakeLists.txt:1: target velmora_engraving links platform_ui (floor velmora/engraving may not include floor Qt, which it brings in)
velmora/shell/CMakeLists.txt|target_link_libraries(velmora_program PRIVATE velmora_editor_core)|velmora/shell/CMakeLists.txt:1: target velmora_program links velmora_editor_core (floor velmora/shell may not include floor velmora/editor core)
velmora/model/CMakeLists.txt|link_libraries(Qt6::Widgets)|velmora/model/CMakeLists.txt:1: target velmora_model links Qt6::Widgets (floor velmora/model may not include floor Qt)
layrix/CMakeLists.txt|target_link_libraries(layrix_core PRIVATE ${PLANTED_LIBRARIES})|layrix/CMakeLists.txt:1: target layrix_core links ${PLANTED_LIBRARIES}, which the check cannot follow
velmora/model/CMakeLists.txt|target_link_libraries(velmora_model PRIVATE $<$<BOOL:ON>:layrix_core>)|velmora/model/CMakeLists.txt:1: target velmora_model links $<$<BOOL:ON>:layrix_core>, which the check cannot follow
PLANTS

# --- the private names ------------------------------------------------------------
out=$("$tree/scripts/check-private-names" 2>&1)
status=$?
[ $status -eq 0 ] && [ -z "$out" ] || fail "check-private-names on the clean tree: status $status, printed: $out"

# Each case: two files and the line put at the top of each, and what the
# check prints ("" when it passes).
while IFS='|' read -r first first_line second second_line expected; do
  [ -z "$first" ] && continue
  plant "$first" "$first_line"
  plant "$second" "$second_line"
  out=$("$tree/scripts/check-private-names" 2>&1)
  status=$?
  if [ -z "$expected" ] && { [ $status -ne 0 ] || [ -n "$out" ]; }; then
    fail "private names, $first_line with $second_line: status $status, printed: $out"
  elif [ -n "$expected" ] && { [ $status -eq 0 ] || [ "$out" != "$expected" ]; }; then
    fail "private names, $first_line in $first with $second_line in $second: status $status, printed: $out"
  fi
  restore_plants
done <<'CASES'
velmora/model/ChangeFlags.cpp|namespace { int half(int value) { return value / 2; } }|velmora/model/NoteStore.cpp|namespace { double half(double value) { return value / 2; } }|velmora/model/NoteStore.cpp:1: private function half is also private in velmora/model/ChangeFlags.cpp:1 (target velmora_model)
velmora/model/ChangeFlags.cpp|static int half(int value) { return value / 2; }|velmora/model/NoteStore.cpp|namespace vl { namespace { template <typename T> T half(T value) { return value / 2; } } }|velmora/model/NoteStore.cpp:1: private function half is also private in velmora/model/ChangeFlags.cpp:1 (target velmora_model)
velmora/model/ChangeFlags.cpp|PLANTED_MARKER(ChangeFlags) namespace { int half(int value) { return value / 2; } }|velmora/model/NoteStore.cpp|PLANTED_MARKER(NoteStore) static double half(double value) { return value / 2; }|velmora/model/NoteStore.cpp:1: private function half is also private in velmora/model/ChangeFlags.cpp:1 (target velmora_model)
velmora/model/ChangeFlags.cpp|namespace { int half(int value) { return value / 2; } }|velmora/engraving/Accidentals.cpp|namespace { double half(double value) { return value / 2; } }|
velmora/model/ChangeFlags.cpp|namespace { int half(int value) { return value / 2; } }|velmora/model/NoteStore.cpp|namespace { struct Halves { double half(double value) { return value / 2; } }; }|
CASES

# --- the format ------------------------------------------------------------------
repo="$scratch/repo"
mkdir -p "$repo/scripts" "$repo/lib"
cp "$src/.clang-format" "$repo/"
cp "$src/scripts/check-format" "$src/scripts/cxx-file-endings" "$repo/scripts/"
printf 'int answer() { return 42; }\n' >"$repo/lib/Good.cpp"
misformatted='int  answer( ) { return 42 ; }\n'
git -C "$repo" init -q
git -C "$repo" add .
git -C "$repo" -c user.name=check -c user.email=check@localhost commit -q -m tree

# Each case: what it sets up in the repository, and whether the check passes.
while IFS='|' read -r what setup passes; do
  [ -z "$what" ] && continue
  (cd "$repo" && eval "$setup")
  out=$("$repo/scripts/check-format" 2>&1)
  status=$?
  if [ "$passes" = yes ] && [ $status -ne 0 ]; then fail "format, $what: status $status, printed: $out"; fi
  if [ "$passes" = no ] && [ $status -eq 0 ]; then fail "format, $what: passed"; fi
  git -C "$repo" checkout -q -- . && git -C "$repo" clean -qfdx
done <<CASES
the committed tree|true|yes
a misformatted new file|printf '$misformatted' >lib/New.cpp|no
a misformatted new header in a new folder|mkdir -p extra && printf '$misformatted' >extra/New.h|no
a misformatted new header of another ending|printf '$misformatted' >lib/New.hpp|no
a misformatted new inline part|printf '$misformatted' >lib/New.inl|no
a misformatted committed file|printf '$misformatted' >lib/Good.cpp|no
a misformatted file that git ignores|echo 'lib/New.cpp' >.gitignore && printf '$misformatted' >lib/New.cpp|yes
a misformatted file in a build tree|mkdir -p out/gen && touch out/CMakeCache.txt && printf '$misformatted' >out/gen/New.cpp|yes
a committed file deleted from the work tree|rm lib/Good.cpp|yes
CASES

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed; the copies are in $scratch"
  exit 1
fi
rm -rf "$scratch"
echo "the checks caught every plant"
