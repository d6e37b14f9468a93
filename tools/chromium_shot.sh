#!/usr/bin/env bash
# Renders PAGE with headless Chromium into OUT.png at WIDTH x HEIGHT pixels, scale 1, sRGB, without
# scroll bars. Paint tests commit the image as their reference; CI never runs a browser.
#   tools/chromium_shot.sh PAGE OUT.png WIDTH HEIGHT
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 PAGE OUT.png WIDTH HEIGHT" >&2
  exit 2
fi
page=$(realpath "$1")
out=$(realpath -m "$2")
width=$3
height=$4
source "$(dirname "$0")/chromium_common.sh"
"$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --window-size="$width,$height" --force-device-scale-factor=1 \
  --force-color-profile=srgb --hide-scrollbars --screenshot="$out" "file://$page" 2>/dev/null >/dev/null
[[ -s "$out" ]] || { echo "$0: chromium wrote no screenshot" >&2; exit 1; }
