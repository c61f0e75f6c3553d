#!/usr/bin/env bash
# The menu entry passes desktop-file-validate without a single remark.
set -uo pipefail
source "$(dirname "$0")/check.sh"
entry=$1

command -v desktop-file-validate >/dev/null || {
    echo "desktop-file-validate is missing: install desktop-file-utils (scripts/packages.sh)" >&2
    exit 1
}
remarks=$(desktop-file-validate "$entry" 2>&1)
status=$?
check_equal "exit status of desktop-file-validate" 0 "$status"
check_equal "remarks of desktop-file-validate" "" "$remarks"
finish
