#!/usr/bin/env bash
# ./build.sh        install what is missing, build build/ and run the demo
# ./build.sh test   the same, then every test, then the tests again under ASan+UBSan in build-asan/,
#                   then the tests labelled threads under ThreadSanitizer in build-tsan/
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

# ThreadSanitizer cannot share a build with the other sanitizers; only what the tests labelled
# threads link is built.
run_thread_tests_under_tsan() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TSAN=ON \
    -DVEXO_BUILD_BENCH=OFF -DVEXO_BUILD_EXAMPLES=OFF
  cmake --build build-tsan --parallel "$jobs" --target test_threads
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
    ;;
  *)
    echo "usage: $0 [test]" >&2
    exit 2
    ;;
esac
