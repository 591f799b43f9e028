#!/usr/bin/env bash
# Runs each fuzz target for a bounded time on a fresh copy of its seed corpus (the MS-NRBF
# fixtures of .NET's serializer; JSON saves, long-listed and deeply nested among them; remote
# configuration answers; recordings), the JSON and recording targets with a dictionary of their
# words. A crash, a
# sanitizer report, a slow input or a memory blow-up fails the run; the input is kept in
# BUILD/fuzz-artifacts.
# Usage: fuzz/run.sh BUILD_DIR   (FUZZ_SECONDS per target, default 30; FUZZ_SEED, default 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-fuzz}" && pwd)"
seconds="${FUZZ_SECONDS:-30}"
seed="${FUZZ_SEED:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$work/nrbf" "$work/json" "$work/remote" "$work/replay" "$artifacts"
cp "$root"/tests/fixtures/nrbf/*.bin "$work/nrbf/"
cp "$root"/fuzz/corpus/json/*.json "$work/json/"
cp "$root"/fuzz/corpus/remote/*.json "$work/remote/"
cp "$root"/fuzz/corpus/replay/*.replay "$work/replay/"
# One seed near the size limit, made here rather than kept in the tree: a save whose level list
# has 52,000 entries, where a load that is not linear takes seconds.
{
  printf '{"Money":1,"Levels":['
  for ((i = 0; i < 52000; i++)); do printf '{"Completed":true},'; done
  printf '{"Completed":false}]}'
} > "$work/json/gs3_huge_levels.json"

passed=0
failed=0
# run NAME CORPUS [libFuzzer options...]
run() {
  local name="$1" corpus="$2"
  shift 2
  echo "fuzz: $name for ${seconds}s (seed $seed)"
  if "$build/fuzz/$name" -max_total_time="$seconds" -seed="$seed" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$@" "$corpus" > "$work/$name.log" 2>&1; then
    passed=$((passed + 1))
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$work/$name.log" | sed "s/^/fuzz: $name: /" || true
  else
    failed=$((failed + 1))
    tail -n 60 "$work/$name.log"
    echo "fuzz: $name FAILED; the input is in $artifacts"
  fi
}
run fuzz_nrbf "$work/nrbf" -max_len=16384 -timeout=10
# Inputs up to 1 MiB, so lists and nesting grow to where size and depth faults live; a load
# that is not linear in its input shows as a slow unit.
run fuzz_json_record "$work/json" -max_len=1048576 -timeout=6 -dict="$root/fuzz/json_record.dict"
run fuzz_remote_values "$work/remote" -max_len=65536 -timeout=3 -dict="$root/fuzz/remote_values.dict"
run fuzz_replay "$work/replay" -max_len=65536 -timeout=3 -dict="$root/fuzz/replay.dict"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
