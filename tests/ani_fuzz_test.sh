#!/usr/bin/env bash
# Builds the libFuzzer target of the .ANI reader (ani_fuzz, with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for a bounded
# time on the seed corpus (real picture files). Usage: ani_fuzz_test.sh BUILD_DIR
# ANI_FUZZ_SECONDS sets the time (default 20). Without clang++ or libFuzzer
# the test is skipped (status 77), unless CI is set.
set -euo pipefail

build_dir=${1:?usage: ani_fuzz_test.sh BUILD_DIR}
source_dir=${ANIEDIT_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
seconds=${ANI_FUZZ_SECONDS:-20}
out=$build_dir/fuzz
mkdir -p "$out"

skip() {
  if [ -n "${CI:-}" ]; then
    echo "ani_fuzz_test: $1 (required in CI)" >&2
    exit 1
  fi
  echo "ani_fuzz_test: SKIPPED: $1"
  exit 77
}

cxx=${FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null 2>&1 || skip "$cxx not found"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$source_dir/tests/support/shell_test.sh"
own_folders "$work"

echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$work/probe.cpp"
"$cxx" -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" >/dev/null 2>&1 ||
  skip "libFuzzer is not available to $cxx"

# The fuzzer target of the build, in a clang build tree of its own that
# stays beside the test's build, so that a second run only rebuilds changes.
fuzz_build=$build_dir/fuzz-build
cmake -S "$source_dir" -B "$fuzz_build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-O1 -DANIEDIT_FUZZ=ON -DANIEDIT_WERROR=ON -DANIEDIT_TESTS=OFF \
  -DANIEDIT_BENCH=OFF >"$work/cmake.log" 2>&1 || {
  cat "$work/cmake.log"
  exit 1
}
cmake --build "$fuzz_build" --target ani_fuzz -j"${ANI_FUZZ_JOBS:-4}" >"$work/build.log" 2>&1 || {
  cat "$work/build.log"
  exit 1
}
cp "$fuzz_build/ani_fuzz" "$out/ani_fuzz"

# The fuzzer adds what it finds to its first corpus directory: a copy, so
# that the source tree stays as it is.
mkdir "$work/corpus"
cp "$source_dir"/tests/fuzz/corpus/* "$work/corpus/"
for f in "$source_dir"/data/*.ani; do
  [ -e "$f" ] && cp "$f" "$work/corpus/"
done

if ! ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16} "$out/ani_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 -artifact_prefix="$out/" "$work/corpus" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "ani_fuzz_test: the fuzzer found a failure; the input is in $out/" >&2
  exit 1
fi
tail -n 6 "$work/log"
