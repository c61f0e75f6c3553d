#!/usr/bin/env bash
# The launcher on an installed tree of its own, with a stand-in program that records where
# and how it was started, and stand-ins for the desktop's message tools that record what
# they were asked to show.
# Arguments: the configured launcher, then the bin folder, the program and the database
# as installed, relative to the prefix.
set -uo pipefail
source "$(dirname "$0")/check.sh"
launcher_source=$1
bin_dir=$2
program_path=$3
database_path=$4

# The '&' shows that message texts reach notifications as text, not markup.
prefix="$scratch/R&D/usr"
launcher=$prefix/$bin_dir/nutridex
program=$prefix/$program_path
installed=$prefix/$database_path
mkdir -p "$(dirname "$launcher")" "$(dirname "$program")" "$(dirname "$installed")"
cp "$launcher_source" "$launcher"

record=$scratch/record
cat >"$program" <<'STUB'
#!/bin/sh
{
    printf 'cwd=%s\n' "$PWD"
    printf 'argument=%s\n' "$@"
    printf 'database=%s\n' "$(cat nutridex.mde 2>/dev/null)"
} >"$NUTRIDEX_TEST_RECORD"
STUB
chmod +x "$program"

tools=$scratch/tools
mkdir -p "$tools"
for tool in zenity kdialog xmessage notify-send; do
    cat >"$tools/$tool" <<STUB
#!/bin/sh
printf '%s' "$tool" >>"\$NUTRIDEX_TEST_RECORD.desktop"
printf ' [%s]' "\$@" >>"\$NUTRIDEX_TEST_RECORD.desktop"
echo >>"\$NUTRIDEX_TEST_RECORD.desktop"
case " \${NUTRIDEX_TEST_FAILING_TOOLS:-} " in *" $tool "*) exit 1 ;; esac
STUB
    chmod +x "$tools/$tool"
done

# run_launcher HOME [VAR=VALUE...] [-- ARGUMENTS]: runs the launcher with stderr to a file
# (no terminal) and sets $status, $errors, $started (what the program recorded) and
# $shown (what the message tools were asked).
run_launcher() {
    local home=$1
    shift
    local settings=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    rm -f "$record" "$record.desktop"
    env -i PATH="$tools:/usr/bin:/bin" HOME="$home" NUTRIDEX_TEST_RECORD="$record" "${settings[@]}" \
        "$launcher" "$@" 2>"$scratch/stderr"
    status=$?
    errors=$(cat "$scratch/stderr")
    started=$(cat "$record" 2>/dev/null)
    shown=$(cat "$record.desktop" 2>/dev/null)
}

echo "installed 1" >"$installed"

# First run: the installed database is copied into the data folder, where the program runs.
home=$scratch/first
mkdir -p "$home"
run_launcher "$home"
folder=$home/.local/share/nutridex
check_equal "first run: exit status" 0 "$status"
check_equal "first run: stderr" "" "$errors"
check_equal "first run: the program's start" \
    "$(printf 'cwd=%s\nargument=\ndatabase=installed 1' "$folder")" "$started"
check_equal "first run: the user's copy" "installed 1" "$(cat "$folder/nutridex.mde")"
check_equal "first run: the data folder is the user's alone" 700 "$(stat -c %a "$folder")"
check "first run: the user may write the copy" [ -w "$folder/nutridex.mde" ]
check_equal "first run: files in the data folder" nutridex.mde "$(ls -A "$folder")"

# Second run, after the user planned a meal and the package was upgraded: the user's file stays.
echo "planner of the user" >"$folder/nutridex.mde"
echo "installed 2" >"$installed"
run_launcher "$home"
check_equal "second run: exit status" 0 "$status"
check_equal "second run: the program's start" \
    "$(printf 'cwd=%s\nargument=\ndatabase=planner of the user' "$folder")" "$started"
check_equal "second run: the user's file" "planner of the user" "$(cat "$folder/nutridex.mde")"

# Where the data folder is: XDG_DATA_HOME when it is an absolute path, else under HOME.
while IFS='|' read -r setting expected; do
    home=$scratch/where-$RANDOM
    mkdir -p "$home"
    setting=${setting//SCRATCH/$scratch}
    expected=${expected//HOME/$home}
    expected=${expected//SCRATCH/$scratch}
    run_launcher "$home" "$setting"
    check_equal "with $setting: exit status" 0 "$status"
    check_contains "with $setting: the program's folder" "cwd=$expected" "$started"
    check_equal "with $setting: the copy" "installed 2" "$(cat "$expected/nutridex.mde")"
done <<'CASES'
XDG_DATA_HOME=SCRATCH/xdg-data|SCRATCH/xdg-data/nutridex
XDG_DATA_HOME=|HOME/.local/share/nutridex
XDG_DATA_HOME=relative/data|HOME/.local/share/nutridex
CASES

# Started through a symbolic link (as from another bin folder), it still finds its files.
home=$scratch/linked
mkdir -p "$home" "$scratch/elsewhere"
ln -s "$launcher" "$scratch/elsewhere/nutridex"
rm -f "$record"
env -i PATH="$tools:/usr/bin:/bin" HOME="$home" NUTRIDEX_TEST_RECORD="$record" \
    "$scratch/elsewhere/nutridex" 2>/dev/null
check_equal "through a link: exit status" 0 "$?"
check_contains "through a link: the copy reaches the program" "database=installed 2" "$(cat "$record" 2>/dev/null)"

# A missing installed database: reported on stderr and in a message box, nothing started,
# nothing left in the data folder.
mv "$installed" "$installed.away"
home=$scratch/missing
mkdir -p "$home"
run_launcher "$home"
message="the food database installed with the program, $installed, is missing or cannot be read. Reinstall the nutridex package."
check_equal "missing database: exit status" 1 "$status"
check_equal "missing database: stderr" "nutridex: $message" "$errors"
check_equal "missing database: the message box" \
    "zenity [--error] [--title=Nutridex] [--no-markup] [--text=$message]" "$shown"
check_equal "missing database: the program did not start" "" "$started"
check "missing database: no user copy" [ ! -e "$home/.local/share/nutridex/nutridex.mde" ]

# Arguments go to the program as they are, with no database needed and no data folder made:
# the program answers --help and --version and refuses anything else, without a window.
run_launcher "$home" -- --version "two words"
check_equal "with arguments: exit status" 0 "$status"
check_equal "with arguments: nothing shown" "" "$errors$shown"
check_equal "with arguments: the program's start" \
    "$(printf 'cwd=%s\nargument=--version\nargument=two words\ndatabase=' "$PWD")" "$started"
check "with arguments: no data folder" [ ! -e "$home/.local/share/nutridex" ]

# Each message tool in turn when the one before fails, then a notification, whose body is
# text escaped for markup.
run_launcher "$home" NUTRIDEX_TEST_FAILING_TOOLS="zenity kdialog xmessage"
escaped=${message//&/&amp;}
check_equal "fallback: exit status" 1 "$status"
check_equal "fallback: stderr" "nutridex: $message" "$errors"
check_equal "fallback: the tools tried" \
    "$(printf '%s\n' "zenity [--error] [--title=Nutridex] [--no-markup] [--text=$message]" \
        "kdialog [--title] [Nutridex] [--error] [$message]" \
        "xmessage [-center] [-title] [Nutridex] [Nutridex: $message]" \
        "notify-send [--app-name=Nutridex] [--icon=nutridex] [--urgency=critical] [Nutridex] [$escaped]")" \
    "$shown"

# When every tool fails, stderr still tells, and the exit status says it failed.
run_launcher "$home" NUTRIDEX_TEST_FAILING_TOOLS="zenity kdialog xmessage notify-send"
check_equal "no tool works: exit status" 1 "$status"
check_equal "no tool works: stderr" "nutridex: $message" "$errors"

# Started from a terminal, the message goes there and no box is shown.
rm -f "$record.desktop"
terminal=$(env -i PATH="$tools:/usr/bin:/bin" HOME="$home" NUTRIDEX_TEST_RECORD="$record" \
    script -qec "'$launcher'" /dev/null)
terminal_status=$?
check_equal "in a terminal: exit status" 1 "$terminal_status"
check_contains "in a terminal: the message" "nutridex: $message" "$terminal"
check "in a terminal: no message box" [ ! -e "$record.desktop" ]
mv "$installed.away" "$installed"

# A database in the data folder that is not a file is the user's: reported, left alone.
home=$scratch/not-a-file
mkdir -p "$home/.local/share/nutridex/nutridex.mde"
touch "$home/.local/share/nutridex/nutridex.mde/kept"
run_launcher "$home"
check_equal "user's database not a file: exit status" 1 "$status"
check_contains "user's database not a file: stderr" \
    "your food database $home/.local/share/nutridex/nutridex.mde is not a file you can read and write" "$errors"
check "user's database not a file: left alone" [ -e "$home/.local/share/nutridex/nutridex.mde/kept" ]
check_equal "user's database not a file: the program did not start" "" "$started"

# No program, and no data folder to be found.
mv "$program" "$program.away"
home=$scratch/no-program
mkdir -p "$home"
run_launcher "$home"
check_equal "missing program: exit status" 1 "$status"
check_equal "missing program: stderr" \
    "nutridex: the program $program is missing. Reinstall the nutridex package." "$errors"
mv "$program.away" "$program"

rm -f "$record"
env -i PATH="$tools:/usr/bin:/bin" NUTRIDEX_TEST_RECORD="$record" "$launcher" 2>"$scratch/stderr"
check_equal "no HOME: exit status" 1 "$?"
check_equal "no HOME: stderr" \
    "nutridex: cannot find your data folder: neither XDG_DATA_HOME nor HOME names a folder." \
    "$(cat "$scratch/stderr")"
check "no HOME: the program did not start" [ ! -e "$record" ]

finish
