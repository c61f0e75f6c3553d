#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr and checks the tree: every file in
# its place and nothing else, icons of the sizes their folders name, the menu entry's command
# and icon present, the launcher finding the installed program and database.
# Arguments: the build folder, the packaging folder, then 1 or 0 for: the program is built,
# the importer is built, PNG icons are rendered, the food database is built.
set -uo pipefail
source "$(dirname "$0")/check.sh"
build=$1
packaging=$2
with_program=$3
with_importer=$4
with_pngs=$5
with_database=$6

destdir=$scratch/destdir
DESTDIR=$destdir cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install"; finish; }
root=$destdir/usr
sizes=(16 22 24 32 48 64 128 256)

expected=(bin/nutridex share/applications/nutridex.desktop share/icons/hicolor/scalable/apps/nutridex.svg
          share/man/man1/nutridex.1.gz share/man/man1/nutridex-import.1.gz
          share/doc/nutridex/copyright share/doc/nutridex/changelog.Debian.gz
          share/metainfo/org.nutridex.nutridex.metainfo.xml share/lintian/overrides/nutridex)
[ "$with_program" = 1 ] && expected+=(libexec/nutridex/nutridex)
[ "$with_importer" = 1 ] && expected+=(bin/nutridex-import)
[ "$with_database" = 1 ] && expected+=(share/nutridex/nutridex.mde)
if [ "$with_pngs" = 1 ]; then
    for size in "${sizes[@]}"; do
        expected+=("share/icons/hicolor/${size}x$size/apps/nutridex.png")
    done
fi
check_equal "the installed files" "$(printf '%s\n' "${expected[@]}" | sort)" \
    "$(cd "$destdir" && find . ! -type d | sed 's|^\./usr/|| ; s|^\./|outside /usr: |' | sort)"

for file in bin/nutridex bin/nutridex-import libexec/nutridex/nutridex; do
    [ -e "$root/$file" ] && check "$file is executable" [ -x "$root/$file" ]
done

# Width and height from the PNG header.
for size in "${sizes[@]}"; do
    png=$root/share/icons/hicolor/${size}x$size/apps/nutridex.png
    [ -e "$png" ] || continue
    check_equal "signature of the ${size}px icon" "137 80 78 71 13 10 26 10" \
        "$(od -An -tu1 -N8 "$png" | xargs)"
    check_equal "dimensions of the ${size}px icon" "$size $size" \
        "$(od --endian=big -An -tu4 -j16 -N8 "$png" | xargs)"
done
check "the scalable icon is the drawn SVG" cmp -s "$packaging/nutridex.svg" \
    "$root/share/icons/hicolor/scalable/apps/nutridex.svg"

for page in nutridex.1 nutridex-import.1; do
    check "$page is installed compressed and whole" \
        cmp -s "$packaging/$page" <(gzip -dc "$root/share/man/man1/$page.gz")
done

# The menu entry runs a command on the installed PATH and shows the installed icon.
entry=$root/share/applications/nutridex.desktop
check "the installed menu entry is valid" desktop-file-validate "$entry"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
check "the menu entry's command $command is installed" [ -x "$root/bin/$command" ]
check "the menu entry's icon $icon is installed" [ -e "$root/share/icons/hicolor/scalable/apps/$icon.svg" ]

if [ "$with_database" = 1 ]; then
    check_equal "the installed food database is an SQLite file" "SQLite format 3" \
        "$(head -c 15 "$root/share/nutridex/nutridex.mde")"
    rm "$root/share/nutridex/nutridex.mde"
fi

# With the database taken away, the installed launcher names the paths it looks at: the
# program's first (when it is not installed), then the database's.
# Message tools that fail keep any real message box off the screen.
mkdir -p "$scratch/home" "$scratch/tools"
for tool in zenity kdialog xmessage notify-send; do
    printf '#!/bin/sh\nexit 1\n' >"$scratch/tools/$tool"
    chmod +x "$scratch/tools/$tool"
done
env -i PATH="$scratch/tools:/usr/bin:/bin" HOME="$scratch/home" "$root/bin/nutridex" 2>"$scratch/stderr" </dev/null
check_equal "the installed launcher without a database: exit status" 1 "$?"
if [ "$with_program" = 1 ]; then
    looked_for=$root/share/nutridex/nutridex.mde
else
    looked_for=$root/libexec/nutridex/nutridex
fi
check_contains "the installed launcher looks in the installed tree" " $looked_for" "$(head -1 "$scratch/stderr")"
finish
