#!/usr/bin/env bash
# Runs Tools/check-includes on a copy of the tree: it must pass on the tree as it is, and
# fail on each planted upward include, naming both layers.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
check="$source_dir/Tools/check-includes"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

cp "$source_dir/CMakeLists.txt" "$copy/"
for folder in Include Libs Game Platform; do
  cp -r "$source_dir/$folder" "$copy/"
done
if ! output=$("$check" "$copy"); then
  echo "FAIL: the tree as it is fails the check:"
  echo "$output"
  exit 1
fi

failures=0
# file to plant into | the include | what the report must say
while IFS='|' read -r file include expected; do
  cp "$copy/$file" "$copy/planted.orig"
  echo "#include \"$include\"" >>"$copy/$file"
  if output=$("$check" "$copy"); then
    echo "FAIL: $file including $include passes"
    failures=$((failures + 1))
  elif ! grep -qF "$expected" <<<"$output"; then
    echo "FAIL: $file including $include: no \"$expected\" in:"
    echo "$output"
    failures=$((failures + 1))
  fi
  mv "$copy/planted.orig" "$copy/$file"
done <<'PLANTS'
Libs/Framework/Src/SceneManager.cpp|Vandrel/UI/Button.h|Libs/Framework/Src/SceneManager.cpp (Framework core) includes "Vandrel/UI/Button.h" (UI), which is above it
Include/Vandrel/Framework/Character.h|Vandrel/Framework/GameState.h|Include/Vandrel/Framework/Character.h (Framework core) includes "Vandrel/Framework/GameState.h" (Framework)
Include/Vandrel/Framework/AudioEventArgs.h|Vandrel/Framework/Application.h|Include/Vandrel/Framework/AudioEventArgs.h (Framework core) includes "Vandrel/Framework/Application.h" (Framework)
Include/Vandrel/Foundation/Object.h|Vandrel/Graphics/Camera.h|(Foundation) includes "Vandrel/Graphics/Camera.h" (Graphics)
Game/Shell/Src/StageScreens.cpp|Vandrel/Flow/FlowScreens.h|(Shell) includes "Vandrel/Flow/FlowScreens.h" (Flow)
Game/Shell/Src/SaveFile.cpp|Vandrel/Shell/VozidevUdevPlayer.h|(SaveFiles) includes "Vandrel/Shell/VozidevUdevPlayer.h" (Shell)
PLANTS

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-includes passes on the tree and fails on every planted upward include"
