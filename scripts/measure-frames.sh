#!/usr/bin/env bash
# Measures the windowed game from outside, in a 1280x720 window under Xvfb with Mesa's
# software renderer: frames per second, frame times (median, 99th percentile and maximum,
# from the game's --stats line) and peak resident memory (/usr/bin/time -v). One scene, two
# settings side by side: every core of this machine, and a 2-core machine (llvmpipe limited to
# two threads with LP_NUM_THREADS=2, game and X server pinned to cpus 0 and 1 with taskset).
# A headless run of the same frames follows for comparison. With --runs N each figure is the
# median of N runs. --only SETTINGS measures some of them (a comma list of all, two,
# headless); --raw prints one line per setting, "SETTING fps median p99 max rss_mib", for
# scripts. --autoplay, and anything after --, goes to the game (--seed N, --autoplay...).
# --level N starts each run from a save standing at level N (corvans save prepare), so a
# mission scene plays that level.
#
#   scripts/measure-frames.sh [--scene NAME|INDEX] [--frames N] [--runs N] [--only LIST] [--raw]
#                             [--autoplay] [--level N] [-- corvans options...]
#
# The scene defaults to the build list's first (the start-up scene); FRAMES to 600.
set -euo pipefail
cd "$(dirname "$0")/.."

scene=""
frames=600
runs=1
only="all,two,headless"
raw=0
level=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --scene|--frames|--runs|--only|--level) [ $# -ge 2 ] || { echo "measure-frames: $1 needs a value" >&2; exit 2; } ;;&
    --scene) scene="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --raw) raw=1; shift ;;
    --autoplay) extra+=("$1"); shift ;;
    --level) level="$2"; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure-frames: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
for n in "$frames" "$runs"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "measure-frames: expected a positive whole number, got '$n'" >&2; exit 2; }
done
if [ -n "$level" ] && ! [[ "$level" =~ ^[0-9]+$ ]]; then
  echo "measure-frames: --level expects a level index, got '$level'" >&2
  exit 2
fi
IFS=, read -r -a settings <<<"$only"
[ ${#settings[@]} -gt 0 ] || { echo "measure-frames: --only needs at least one setting" >&2; exit 2; }
for s in "${settings[@]}"; do
  case "$s" in
    all|two|headless) ;;
    *) echo "measure-frames: unknown setting '$s' (all, two or headless)" >&2; exit 2 ;;
  esac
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
game_args+=(${extra[@]+"${extra[@]}"} "$@")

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
declare -A columns=([all]="all $(nproc) cores" [two]="2 cores" [headless]="headless")
for s in "${settings[@]}"; do
  case "$s" in
    all) measure all "${xvfb[@]}" "$exe" "${game_args[@]}" ;;
    two) measure two env LP_NUM_THREADS=2 taskset -c 0,1 "${xvfb[@]}" "$exe" "${game_args[@]}" ;;
    headless) measure headless "$exe" --headless "${game_args[@]}" ;;
  esac
done

if [ "$raw" -eq 1 ]; then
  for s in "${settings[@]}"; do echo "$s $(cat "$work/$s.median")"; done
  exit 0
fi
touch "$work/window"
cat "$work/window"
echo "scene ${scene:-(build index 0)}${level:+, level $level}, $frames frames, median of $runs run(s)"
printf '%-18s' ""
for s in "${settings[@]}"; do printf ' %16s' "${columns[$s]}"; done
echo
names=("fps" "median ms" "p99 ms" "max ms" "peak resident MiB")
for i in 0 1 2 3 4; do
  printf '%-18s' "${names[$i]}"
  for s in "${settings[@]}"; do
    read -r -a v <"$work/$s.median"
    printf ' %16s' "${v[$i]}"
  done
  echo
done
