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
out=$(realpath -m "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/chromium_pdf.sh" "$1" "$work/page.pdf"
pages=$(pdfinfo "$work/page.pdf" | awk '/^Pages:/ {print $2}')
: >"$out"
for ((n = 1; n <= pages; n++)); do
  pdftotext -layout -f "$n" -l "$n" "$work/page.pdf" - >>"$out"
done
