#!/usr/bin/env bash
# Checks what the Debian package holds and declares: the programs, the desktop files, the
# manual pages and the bash completion with their modes, and the run-time dependencies the
# linker cannot see.
#   check_deb.sh vantrel_<version>_<arch>.deb <version>
set -euo pipefail
deb=$1
version=$2
failures=0

fail() {
    echo "check_deb: $*" >&2
    failures=$((failures + 1))
}

contents=$(dpkg-deb --contents "$deb")

expect_file() {
    local mode=$1 path=$2
    local line
    line=$(awk -v path="./$path" '$6 == path' <<<"$contents")
    if [ -z "$line" ]; then
        fail "missing $path"
    elif [ "$(awk '{print $1}' <<<"$line")" != "$mode" ]; then
        fail "$path has mode $(awk '{print $1}' <<<"$line"), not $mode"
    fi
}

expect_file -rwxr-xr-x usr/bin/vantrel
expect_file -rwxr-xr-x usr/bin/vantrel-cli
expect_file -rw-r--r-- usr/share/applications/vantrel.desktop
expect_file -rw-r--r-- usr/share/icons/hicolor/scalable/apps/vantrel.svg
expect_file -rw-r--r-- usr/share/man/man1/vantrel.1.gz
expect_file -rw-r--r-- usr/share/man/man1/vantrel-cli.1.gz
expect_file -rw-r--r-- usr/share/bash-completion/completions/vantrel-cli
expect_file -rw-r--r-- usr/share/doc/vantrel/copyright

field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = vantrel ] || fail "package name is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version is $(field Version), not $version"
[ "$(field Maintainer)" = "Vantrel maintainers <maintainers@vantrel.example>" ] ||
    fail "maintainer is $(field Maintainer)"
depends=$(field Depends)
for package in libcurl4 libpcre2-8-0 libqt6widgets6 qt6-qpa-plugins libqt6svg6 \
    qt6-translations-l10n; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
grep -q fonts-noto-cjk <<<"$(field Recommends)" || fail "Recommends lacks fonts-noto-cjk"

[ "$failures" -eq 0 ] || exit 1
echo "check_deb: $deb holds and declares what it should"
