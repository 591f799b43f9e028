#!/usr/bin/env bash
# The whole game's frame budget for a fixed seed, beside its targets:
#  - headless frames per second on one core (cpu 0): the busy fight scene (SCENE, the build
#    list's BenchFight by default) as the game runs it, and the campaign level's fight of a
#    14-soldier squad against 40 enemies (bench/bench_game.cpp, bench/bench_fight.cpp);
#  - heap allocations per frame of those steady frames;
#  - in a 1280x720 window under Xvfb, Mesa's software renderer limited to two threads: the
#    median and 99th-percentile frame time (scripts/measure-frames.sh);
#  - peak resident memory of the game, headless and in the window.
# Figures from shared or loaded machines are noisy: compare medians of several runs (RUNS).
#
#   scripts/bench-game.sh [--scene NAME] [--frames N] [--runs N] [--seed N] [-- corvans options...]
#
# Anything after -- goes to the game in the window and headless (e.g. --autoplay).
set -euo pipefail
cd "$(dirname "$0")/.."

scene="BenchFight"
frames=1200
runs=1
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --scene|--frames|--runs|--seed) [ $# -ge 2 ] || { echo "bench-game: $1 needs a value" >&2; exit 2; } ;;&
    --scene) scene="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench-game: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "bench-game: expected a whole number seed, got '$seed'" >&2; exit 2; }

build="${BUILD_DIR:-build}"
for program in app/corvans bench/bench_game bench/bench_fight; do
  [ -x "$build/$program" ] || { echo "bench-game: $build/$program is missing (make build)" >&2; exit 1; }
done

# One benchmark's figures from Google Benchmark's CSV: the named columns of the row whose name
# starts with PREFIX (and, over several runs, of its median).
csv_columns() {  # csv file, benchmark name prefix, column names...
  local file="$1" prefix="$2" suffix=""
  shift 2
  if [ "$runs" -gt 1 ]; then suffix="_median"; fi
  awk -F, -v prefix="$prefix" -v suffix="$suffix" -v want="$*" '
    /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i }; header = 1; next }
    header { name = $1; gsub(/"/, "", name) }
    header && index(name, prefix) == 1 && substr(name, length(name) - length(suffix) + 1) == suffix &&
      (suffix != "" || name !~ /_(mean|median|stddev|cv)$/) {
      n = split(want, w, " ")
      for (k = 1; k <= n; k++) printf "%s%s", (k > 1 ? " " : ""), $(col[w[k]])
      print ""
      exit
    }' "$file"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "bench-game: headless benchmarks on cpu 0..." >&2
taskset -c 0 "$build/bench/bench_game" --benchmark_filter="BM_SceneHeadless/$scene/" --benchmark_format=csv \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only="$([ "$runs" -gt 1 ] && echo true || echo false)" \
  >"$work/game.csv" 2>"$work/game.err" || { cat "$work/game.err" >&2; exit 1; }
taskset -c 0 "$build/bench/bench_fight" --benchmark_filter=Steady --benchmark_format=csv \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only="$([ "$runs" -gt 1 ] && echo true || echo false)" \
  >"$work/fight.csv" 2>"$work/fight.err" || { cat "$work/fight.err" >&2; exit 1; }
read -r sceneMicros sceneAllocs < <(csv_columns "$work/game.csv" "BM_SceneHeadless/$scene/" real_time allocs/frame) || true
read -r fightMicros fightAllocs < <(csv_columns "$work/fight.csv" BM_Fight14Against40Steady real_time allocs/frame) || true
[ -n "${sceneMicros:-}" ] || { echo "bench-game: no figures for the scene $scene (is it in bench_game?)" >&2; exit 1; }

echo "bench-game: the game in the window and headless..." >&2
CORVANS="$build/app/corvans" bash scripts/measure-frames.sh --scene "$scene" --frames "$frames" --runs "$runs" \
  --only two,headless --raw -- --seed "$seed" "$@" >"$work/frames"
read -r _ _ winMedian winP99 _ winRss < <(grep '^two ' "$work/frames") || true
read -r _ _ _ _ _ headRss < <(grep '^headless ' "$work/frames") || true

fps() { awk -v us="$1" 'BEGIN { printf "%.0f", 1e6 / us }'; }
echo "seed $seed, scene $scene, $frames frames in the window, median of $runs run(s)"
printf '%-52s %12s %12s\n' "" "measured" "target"
printf '%-52s %12s %12s\n' "headless fps, $scene (1 core)" "$(fps "$sceneMicros")" 20000
printf '%-52s %12s %12s\n' "headless fps, level fight 14 v 40 (1 core)" "$(fps "$fightMicros")" 20000
printf '%-52s %12s %12s\n' "allocations per frame, $scene (steady)" "$sceneAllocs" 0
printf '%-52s %12s %12s\n' "allocations per frame, level fight (steady)" "$fightAllocs" 0
printf '%-52s %12s %12s\n' "window frame time median ms (2 renderer threads)" "$winMedian" ""
printf '%-52s %12s %12s\n' "window frame time p99 ms (2 renderer threads)" "$winP99" 16.7
printf '%-52s %12s %12s\n' "peak resident MiB, headless" "$headRss" 40
printf '%-52s %12s %12s\n' "peak resident MiB, window" "$winRss" 120
