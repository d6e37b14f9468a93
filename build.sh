#!/usr/bin/env bash
# ./build.sh        install what is missing, build build/ and run the demo
# ./build.sh test   the same, then every test, then the tests again under ASan+UBSan in build-asan/,
#                   then the tests labelled threads under ThreadSanitizer in build-tsan/,
#                   then, when clang is present, each fuzz target over its seed corpus and its
#                   committed reproducers, every input once (what CI runs: the same every time)
# ./build.sh fuzz   each fuzz target exploring for new inputs for $VEXO_FUZZ_SECONDS (by hand)
# The trees that build.sh makes leave the benchmarks out: nothing here runs them.
set -euo pipefail
cd "$(dirname "$0")"
# Leaks the sanitizers report inside third-party libraries, not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
tsan_suppressions="$PWD/tests/sanitizers/tsan.supp"

mode=${1:-demo}
jobs=$(nproc)

./scripts/install-deps.sh

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_BUILD_BENCH=OFF "$@"
  cmake --build "$dir" --parallel "$jobs"
}

# The sanitizer trees compile at -O1 with line tables only: reports keep their file and line, and the
# builds are much faster than at -O2 with full debug information.
sanitizer_flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

# The libFuzzer targets, built with clang, ASan and UBSan in build-fuzz/ (only they and what they
# link; -O1 with line tables and assertions on). A target's inputs are its seeds in
# fuzz/corpus/<target>/ and the reproducers of faults found and mended, in fuzz/regressions/<target>/.
fuzz_dir=build-fuzz

fuzz_targets() {
  local source
  for source in fuzz/*.cpp; do
    basename "$source" .cpp
  done
}

# Every target has seeds: one without any fails the stage instead of going unrun.
check_fuzz_seeds() {
  local target missing=0
  while read -r target; do
    if [[ -z "$(ls -A "fuzz/corpus/$target" 2> /dev/null)" ]]; then
      echo "fuzz: $target has no seeds in fuzz/corpus/$target/" >&2
      missing=1
    fi
  done < <(fuzz_targets)
  ((missing == 0))
}

build_fuzz_targets() {
  check_fuzz_seeds || return 1
  CC=clang CXX=clang++ cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DVEXO_BUILD_FUZZ=ON -DVEXO_SANITIZE=ON \
    -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_BENCH=OFF -DVEXO_BUILD_EXAMPLES=OFF > /dev/null
  local targets
  mapfile -t targets < <(fuzz_targets)
  cmake --build "$fuzz_dir" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"
}

have_clang() {
  command -v clang++ > /dev/null || {
    echo "fuzz: clang++ not found, fuzz targets skipped"
    return 1
  }
}

# The regression run of CI: every seed and every reproducer of each target, run once each (libFuzzer
# runs the files it is given and does not mutate them), so it passes or fails the same way every
# time. A failure names the input.
replay_fuzz_inputs() {
  have_clang || return 0
  build_fuzz_targets || return 1
  local target inputs failed=0 passed=0
  while read -r target; do
    mapfile -t inputs < <(find "fuzz/corpus/$target" "fuzz/regressions/$target" -type f 2> /dev/null | sort)
    local log="$fuzz_dir/replay_$target.log"
    if ((${#inputs[@]} == 0)); then
      echo "fuzz: $target has no inputs" >&2
      failed=$((failed + 1))
    elif ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$fuzz_dir/bin/fuzz_$target" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" < /dev/null > "$log" 2>&1; then
      echo "fuzz: $target: ${#inputs[@]} inputs replayed"
      passed=$((passed + 1))
    else
      tail -n 40 "$log"
      echo "fuzz: $target failed on $(grep '^Running: ' "$log" | tail -n 1 | cut -d' ' -f2-)" >&2
      failed=$((failed + 1))
    fi
  done < <(fuzz_targets)
  echo "fuzz replay: $passed passed, $failed failed"
  ((failed == 0))
}

# Exploring, run by hand: each target mutates its inputs for fuzz_seconds, as many at once as there
# are cores. New inputs go to a scratch corpus in build-fuzz/corpus/, never into the tree; a crash
# fails the command and leaves its reproducer in build-fuzz/crashes/<target>/. A fault it finds is
# mended with its reproducer committed to fuzz/regressions/<target>/, which the replay then runs.
fuzz_seconds=${VEXO_FUZZ_SECONDS:-20}

explore_fuzz_target() {
  local target=$1
  local scratch="$fuzz_dir/corpus/$target" crashes="$fuzz_dir/crashes/$target" log="$fuzz_dir/fuzz_$target.log"
  rm -rf "$scratch"
  mkdir -p "$scratch" "$crashes"
  local seeds=("fuzz/corpus/$target")
  [[ -d "fuzz/regressions/$target" ]] && seeds+=("fuzz/regressions/$target")
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$fuzz_dir/bin/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$scratch" "${seeds[@]}" > "$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target failed; reproducer in $crashes/" >&2
    return 1
  fi
  echo "fuzz: $target: $(grep -m1 '^Done' "$log")"
}

explore_fuzz_targets() {
  have_clang || return 0
  local started=$SECONDS
  build_fuzz_targets || return 1
  local target running=() failed=0
  while read -r target; do
    if ((${#running[@]} >= jobs)); then
      wait "${running[0]}" || failed=1
      running=("${running[@]:1}")
    fi
    explore_fuzz_target "$target" &
    running+=($!)
  done < <(fuzz_targets)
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
    -DVEXO_BUILD_BENCH=OFF -DVEXO_BUILD_EXAMPLES=OFF "${sanitizer_flags[@]}"
  cmake --build build-tsan --parallel "$jobs" --target all_thread_tests
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$tsan_suppressions" \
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
    ./build/bin/vexo-render tests/fixtures/render/demo.html build/vexo-render.png --width 800
    echo "vexo-render wrote build/vexo-render.png"
    ./build/bin/vexo-svg tests/fixtures/render/demo.html build/vexo-svg.svg --width 800
    echo "vexo-svg wrote build/vexo-svg.svg"
    ;;
  test)
    configure_and_build build
    ./build/bin/vexo-demo > /dev/null
    (cd build && ctest --output-on-failure --parallel "$jobs")
    configure_and_build build-asan -DVEXO_SANITIZE=ON -DVEXO_BUILD_EXAMPLES=OFF -DCMAKE_UNITY_BUILD=OFF \
      "${sanitizer_flags[@]}"
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure --parallel "$jobs")
    run_thread_tests_under_tsan
    replay_fuzz_inputs
    ;;
  fuzz)
    explore_fuzz_targets
    ;;
  *)
    echo "usage: $0 [test | fuzz]" >&2
    exit 2
    ;;
esac
