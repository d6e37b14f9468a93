#!/usr/bin/env bash
# Prints, as JSON, what headless Chromium makes of PAGE at WIDTH pixels: for every element with an
# id, in document order, its tag, the id of its nearest ancestor with one (null when none), its
# border box and its data-* attributes. Layout tests commit this output as their reference; CI never
# runs a browser. Chromium's headless window is at least 500 pixels wide.
#   tools/chromium_rects.sh PAGE WIDTH > reference.json
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PAGE WIDTH" >&2
  exit 2
fi
page=$1
width=$2
source "$(dirname "$0")/chromium_common.sh"
# The page with a script after it that writes the result into an attribute of the root element,
# which --dump-dom then prints.
cat "$page" - > "$work/page.html" <<'SCRIPT'
<script>
addEventListener("load", () => {
  const rows = [];
  for (const e of document.querySelectorAll("[id]")) {
    let up = e.parentElement;
    while (up && !up.id) up = up.parentElement;
    const r = e.getBoundingClientRect();
    const data = {};
    for (const a of e.attributes) if (a.name.startsWith("data-")) data[a.name] = a.value;
    rows.push({id: e.id, tag: e.localName, parent: up ? up.id : null,
               box: [r.left + scrollX, r.top + scrollY, r.width, r.height], data});
  }
  document.documentElement.setAttribute("data-chromium-rects", JSON.stringify(rows));
});
</script>
SCRIPT

"$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --window-size="$width,800" --dump-dom "file://$work/page.html" \
  2>/dev/null > "$work/dom.html"

python3 - "$work/dom.html" <<'PY'
import html, json, re, sys
dom = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r'data-chromium-rects="([^"]*)"', dom)
if not found:
    sys.exit("chromium wrote no result")
rows = json.loads(html.unescape(found.group(1)))
print(json.dumps(rows, indent=1))
PY
