#!/usr/bin/env bash
# Makes headless Chromium's 800x600 screenshots of the CSS suite's pages into
# tests/css-suite/reference/, squeezed with optipng. Each is taken from a copy of its page with the
# default sheet's two deliberate choices added as zero-specificity rules right after the DOCTYPE (no
# body margin, no top margin on body's first paragraph), so the suite measures layout and drawing,
# not those choices. Run once per sample: committed references never change.
#   tools/css_suite_shots.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-4}
suite=tests/css-suite
command -v optipng > /dev/null || { echo "$0: optipng is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$suite/pages" "$work/pages"
mkdir -p "$suite/reference"
export work suite
grep -v '^#' "$suite/pages.tsv" | cut -f1 | xargs -P "$jobs" -I{} bash -c '
  page=$1; name=$(basename -- "$page" .htm)
  /usr/bin/python3 - "$work/pages/$page" << "PY"
import re, sys
rule = b"<style>:where(body){margin:0}:where(body > p:first-child){margin-top:0}</style>"
data = open(sys.argv[1], "rb").read()
m = re.match(rb"(\s*(?:<\?xml[^>]*>\s*)?<!DOCTYPE[^>]*>)", data, re.I)
open(sys.argv[1], "wb").write(m.group(1) + rule + data[m.end():] if m else rule + data)
PY
  timeout 60 tools/chromium_shot.sh "$work/pages/$page" "$suite/reference/$name.png" 800 600 &&
    optipng -quiet -o2 "$suite/reference/$name.png" || echo "no screenshot of $page" >&2' _ {}
echo "$(ls "$suite/reference" | wc -l) references in $suite/reference"
