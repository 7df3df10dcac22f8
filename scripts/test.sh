#!/usr/bin/env bash
# Builds aniedit and runs every test three times: in a normal build, under
# AddressSanitizer + UndefinedBehaviorSanitizer, and built by clang, so that
# the code stays free of both compilers' warnings (installing what is
# missing first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
for variant in normal sanitize clang; do
  dir=build/test-$variant
  sanitize=OFF
  [ $variant = sanitize ] && sanitize=ON
  compilers=()
  [ $variant = clang ] && compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  echo "== $variant build"
  cmake -S . -B $dir -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANIEDIT_SANITIZE=$sanitize -DANIEDIT_WERROR=ON \
    "${compilers[@]}" >/dev/null
  cmake --build $dir -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir $dir --output-on-failure -j"$jobs" | tee "$dir/ctest.out"
  bash scripts/skipped.sh $dir "$dir/ctest.out"
done
# The optimised build that scripts/run.sh starts must build too, and install.
echo "== release build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DANIEDIT_TESTS=OFF -DANIEDIT_BENCH=OFF -DANIEDIT_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs" --target aniedit anitool aniedit-replay
bash tests/install_test.sh build/release
echo "All tests passed."
