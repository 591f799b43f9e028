#!/usr/bin/env bash
# Measures the windowed game from outside, in a 1280x720 window under Xvfb with Mesa's
# software renderer: frames per second, frame times (median, 99th percentile and maximum,
# from the game's --stats line) and peak resident memory (/usr/bin/time -v). One scene, two
# settings side by side: every core of this machine, and a 2-core machine (llvmpipe limited to
# two threads with LP_NUM_THREADS=2, game and X server pinned to cpus 0 and 1 with taskset).
# A headless run of the same frames follows for comparison. With --runs N each figure is the
# median of N runs.
#
#   scripts/measure-frames.sh [--scene NAME|INDEX] [--frames N] [--runs N] [--autoplay]
#                             [--level N] [-- corvans options...]
#
# The scene defaults to the build list's first (the start-up scene); FRAMES to 600. With
# --autoplay the autopilot plays (the same seed, so the same run, every time); --level N
# starts each run from a save standing at level N (corvans save prepare), so a mission scene
# plays that level.
set -euo pipefail
cd "$(dirname "$0")/.."

scene=""
frames=600
runs=1
autoplay=0
level=""
while [ $# -gt 0 ]; do
  case "$1" in
    --scene) scene="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --autoplay) autoplay=1; shift ;;
    --level) level="$2"; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure-frames: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
if [ -n "$level" ] && ! [[ "$level" =~ ^[0-9]+$ ]]; then
  echo "measure-frames: --level expects a level index, got '$level'" >&2
  exit 2
fi
for n in "$frames" "$runs"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "measure-frames: expected a positive whole number, got '$n'" >&2; exit 2; }
done

exe="${CORVANS:-build/app/corvans}"
if [ ! -x "$exe" ]; then make build >/dev/null; fi
for tool in xvfb-run /usr/bin/time taskset; do
  command -v "$tool" >/dev/null || { echo "measure-frames: $tool is missing (run scripts/setup.sh)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
game_args=(--frames "$frames" --stats)
if [ -n "$scene" ]; then game_args+=(--scene "$scene"); fi
if [ "$autoplay" = 1 ]; then game_args+=(--autoplay --seed 1); fi
game_args+=("$@")

# One run: prints "fps median p99 max rss_mib" or fails with the game's error output.
run_once() {  # data folder, then the command
  local data="$1"
  shift
  rm -rf "$data"
  if [ -n "$level" ] && ! "$exe" save prepare --level "$level" --data-dir "$data" >/dev/null; then
    echo "measure-frames: no save prepared at level $level" >&2
    exit 1
  fi
  if ! /usr/bin/time -v "$@" --data-dir "$data" >"$work/out" 2>"$work/err"; then
    cat "$work/err" >&2
    echo "measure-frames: the game failed" >&2
    exit 1
  fi
  if grep -q '\] : window ' "$work/err"; then
    grep -h '\] : window ' "$work/err" | sed 's/^.*\] : //' | head -1 >"$work/window"
  fi
  local stats rss
  stats="$(grep '^stats:' "$work/err" || true)"
  [ -n "$stats" ] || { cat "$work/err" >&2; echo "measure-frames: no stats line" >&2; exit 1; }
  rss="$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/err")"
  # "stats: frames N, F fps, frame time median M ms, p99 P ms, max X ms"
  echo "$stats" | sed -E 's/.* ([0-9.]+) fps, frame time median ([0-9.]+) ms, p99 ([0-9.]+) ms, max ([0-9.]+) ms.*/\1 \2 \3 \4/' |
    awk -v rss="$rss" '{print $0, rss}'
}

# The median of each column over the runs of one setting.
measure() {  # label, then the command
  local label="$1"
  shift
  : >"$work/$label"
  for _ in $(seq "$runs"); do run_once "$work/data" "$@" >>"$work/$label"; done
  for col in 1 2 3 4 5; do
    cut -d' ' -f"$col" "$work/$label" | sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s ", m}'
  done >"$work/$label.median"
  echo >>"$work/$label.median"
}

xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
measure all "${xvfb[@]}" "$exe" "${game_args[@]}"
measure two env LP_NUM_THREADS=2 taskset -c 0,1 "${xvfb[@]}" "$exe" "${game_args[@]}"
measure headless "$exe" --headless "${game_args[@]}"

touch "$work/window"
cat "$work/window"
echo "scene ${scene:-(build index 0)}${level:+, level $level}$([ "$autoplay" = 1 ] && echo ", autoplayed"), $frames frames, median of $runs run(s)"
read -r -a a <"$work/all.median"
read -r -a t <"$work/two.median"
read -r -a h <"$work/headless.median"
printf '%-18s %16s %16s %16s\n' "" "all $(nproc) cores" "2 cores" "headless"
names=("fps" "median ms" "p99 ms" "max ms" "peak resident MiB")
for i in 0 1 2 3 4; do
  printf '%-18s %16s %16s %16s\n' "${names[$i]}" "${a[$i]}" "${t[$i]}" "${h[$i]}"
done
