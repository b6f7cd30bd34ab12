#!/usr/bin/env bash
# Checks an installed Kestrix tree: the program folder with the links to it, the desktop
# files, and that the installed programs run from there and find their folder through the links.
# usage: check-install-layout.sh PREFIX [--installed-as PATH] [--gui]
#   PREFIX  where the installed tree is (e.g. ROOT/usr after dpkg -x PACKAGE ROOT); may hold blanks
#   --installed-as PATH  the prefix the tree was built for when it lies elsewhere now (/usr for
#           an unpacked package); the desktop entry names the programs there. Default: PREFIX
#   --gui   also start the installed window offscreen for a few seconds with a damaged ".KX+"
#           argument and no archives: it must keep running (message shown, nothing else lost)
# Everything runs with a home of its own, so no settings of the person running it are touched.
# The program folder is changed for a moment (a test AdditionalSettings.txt, archives moved
# away) and restored at the end: run it on a tree installed or unpacked for the check only.
#        check-install-layout.sh --cmake-install BUILD-DIR
#   installs the build into a fresh prefix whose path holds blanks, checks it and removes it
set -euo pipefail

if [ "${1:-}" = --cmake-install ]; then
  build=${2:?usage: check-install-layout.sh --cmake-install BUILD-DIR}
  root=$(mktemp -d "${TMPDIR:-/tmp}/kestrix install.XXXXXX")
  trap 'rm -rf "$root"' EXIT
  cmake --install "$build" --prefix "$root/with blank/usr" > "$root/install.log" || { cat "$root/install.log"; exit 1; }
  bash "$0" "$root/with blank/usr"
  exit
fi

prefix=${1:?usage: check-install-layout.sh PREFIX [--installed-as PATH] [--gui]}
shift
installed_as=$prefix
gui=0
while [ $# -gt 0 ]; do
  case $1 in
    --installed-as) installed_as=${2:?--installed-as takes a path}; shift 2 ;;
    --gui) gui=1; shift ;;
    *) echo "check-install-layout.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
programdir="$prefix/lib/kestrix"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrix layout.XXXXXX")
archives="$work/archives"
kept="$work/AdditionalSettings.kept"
mkdir -p "$archives"
window_pid=
start_window() {
  "$prefix/bin/kestrix" "$@" >> "$work/window.log" 2>&1 &
  window_pid=$!
}
stop_window() {
  if [ -n "$window_pid" ]; then
    kill "$window_pid" 2> /dev/null || true
    wait "$window_pid" 2> /dev/null || true
    window_pid=
  fi
}
main_shell=$BASHPID
restore() {
  # Only the script itself puts the folder back, never a subshell that ends before it.
  [ "$BASHPID" = "$main_shell" ] || return 0
  stop_window
  if [ -e "$kept" ] || [ -e "$work/settings-added" ]; then
    rm -f "$programdir/AdditionalSettings.txt"
  fi
  [ -e "$kept" ] && mv "$kept" "$programdir/AdditionalSettings.txt"
  find "$archives" -mindepth 1 -maxdepth 1 -exec mv {} "$programdir/" \;
  rm -rf "$work"
}
trap restore EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

# The program folder and the links to it.
for program in kestrix kestrix-cli; do
  link="$prefix/bin/$program"
  if [ ! -L "$link" ]; then
    fail "$link is not a link"
    continue
  fi
  target=$(readlink "$link")
  case $target in
    /*) fail "$link points at an absolute path ($target)" ;;
  esac
  if [ "$(readlink -f "$link")" = "$(readlink -f "$programdir/$program")" ] && [ -x "$programdir/$program" ] \
     && [ ! -L "$programdir/$program" ]; then
    ok "bin/$program -> $target"
  else
    fail "$link does not lead to the program folder"
  fi
done
for tool in kestrix-gateway kestrix-catgen kestrix-pack kestrix-clidoc kestrix-iconrender; do
  if [ -n "$(find "$prefix" -name "$tool" -print -quit)" ]; then
    fail "development tool $tool is installed"
  fi
done
for file in share/applications/com.norvane.Kestrix.desktop share/metainfo/com.norvane.Kestrix.metainfo.xml \
            share/mime/packages/com.norvane.Kestrix.xml share/icons/hicolor/scalable/apps/com.norvane.Kestrix.svg \
            share/icons/hicolor/48x48/apps/com.norvane.Kestrix.png share/icons/hicolor/256x256/apps/com.norvane.Kestrix.png \
            share/man/man1/kestrix.1.gz share/man/man1/kestrix-cli.1.gz share/bash-completion/completions/kestrix-cli; do
  [ -s "$prefix/$file" ] && ok "$file" || fail "$file is missing"
done

# The desktop files as the desktop reads them.
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/com.norvane.Kestrix.desktop" && ok "desktop entry valid" \
    || fail "desktop-file-validate"
  exec_line=$(grep '^Exec=' "$prefix/share/applications/com.norvane.Kestrix.desktop")
  [[ $exec_line == *"$installed_as/bin/kestrix"* ]] && ok "$exec_line" || fail "desktop entry starts $exec_line"
else
  fail "desktop-file-validate not found (desktop-file-utils)"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/com.norvane.Kestrix.metainfo.xml" > "$work/appstream.log" 2>&1 \
    && ok "AppStream data valid" || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
else
  fail "appstreamcli not found (appstream)"
fi
if command -v update-mime-database > /dev/null; then
  mkdir -p "$work/mime/packages"
  cp "$prefix/share/mime/packages/com.norvane.Kestrix.xml" "$work/mime/packages/"
  update-mime-database "$work/mime" > /dev/null 2>&1 || fail "update-mime-database"
  grep -q '^50:application/x-kestrix-partslist:\*\.KX+:cs$' "$work/mime/globs2" \
    && ok "*.KX+ is application/x-kestrix-partslist" || fail "the MIME type of *.KX+ is not registered"
else
  fail "update-mime-database not found (shared-mime-info)"
fi
for page in kestrix kestrix-cli; do
  gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q '^\.TH ' && ok "man page $page" || fail "man page $page"
done

# The installed command-line tool runs through its link.
cli="$prefix/bin/kestrix-cli"
version=$("$cli" --version) || fail "kestrix-cli --version"
[[ $version =~ ^kestrix-cli\ [0-9]+\.[0-9][0-9]$ ]] && ok "$version" || fail "kestrix-cli --version printed '$version'"
partno=$("$cli" resource PARTNO_ | sed -n 2p | tr -d '\r')
if shown=$("$cli" show "$partno") && [[ $shown == "$partno"$'\t'* ]]; then
  ok "kestrix-cli show $partno"
else
  fail "kestrix-cli show $partno printed '${shown:-}'"
fi

# "Beside the program" through the link: an AdditionalSettings.txt in the program folder moves
# the data folder to one with a product filter of one article.
data="$work/data folder"
mkdir -p "$data"
printf '[Settings]\nFilterDescriptionShort=ONE\n\n[PartNumbers]\n%s\n' "$partno" > "$data/ProductFilter1_One.txt"
[ -e "$programdir/AdditionalSettings.txt" ] && mv "$programdir/AdditionalSettings.txt" "$kept"
touch "$work/settings-added"
printf '[Settings]\nFolderLocation=%s\n' "$data" > "$programdir/AdditionalSettings.txt"
filtered=$("$cli" filter --product-filter 1 || true)
rm -f "$programdir/AdditionalSettings.txt" "$work/settings-added"
[ -e "$kept" ] && mv "$kept" "$programdir/AdditionalSettings.txt"
if [ "$(printf '%s\n' "$filtered" | sed -n 2p)" = "$partno" ] && [[ $(printf '%s\n' "$filtered" | head -n1) == 1/* ]]; then
  ok "the program folder is found through the link (AdditionalSettings.txt read)"
else
  fail "AdditionalSettings.txt in the program folder was not read through the link: '$filtered'"
fi

# The installed window, started through its link: it must come up (with the archives beside
# it, its first activation copies the pictures archive to the per-user folder) and keep running
# without archives and with a damaged ".KX+" argument, whose message then waits for a click.
if [ $gui = 1 ]; then
  # The test hosts of the settings keep the window off the internet.
  mkdir -p "$XDG_CONFIG_HOME/Norvane"
  {
    echo '[General]'
    for key in ShopBaseUrl ShopBaseUrlChina DownloadServer EplanPortal InternalCadService GlobalWebRoot \
               ApiGatewayUrl SparePartsWebServer; do
      echo "$key=http://127.0.0.1:9/"
    done
  } > "$XDG_CONFIG_HOME/Norvane/Kestrix.ini"
  working_copy="$XDG_DATA_HOME/Norvane/Kestrix/Pictures.PIC"
  if [ -e "$programdir/Pictures.PIC" ]; then
    # kestrix-cli made one already; this one must come from the window.
    rm -f "$working_copy"
    start_window
    for _ in $(seq 60); do
      [ -s "$working_copy" ] && break
      kill -0 "$window_pid" 2> /dev/null || break
      sleep 0.5
    done
    [ -s "$working_copy" ] && ok "the installed window found Pictures.PIC beside itself" \
      || { cat "$work/window.log"; fail "the installed window did not open Pictures.PIC"; }
    stop_window
  fi
fi

# Without the archives the features switch off; the tool and the window still start.
find "$programdir" -maxdepth 1 \( -name '*.PIC' -o -name '*.CAT' -o -name '*.DAT' \) -exec mv {} "$archives/" \;
"$cli" show "$partno" > /dev/null && ok "kestrix-cli without archives" || fail "kestrix-cli without archives"
if [ $gui = 1 ]; then
  rm -f "$working_copy"
  printf 'not a parts list' > "$work/damaged.KX+"
  start_window "$work/damaged.KX+"
  sleep 10
  if kill -0 "$window_pid" 2> /dev/null; then
    ok "the installed window runs without archives and with a damaged .KX+ argument"
  else
    cat "$work/window.log"
    fail "the installed window ended without archives or with a damaged .KX+ argument"
  fi
  stop_window
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install layout: all checks passed"
