#!/usr/bin/env bash
# Installs the package the way a user does, starts both programs from it, then removes it
# and checks that nothing is left of it in /usr/bin. Needs root (or sudo) and apt.
#   install_check.sh vantrel_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

remove() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y vantrel >/dev/null; }
trap remove EXIT

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "$deb"

# The window runs until it is closed: still running after a few seconds means it started.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/vantrel || status=$?
[ "$status" -eq 124 ] || { echo "install_check: vantrel ended with status $status" >&2; exit 1; }
/usr/bin/vantrel-cli --version

trap - EXIT
remove
leftovers=$(ls /usr/bin | grep '^vantrel' || true)
[ -z "$leftovers" ] || { echo "install_check: left in /usr/bin: $leftovers" >&2; exit 1; }
echo "install_check: $deb installs, starts and removes cleanly"
