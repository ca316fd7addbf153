#!/usr/bin/env bash
# In a sanitizer build: every executable the build made carries the
# sanitizer runtime's options (tools/sanitizer/AsanDefaultOptions.cpp)
# among its exported symbols, where the runtime, a shared library, looks
# them up; and a program started without ASAN_OPTIONS runs with them.
# Usage: SanitizerOptionsTest.sh <build tree> <test program>
set -uo pipefail
build="$1"
program="$2"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The executables are the ELF files that name a program interpreter; a
# shared library names none. CMake's own probes of the compilers are no
# part of the build.
executables=0
while IFS= read -r -d '' file; do
  readelf -l "$file" 2>/dev/null | grep -q 'program interpreter' || continue
  executables=$((executables + 1))
  nm -D --defined-only "$file" | grep -qw __asan_default_options ||
    fail "$file does not carry the sanitizer's options"
done < <(find "$build" -name CMakeFiles -prune -o -type f -perm -u+x -print0)
[ $executables -gt 0 ] || fail "no executable in $build"

# The runtime's list of its flags gives the value each took.
flags=$(ASAN_OPTIONS=help=1 "$program" --gtest_list_tests 2>&1 >/dev/null)
grep -A1 -w 'intercept_tls_get_addr' <<<"$flags" | grep -q 'Current Value: false' ||
  fail "$program started without ASAN_OPTIONS intercepts __tls_get_addr"

if [ $failures -gt 0 ]; then exit 1; fi
echo "$executables executables carry the sanitizer's options"
