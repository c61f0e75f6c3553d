# Sourced by the other scripts: installs the Debian packages the build needs, when missing.
# shellcheck shell=bash

nutridex_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-l10n-tools qt6-translations-l10n
                   libsqlite3-dev libgtest-dev libgmock-dev
                   libbenchmark-dev libzip-dev xvfb xauth libx11-dev poppler-utils fonts-dejavu-core
                   desktop-file-utils librsvg2-bin man-db dpkg-dev file lintian appstream)

nutridex_install_packages() {
    local missing=()
    local package
    for package in "${nutridex_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The tests of number texts run a second time under a locale with a decimal comma. A fresh
# system may lack it: its definition comes with the package locales and is compiled here.
nutridex_test_locale=de_DE.UTF-8

nutridex_ensure_test_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    nutridex_install_packages locales
    echo "Generating the locale $nutridex_test_locale"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" localedef -i de_DE -c -f UTF-8 "$nutridex_test_locale"
}

nutridex_configure() {
    local build_dir=$1
    shift
    cmake -S "$nutridex_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Configures and builds everything: the program, the importer, the tests, the package files.
nutridex_build() {
    nutridex_configure "$@"
    cmake --build "$1"
}

# Builds only what scripts/run starts: the program and the importer that makes its database.
# The same folder serves scripts/test, which builds the rest when it runs.
nutridex_build_program() {
    nutridex_configure "$@"
    cmake --build "$1" --target nutridex nutridex-import
}

nutridex_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
