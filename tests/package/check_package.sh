#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, builds the consumer in this folder against it
# (with CMake's find_package, and with pkg-config) and checks what it prints; a program that includes
# every umbrella builds both ways too.
# usage: check_package.sh BUILD_DIR
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" > /dev/null
expected=$'title\nh1\np\n  b\nul\n  li\n  li'

cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/cmake" > /dev/null
actual=$("$work/cmake/outline")
[[ "$actual" == "$expected" ]] || { printf 'find_package build printed:\n%s\n' "$actual"; exit 1; }

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
# shellcheck disable=SC2046
c++ -std=c++20 "$here/outline.cpp" -o "$work/outline" $(pkg-config --cflags --libs vexocore)
actual=$(LD_LIBRARY_PATH="$work/prefix/lib" "$work/outline")
[[ "$actual" == "$expected" ]] || { printf 'pkg-config build printed:\n%s\n' "$actual"; exit 1; }
# shellcheck disable=SC2046
c++ -std=c++20 "$here/umbrellas.cpp" -o "$work/umbrellas" $(pkg-config --cflags --libs vexoview)
LD_LIBRARY_PATH="$work/prefix/lib" "$work/umbrellas"
