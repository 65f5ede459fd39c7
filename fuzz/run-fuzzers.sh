#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan + libFuzzer) in BUILD_DIR
# and runs each over its seed corpus, then for SECONDS of random input.
# Exit 77 (skipped) when clang or its fuzzer runtime is missing.
#   fuzz/run-fuzzers.sh BUILD_DIR [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS] [TARGET...]}"
seconds="${2:-3}"
shift $(( $# >= 2 ? 2 : $# ))
targets=("$@")
((${#targets[@]})) || targets=(tmx sheet font atlas skeleton script cmdline)

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz: clang not installed: skipped"; exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz: clang's libFuzzer runtime (libclang-rt-*-dev) is missing: skipped"; exit 77
fi

cmake -S "$here/targets" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc --ignore=1 2>/dev/null || echo 2)" -- -k 0 >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
  work="$build/work-$target"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/artifacts"
  cp "$here/corpus/$target"/* "$work/corpus/"
  echo "fuzz: $target: corpus, then ${seconds}s random"
  if ! "$build/fuzz_$target" -runs=0 "$here/corpus/$target" >"$work/corpus.log" 2>&1 ||
     ! "$build/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/random.log" 2>&1; then
    echo "fuzz: $target FAILED; see $work/*.log and $work/artifacts/"
    tail -n 40 "$work"/*.log
    status=1
  fi
done
exit $status
