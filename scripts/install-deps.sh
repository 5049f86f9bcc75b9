#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# asking apt only for those that are missing (quick when all are present).
# Extra package names given as arguments are installed too (make docs: doxygen).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-tidy
  qt6-base-dev qt6-webengine-dev qt6-svg-dev
  libgtest-dev libgmock-dev
  xvfb xauth libx11-dev libxtst-dev xclip
  fonts-dejavu-core
  # Unicode segmentation (ICU), fonts of the scripts the tests type in, and
  # Unicode's own conformance files for the segmentation tests.
  libicu-dev fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji unicode-data
  poppler-utils
  ccache
  # Another program on the clipboard: xclip reads what we offer, LibreOffice
  # opens the HTML we copy.
  libreoffice-writer-nogui
  # html5lib parses the HTML we write as a browser does and names its errors.
  python3-html5lib
  # Spell checking: hunspell and two dictionaries (the tests read en_US).
  libhunspell-dev hunspell-en-us hunspell-de-de
  # The accessibility test of the program: a D-Bus session of its own, the
  # AT-SPI bus and pyatspi, which reads the program as a screen reader does.
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Run as root (or install sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
