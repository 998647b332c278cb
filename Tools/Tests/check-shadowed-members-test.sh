#!/usr/bin/env bash
# Runs Tools/check-shadowed-members on a small tree of its own: it must pass without a
# hiding member, fail naming a planted one, and fail on an allowed one that hides nothing.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
check="$source_dir/Tools/check-shadowed-members"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/Game/Include" "$tree/build"
cat >"$tree/Game/Include/Screen.h" <<'HEADER'
#pragma once
struct Screen { bool leaving; };
struct Planted : Screen { bool leaving; };
struct Derived : Screen {
    explicit Derived(bool leaving) : shown(leaving) {}
    bool shown;
};
HEADER
echo '#include "Screen.h"' >"$tree/Game/Screen.cpp"
cat >"$tree/build/compile_commands.json" <<JSON
[{"directory": "$tree/build", "command": "c++ -I$tree/Game/Include -std=c++17 -c $tree/Game/Screen.cpp",
  "file": "$tree/Game/Screen.cpp"}]
JSON

failures=0
# The check must fail on the tree as it now is, its report saying <expected>.
expect_failure() { # <what> <expected>
  local output
  if output=$(python3 "$check" "$tree/build" "$tree" --allow Planted::leaving); then
    echo "FAIL: $1 passes"
    failures=$((failures + 1))
  elif ! grep -qF "$2" <<<"$output"; then
    echo "FAIL: $1: no \"$2\" in: $output"
    failures=$((failures + 1))
  fi
}

if ! output=$(python3 "$check" "$tree/build" "$tree" --allow Planted::leaving); then
  echo "FAIL: no hiding member but the allowed, yet: $output"
  failures=$((failures + 1))
fi
sed -i 's/bool shown;/bool shown;\n    bool leaving;/' "$tree/Game/Include/Screen.h"
expect_failure "a planted member" "Game/Include/Screen.h:7:10: Derived::leaving hides Screen::leaving"
sed -i 's/struct Planted : Screen { bool leaving; };//; /^    bool leaving;$/d' "$tree/Game/Include/Screen.h"
expect_failure "an allowed member that hides nothing" "Planted::leaving is allowed but hides nothing"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-shadowed-members passes on a clean tree and fails on a planted and a stale member"
