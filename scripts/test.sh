#!/usr/bin/env bash
# Installs what is missing, builds, runs every test through CTest, then checks the layout of the
# C++ lines the current change touches (scripts/format.sh --check).
# Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# VELMORA_SANITIZE=1 builds and runs the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-sanitize/.
if [ "${VELMORA_SANITIZE:-0}" = 1 ]; then
  build="${VELMORA_BUILD_DIR:-$root/build-sanitize}"
  # Leaks of the system libraries (fontconfig, Qt's plugin loader) are not ours.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
else
  build="${VELMORA_BUILD_DIR:-$root/build}"
fi
export VELMORA_BUILD_DIR="$build"

"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "$build"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${VELMORA_JOBS:-2}" || status=$?

# CTest names a skipped test without saying why; GoogleTest wrote the reason after "Skipped".
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  grep -h -A1 ': Skipped$' "$log" | grep -v -e ': Skipped$' -e '^--$' | sort -u | sed 's/^/velmora: ignoré : /' || true
fi

"$root/scripts/format.sh" --check || status=1
exit "$status"
