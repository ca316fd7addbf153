#!/usr/bin/env bash
# Every message the program passes to Translate as a written text has a
# Dutch row, so a Dutch user never meets an English message the program
# could have translated. Usage: DutchMessagesTest.sh <source tree>
set -uo pipefail
src="$1"
table="$src/velmora/services/TranslationTable.cpp"
missing=0
while IFS= read -r text; do
  if ! grep -qF "{\"$text\"" "$table"; then
    echo "no Dutch text for: $text"
    missing=$((missing + 1))
  fi
done < <(grep -rhoE 'Translate\("([^"\\]|\\.)*"\)' "$src/velmora" | sed -E 's/^Translate\("(.*)"\)$/\1/' | sort -u)
[ "$missing" -eq 0 ]
