#!/usr/bin/env bash
# Prints PAGE with headless Chromium into OUT.pdf, without header and footer. Paging tests compare
# page counts and text read from the committed results with pdfinfo and pdftotext; CI never runs
# a browser.
#   tools/chromium_pdf.sh PAGE OUT.pdf
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PAGE OUT.pdf" >&2
  exit 2
fi
page=$(realpath "$1")
out=$(realpath -m "$2")
source "$(dirname "$0")/chromium_common.sh"
"$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --no-pdf-header-footer --print-to-pdf="$out" "file://$page" 2>/dev/null >/dev/null
[[ -s "$out" ]] || { echo "$0: chromium wrote no PDF" >&2; exit 1; }
