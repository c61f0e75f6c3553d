#!/usr/bin/env bash
# Makes the Debian package as cpack does, without the food database when the build has none,
# and checks it as Debian and software centres would: lintian finds no error or warning,
# its AppStream data validates against its menu entry, and its changelog, copyright and
# maintainer are there and agree with the package.
# Arguments: the build folder.
set -uo pipefail
source "$(dirname "$0")/check.sh"
build=$1

# The package is made without the check for a complete tree: the tests' build has no
# database, and what is checked here does not depend on it.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
    -D CPACK_PRE_BUILD_SCRIPTS= >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log" >&2; fail "cpack"; finish; }
deb=$(find "$scratch/package" -maxdepth 1 -name 'nutridex_*.deb' | head -1)
check "cpack made a package" [ -n "$deb" ]
[ -n "$deb" ] || finish

lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1
status=$?
check_equal "lintian's exit status (its report: $(cat "$scratch/lintian.log"))" 0 "$status"
check_equal "lintian's errors and warnings" "" "$(grep -E '^[EW]:' "$scratch/lintian.log")"

tree=$scratch/tree
dpkg-deb -x "$deb" "$tree"
metainfo=$(find "$tree/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
check_equal "one AppStream file" 1 "$(grep -c . <<<"$metainfo")"
appstreamcli validate-tree --no-net --pedantic "$tree" >"$scratch/appstream.log" 2>&1
status=$?
check_equal "appstreamcli validate-tree (its report: $(cat "$scratch/appstream.log"))" 0 "$status"
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
check_equal "the AppStream file is named by its ID" "$id.metainfo.xml" "$(basename "$metainfo")"
check_contains "the AppStream data names the menu entry" \
    '<launchable type="desktop-id">nutridex.desktop</launchable>' "$(cat "$metainfo")"

check_contains "the package recommends Qt's own translations, which its dialogs use" \
    "qt6-translations-l10n" "$(dpkg-deb -f "$deb" Recommends)"

version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
changelog=$(gzip -dc "$tree/usr/share/doc/nutridex/changelog.Debian.gz")
check_equal "the changelog's first entry is this version" "nutridex ($version) unstable; urgency=medium" \
    "$(head -1 <<<"$changelog")"
check_contains "the changelog is signed by the maintainer" " -- $maintainer  " "$changelog"
check_contains "the AppStream release is this version" "<release version=\"${version%-*}\"" "$(cat "$metainfo")"
check_equal "the copyright is machine-readable" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(head -1 "$tree/usr/share/doc/nutridex/copyright")"
finish
