#!/usr/bin/env bash
# Unpacks the Debian package of a build into a temporary root whose path holds a blank (dpkg -x:
# nothing is installed on this machine) and checks the installed tree from there, the window
# included (check-install-layout.sh --gui).
# usage: install-check.sh PACKAGE-FOLDER
set -euo pipefail

folder=${1:?usage: install-check.sh PACKAGE-FOLDER}
shopt -s nullglob
packages=("$folder"/kestrix_*.deb)
if [ ${#packages[@]} -ne 1 ]; then
  echo "install-check: expected one kestrix_*.deb in $folder, found ${#packages[@]}" >&2
  exit 1
fi
package=${packages[0]}
echo "== $package"
dpkg-deb --field "$package" Package Version Architecture Depends

root=$(mktemp -d "${TMPDIR:-/tmp}/kestrix root.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
bash "$(dirname "$0")/check-install-layout.sh" "$root/usr" --installed-as /usr --gui
