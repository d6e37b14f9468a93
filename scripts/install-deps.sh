#!/usr/bin/env bash
# Installs the Debian packages the build, tests and benchmarks need; only what is missing.
# --oracles adds the tools that make committed references once (headless Chromium for
# tools/chromium_rects.sh); neither the build nor CI needs them.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkg-config clang-format
  clang libclang-rt-dev
  libicu-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxext-dev libxtst-dev
  libpng-dev xvfb xclip
  libcurl4-openssl-dev
  libxml2-dev libxml2-utils
  libgumbo-dev
  liblitehtml-dev libjs-bootstrap5
  python3-tinycss2 python-tinycss2-common python3-lxml python3-cssselect python3-html5lib
  rapidjson-dev nlohmann-json3-dev libkainjow-mustache-dev
  libssl-dev openssl ca-certificates
  libcairo2-dev libpixman-1-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libpango1.0-dev
  libjpeg62-turbo-dev libgif-dev libgdk-pixbuf-2.0-dev libglib2.0-dev libgtk-3-dev
  fontconfig fonts-liberation2 fonts-dejavu-core
  python3-pil python3-fonttools imagemagick libharfbuzz-bin
  librsvg2-bin librsvg2-dev
  python3-svgelements libsvgpp-dev
  poppler-utils qpdf
  libvips-dev
  qtbase5-dev
  r-doc-html bash-doc
)
if [[ "${1:-}" == "--oracles" ]]; then
  packages+=(chromium)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
