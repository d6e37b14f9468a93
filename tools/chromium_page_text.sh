#!/usr/bin/env bash
# Prints PAGE to PDF with headless Chromium (its @page rule sets size and margins) and writes the
# text of each page, laid out as pdftotext -layout reads it, to OUT.txt with a form feed after each
# page. Paging tests compare the words of each page with the committed file; CI never runs a browser.
#   tools/chromium_page_text.sh PAGE OUT.txt
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PAGE OUT.txt" >&2
  exit 2
fi
page=$(realpath "$1")
out=$(realpath -m "$2")
command -v pdftotext >/dev/null || { echo "$0: pdftotext is missing (poppler-utils)" >&2; exit 1; }
source "$(dirname "$0")/chromium_common.sh"
"$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --no-pdf-header-footer --print-to-pdf="$work/page.pdf" \
  "file://$page" 2>/dev/null >/dev/null
[[ -s "$work/page.pdf" ]] || { echo "$0: chromium wrote no PDF" >&2; exit 1; }
pages=$(pdfinfo "$work/page.pdf" | awk '/^Pages:/ {print $2}')
: >"$out"
for ((n = 1; n <= pages; n++)); do
  pdftotext -layout -f "$n" -l "$n" "$work/page.pdf" - >>"$out"
done
