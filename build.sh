#!/usr/bin/env bash
# ./build.sh        install what is missing, build build/ and run the demo
# ./build.sh test   the same, then every test, then the tests again under ASan+UBSan in build-asan/,
#                   then the tests labelled threads under ThreadSanitizer in build-tsan/,
#                   then, when clang is present, each fuzz target for a while over its seed corpus
# ./build.sh fuzz   only that last stage
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-demo}
jobs=$(nproc)

./scripts/install-deps.sh

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" --parallel "$jobs"
}

# The libFuzzer targets, built with clang, ASan and UBSan in build-fuzz/ (only they and what they
# link; -O1 with line tables and assertions on), each run for fuzz_seconds over
# fuzz/corpus/<target>/, as many at once as there are cores. New inputs go to a scratch corpus in
# build-fuzz/corpus/, never into the tree; a crash fails the command and leaves its reproducer in
# build-fuzz/crashes/<target>/.
fuzz_seconds=${VEXO_FUZZ_SECONDS:-20}

run_fuzz_target() {
  local dir=$1 target=$2
  local scratch="$dir/corpus/$target" crashes="$dir/crashes/$target" log="$dir/fuzz_$target.log"
  rm -rf "$scratch"
  mkdir -p "$scratch" "$crashes"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$dir/bin/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$scratch" "fuzz/corpus/$target" > "$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target failed; reproducer in $crashes/" >&2
    return 1
  fi
  echo "fuzz: $target: $(grep -m1 '^Done' "$log")"
}

run_fuzz_targets() {
  if ! command -v clang++ > /dev/null; then
    echo "fuzz: clang++ not found, fuzz targets skipped"
    return 0
  fi
  local dir=build-fuzz started=$SECONDS
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DVEXO_BUILD_FUZZ=ON -DVEXO_SANITIZE=ON \
    -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_BENCH=OFF -DVEXO_BUILD_EXAMPLES=OFF > /dev/null
  # Every target runs over its seeds; one without any fails the stage instead of going unrun.
  local targets=() source missing=0
  for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
    if [ -z "$(ls -A "fuzz/corpus/${targets[-1]}" 2> /dev/null)" ]; then
      echo "fuzz: ${targets[-1]} has no seeds in fuzz/corpus/${targets[-1]}/" >&2
      missing=1
    fi
  done
  ((missing == 0)) || return 1
  cmake --build "$dir" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"
  local running=() failed=0
  for target in "${targets[@]}"; do
    if ((${#running[@]} >= jobs)); then
      wait "${running[0]}" || failed=1
      running=("${running[@]:1}")
    fi
    run_fuzz_target "$dir" "$target" &
    running+=($!)
  done
  for pid in "${running[@]}"; do
    wait "$pid" || failed=1
  done
  echo "fuzz: done in $((SECONDS - started)) s"
  return "$failed"
}

# ThreadSanitizer cannot share a build with the other sanitizers; only what the tests labelled
# threads link is built.
run_thread_tests_under_tsan() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TSAN=ON \
    -DVEXO_BUILD_BENCH=OFF -DVEXO_BUILD_EXAMPLES=OFF
  cmake --build build-tsan --parallel "$jobs" --target all_thread_tests
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --output-on-failure --parallel "$jobs" -L threads)
}

case "$mode" in
  demo)
    configure_and_build build
    ./build/bin/vexo-demo
    echo
    ./build/bin/vexo-html tests/fixtures/html/demo.html
    echo
    ./build/bin/vexo-html --html tests/fixtures/html/demo.html
    echo
    ./build/bin/vexo-html --xpath '//td' tests/fixtures/html/demo.html
    ./build/bin/vexo-scene build/vexo-scene.png tests/fixtures/gfx/bmp-bottomup-24.bmp
    echo "vexo-scene wrote build/vexo-scene.png"
    ;;
  test)
    configure_and_build build
    ./build/bin/vexo-demo > /dev/null
    (cd build && ctest --output-on-failure --parallel "$jobs")
    configure_and_build build-asan -DVEXO_SANITIZE=ON -DVEXO_BUILD_BENCH=OFF -DVEXO_BUILD_EXAMPLES=OFF \
      -DCMAKE_UNITY_BUILD=OFF
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure --parallel "$jobs")
    run_thread_tests_under_tsan
    run_fuzz_targets
    ;;
  fuzz)
    run_fuzz_targets
    ;;
  *)
    echo "usage: $0 [test | fuzz]" >&2
    exit 2
    ;;
esac
