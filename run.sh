#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, headless
# otherwise (then for a minute of game time unless --frames says otherwise).
# Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target zorvel
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless "${args[@]}")
  case " ${args[*]} " in *" --frames "*) ;; *) args+=(--frames 3600) ;; esac
fi
exec build/release/zorvel "${args[@]}"
