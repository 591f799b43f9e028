#!/usr/bin/env bash
# Measures the windowed game from outside: frames per second, frame times (median and 99th
# percentile, from the game's --stats line) and peak resident memory (/usr/bin/time -v), in
# a 1280x720 window under Xvfb with Mesa's software renderer, starting at the build list's
# first scene. A headless run of as many frames follows, for comparison.
#
#   scripts/measure-frames.sh [FRAMES] [more corvans options...]     (FRAMES default 600)
set -euo pipefail
cd "$(dirname "$0")/.."

frames="${1:-600}"
shift || true
exe="${CORVANS:-build/app/corvans}"
if [ ! -x "$exe" ]; then make build >/dev/null; fi
for tool in xvfb-run /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "measure-frames: $tool is missing (run scripts/setup.sh)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

measure() {  # label, then the command
  local label="$1"
  shift
  /usr/bin/time -v "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  local stats rss wall
  stats="$(grep '^stats:' "$work/err" | sed 's/^stats: //')"
  rss="$(awk -F': ' '/Maximum resident set size/ {printf "%.1f MiB", $2 / 1024}' "$work/err")"
  wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/err")"
  grep -h 'window ' "$work/err" | sed 's/^.*\] : /  /' || true
  echo "$label: $stats; peak resident $rss; wall $wall"
}

measure "windowed" xvfb-run -a -s "-screen 0 1280x720x24" "$exe" --frames "$frames" --stats \
  --data-dir "$work/windowed" "$@"
measure "headless" "$exe" --headless --frames "$frames" --stats --data-dir "$work/headless" "$@"
