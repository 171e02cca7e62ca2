#!/usr/bin/env bash
# Configures and builds Velmora into build/ (or $VELMORA_BUILD_DIR). Quick when up to date.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# VELMORA_SANITIZE=1: the build with AddressSanitizer and UndefinedBehaviorSanitizer, apart.
sanitize=()
if [ "${VELMORA_SANITIZE:-0}" = 1 ]; then
  build="${VELMORA_BUILD_DIR:-$root/build-sanitize}"
  sanitize=(-DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCH=OFF)
else
  build="${VELMORA_BUILD_DIR:-$root/build}"
fi

# ccache, when the machine has it, makes rebuilds of several checkouts cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS -DQT_FORCE_ASSERTS" \
    -DVELMORA_WERROR=ON \
    -DVELMORA_BUILD_BENCH=ON "${sanitize[@]}"
fi
cmake --build "$build" -j "${VELMORA_JOBS:-2}"
