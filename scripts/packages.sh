# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by run.sh and test.sh.

BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libicu-dev
  libjpeg62-turbo-dev libpng-dev libgif-dev
  qt6-base-dev libgl-dev qt6-translations-l10n
  qt6-webengine-dev
  libxcb1-dev libxcb-keysyms1-dev libxcb-randr0-dev libxcb-image0-dev libxcb-xtest0-dev libxcb-icccm4-dev libxcb-shape0-dev
  libxcb-xfixes0-dev
  libxkbcommon-x11-dev
  libglib2.0-dev
  libfontconfig-dev fonts-ipafont-gothic
  xvfb xauth
)
# What the program needs to run besides its libraries: Qt's Wayland platform, for windows of
# its own in a Wayland session.
RUN_PACKAGES=(qt6-wayland)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev imagemagick libjpeg-turbo-progs
  # the desktops' own settings services and schemas, on a private session bus
  dbus dbus-daemon dconf-service dconf-gsettings-backend libglib2.0-bin
  gsettings-desktop-schemas cinnamon-desktop-data mate-desktop-common xfconf sway qt6-declarative-dev
  # desktops the page and removal tests run under Xvfb
  xfdesktop4 xfwm4 pcmanfm-qt openbox plasma-desktop plasma-workspace kwin-x11 qml-module-qtwebengine
  # a StatusNotifierItem host (xfce4-panel's status tray) and clicks and keys sent to it
  xfce4-panel xdotool
  # the installed program's windows read back (xprop)
  x11-utils
  # the program on a headless sway: its screen taken (grim), sway's window tree read (jq)
  qt6-wayland grim jq
  # the desktop portal's global shortcuts, with a desktop of the test's own behind them
  xdg-desktop-portal python3-dbus python3-gi
)

# Building the Debian package (scripts/package.sh) and checking what it installs.
PACKAGE_PACKAGES=(dpkg-dev debhelper lintian desktop-file-utils appstream)

# The fuzz targets: clang with libFuzzer.
FUZZ_PACKAGES=(clang libfuzzer-14-dev)

# Installs the packages that are not installed yet; apt-get update runs first, once.
install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
