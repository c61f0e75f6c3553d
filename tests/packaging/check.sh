# Sourced by the packaging tests: checks that report every failure and set the exit status.
# shellcheck shell=bash

failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# check DESCRIPTION COMMAND...: the command succeeds.
check() {
    local description=$1
    shift
    "$@" || fail "$description"
}

# check_equal DESCRIPTION EXPECTED ACTUAL
check_equal() {
    [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# check_contains DESCRIPTION NEEDLE HAYSTACK
check_contains() {
    case $3 in
    *"$2"*) ;;
    *) fail "$1: [$2] not in [$3]" ;;
    esac
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
