#!/usr/bin/env bash
# Draws the CSS suite's pages through litehtml (litehtml_render, built in a tree with the benchmarks)
# and writes each page's differing fraction against Chromium's reference into
# tests/css-suite/litehtml.tsv, scored by the shared CSS test folder's score.py: the peer's figures
# that the css_suite test prints beside ours.
#   tools/css_suite_litehtml.sh BUILD_DIR [CSS_TESTS_DIR=../shared/css-tests] [JOBS=4]
set -euo pipefail
cd "$(dirname "$0")/.."
render=$(realpath "$1")/bin/litehtml_render
css_tests=$(realpath "${2:-../shared/css-tests}")
jobs=${3:-4}
suite=tests/css-suite
[[ -x "$render" ]] || { echo "$0: $render is not built (configure with -DVEXO_BUILD_BENCH=ON)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$suite/pages.tsv" | cut -f1 > "$work/pages.txt"
export render suite work
xargs -P "$jobs" -I{} bash -c 'timeout 60 "$render" "$suite/pages/$1" "$work/$(basename -- "$1" .htm).png" \
  > /dev/null 2>&1 || echo "litehtml failed on $1" >&2' _ {} < "$work/pages.txt"
/usr/bin/python3 "$css_tests/score.py" "$suite/reference" "$work" --pages "$work/pages.txt" --tsv "$work/scores.tsv" \
  --quiet
{
  echo "# page	differing fraction of litehtml's drawing (tools/css_suite_litehtml.sh)"
  tail -n +2 "$work/scores.tsv" | cut -f1,4
} > "$suite/litehtml.tsv"
echo "wrote $suite/litehtml.tsv"
