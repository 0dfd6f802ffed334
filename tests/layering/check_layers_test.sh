#!/usr/bin/env bash
# The layering check passes a tree whose includes point down and fails one with an include
# pointing up, inside the runtime and between layers, or a file outside every layer.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" > "$tree/$1"; }

write runtime/math/v.h '#pragma once'
write runtime/core/o.h '#include "runtime/math/v.h"'
write engine/e.cpp '#include "runtime/core/o.h"
#include <vector>
#include "build_version.h"'
write app/main/m.cpp '#include "engine/e.h"'
bash "$check" "$tree" > /dev/null

expect_failure() {
  write "$1" "$2"
  if bash "$check" "$tree" > /dev/null 2>&1; then
    echo "not refused: $1 with $2" >&2
    exit 1
  fi
  rm "$tree/$1"
}
expect_failure runtime/math/bad.h '#include "runtime/core/o.h"'
expect_failure runtime/core/bad.cpp '  #  include "runtime/lua/state.h"'
expect_failure engine/bad.cpp '#include "resources/file_manager.h"'
expect_failure runtime/loose.h '#pragma once'
bash "$check" "$tree" > /dev/null
echo "layering check: all cases hold"
