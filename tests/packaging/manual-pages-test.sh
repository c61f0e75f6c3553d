#!/usr/bin/env bash
# The manual pages format without a warning, and the importer's page names exactly the
# options its --help lists.
# Arguments: the packaging folder, then the built nutridex-import when there is one.
set -uo pipefail
source "$(dirname "$0")/check.sh"
packaging=$1
importer=${2:-}

for page in "$packaging"/*.1; do
    warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    check_equal "warnings formatting $(basename "$page")" "" "$warnings"
done

if [ -n "$importer" ]; then
    help=$("$importer" --help 2>&1)
    check_equal "exit status of nutridex-import --help" 0 "$?"
    from_help=$(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
    from_page=$(grep -oE -- '\\-\\-[a-z][a-z0-9-]*' "$packaging/nutridex-import.1" | sed 's/\\//g' | sort -u)
    check "nutridex-import --help lists options" [ -n "$from_help" ]
    check_equal "options of the manual page against --help" "$from_help" "$from_page"
fi
finish
