#!/usr/bin/env bash
# The layer rules, checked on the include lines of the source tree (the test command runs it first):
#   1. the engine (src/platform) never includes game code;
#   2. core is the floor: a header in src/platform/core includes only core headers;
#   3. level code (src/levels) is engine-free: it includes level headers and the engine's data units only.
# Prints every line that breaks a rule, under the rule's name, and exits 1 if there is one.
set -uo pipefail
cd "${1:-$(dirname "$0")/../src}" || exit 2

failed=0
# report RULE: reads `grep -n` lines on standard input and prints them under the rule, if there are any.
report() {
    local lines
    lines=$(cat)
    [ -z "$lines" ] && return 0
    printf 'layer rule broken: %s\n%s\n' "$1" "$(sed 's/^/  src\//' <<<"$lines")" >&2
    failed=1
}

# grep -rn prints FILE:LINE: before the text, so the patterns of included names start after it.
include='#[[:space:]]*include[[:space:]]*'
at=':[0-9]+:[[:space:]]*'
# Project headers are named from src/ ("folder/file.h"); every folder but platform is the game's.
game_folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name platform -printf '%f\n' | paste -sd '|')

engine_rule='the engine (src/platform) never includes game code: the game reaches the engine, never the reverse'
report "$engine_rule" < <(grep -rnE "$include\"" platform | grep -vE "$at$include\"platform/")
[ -n "$game_folders" ] && report "$engine_rule" < <(grep -rnE "$include<($game_folders)/" platform)

report 'core is the floor: a header in src/platform/core includes only core headers (forward-declare the rest)' \
    < <(grep -rnE "$include[\"<]platform/" platform/core --include='*.h' | grep -vE "$at$include[\"<]platform/core/")

[ -d levels ] && report 'level code (src/levels) is engine-free: it includes levels/ headers and only the data units of platform/core (math, json, json_writer, data_reader, log)' \
    < <(grep -rnE "$include\"" levels |
        grep -vE "$at$include\"(levels/|platform/core/(math|json|json_writer|data_reader|log)\.h\")")

exit $failed
