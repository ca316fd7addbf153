#!/usr/bin/env bash
# The two checks that scripts/test runs first, tried on planted faults:
# scripts/check-layers on a copy of the source tree, clean and with one
# include against the floors planted at a time, and scripts/check-format in
# a small git repository of its own. Usage: ChecksTest.sh <source tree> <scratch folder>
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

# Each plant: the file, the line put at its top, and the one breach expected.
# The first five pass the greps the architecture page used to give.
while IFS='|' read -r file line expected; do
  [ -z "$file" ] && continue
  target="$tree/$file"
  had_file=0
  [ -f "$target" ] && had_file=1 && cp "$target" "$scratch/original"
  { echo "$line"; [ $had_file -eq 1 ] && cat "$scratch/original"; } >"$scratch/planted"
  cp "$scratch/planted" "$target"
  out=$("$tree/scripts/check-layers" 2>&1)
  status=$?
  if [ $status -eq 0 ] || [ "$out" != "$expected" ]; then
    fail "$line in $file: status $status, printed: $out"
  fi
  if [ $had_file -eq 1 ]; then cp "$scratch/original" "$target"; else rm "$target"; fi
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
PLANTS

# --- the format ------------------------------------------------------------------
repo="$scratch/repo"
mkdir -p "$repo/scripts" "$repo/lib"
cp "$src/.clang-format" "$repo/"
cp "$src/scripts/check-format" "$repo/scripts/"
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
echo "both checks caught every plant"
