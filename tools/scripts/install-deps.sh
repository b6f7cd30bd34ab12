#!/usr/bin/env bash
# Installs the Debian packages Kestrix builds and tests with. Idempotent: when every
# package is present it does nothing (no apt-get update, no network).
#   --fuzz   also the compiler and runtime of the fuzz build (make fuzz)
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  # the embedded browser of the web configurator window
  qt6-webengine-dev
  libzip-dev zipcmp zipmerge ziptool
  libpugixml-dev libpcre2-dev zlib1g-dev libssl-dev
  libqrencode-dev libxlsxwriter-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # checks of the installed desktop entry, AppStream data and MIME type; the package's
  # dependencies (dpkg-shlibdeps, which CPack runs, needs file)
  desktop-file-utils appstream shared-mime-info dpkg-dev file
)
if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer and the sanitizer runtimes come with clang's runtime package.
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
