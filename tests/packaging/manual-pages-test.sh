#!/usr/bin/env bash
# The manual pages format without a warning, and each program's page names exactly the
# options its --help lists.
# Arguments: the packaging folder, then the built nutridex and nutridex-import (either may
# be empty when it is not built).
set -uo pipefail
source "$(dirname "$0")/check.sh"
packaging=$1
program=${2:-}
importer=${3:-}

for page in "$packaging"/*.1; do
    warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    check_equal "warnings formatting $(basename "$page")" "" "$warnings"
done

# options_match PAGE COMMAND
options_match() {
    local page=$1 command=$2 help from_help from_page
    help=$("$command" --help 2>&1)
    check_equal "exit status of $(basename "$command") --help" 0 "$?"
    from_help=$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
    from_page=$(grep -oE -- '\\-\\-[a-z][a-z0-9-]*' "$packaging/$page" | sed 's/\\//g' | sort -u)
    check "$(basename "$command") --help lists options" [ -n "$from_help" ]
    check_equal "options of $page against --help" "$from_help" "$from_page"
}
[ -n "$program" ] && options_match nutridex.1 "$program"
[ -n "$importer" ] && options_match nutridex-import.1 "$importer"
finish
