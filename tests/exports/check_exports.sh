#!/usr/bin/env bash
# Fails when a library exports an internal: a name in a detail or anonymous namespace, the members
# of a hidden implementation class, or a routine that no public header names.
# usage: check_exports.sh INCLUDE_DIR LIBRARY...
set -euo pipefail
include_dir=$1
shift

public_names=$(mktemp)
trap 'rm -f "$public_names"' EXIT
grep -rohw '[A-Za-z_][A-Za-z0-9_]*' "$include_dir" | sort -u > "$public_names"

status=0
for library in "$@"; do
  symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
  echo "$(basename "$library"): $(wc -l <<< "$symbols") exported symbols"

  internal=$(grep -E '::detail::|\(anonymous namespace\)|::TImpl::' <<< "$symbols" || true)
  # The innermost name of every routine and variable of the library's namespace. A standard template
  # instantiated on our types (left out of line at -O1, shown after its return type) is not ours.
  undeclared=$(grep -E '^vexo::' <<< "$symbols" | grep -Ev '^[^(]* std::' | sed -E 's/\(.*//; s/\[abi:[^]]*\]//g; s/<.*//; s/.*:://; s/^~//' |
    grep -v '^operator' | sort -u | comm -23 - "$public_names" || true)

  if [[ -n "$internal" || -n "$undeclared" ]]; then
    status=1
    [[ -z "$internal" ]] || printf 'internal symbol: %s\n' "$internal"
    [[ -z "$undeclared" ]] || printf 'exported name no public header declares: %s\n' $undeclared
  fi
done
exit $status
