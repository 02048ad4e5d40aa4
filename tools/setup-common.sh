# Shared by ./run and ./test: install missing Debian packages, configure, build.
# Sourced, not executed; BUILD_DIR and BUILD_TYPE may be preset by the caller.

# dpkg-dev and file: the package target reads the program's library dependencies with them.
# qt6-tools-dev and qt6-l10n-tools: lupdate and lrelease for the catalogues of translations;
# qt6-translations-l10n: Qt's own catalogues, which translate its standard buttons.
# pciutils: lspci, which the check of the kernel-list store compares it with.
# qt6-image-formats-plugins: Qt's WebP plugin, with which the web guide's circle looks are
# half the bytes of PNG (the export falls back to PNG without it).
PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libjpeg62-turbo-dev \
libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core dpkg-dev file \
qt6-tools-dev qt6-l10n-tools qt6-translations-l10n pciutils qt6-image-formats-plugins \
${EXTRA_PACKAGES:-}"

install_missing_packages() {
  missing=""
  for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "Installing missing packages:$missing"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

configure_and_build() {
  BUILD_DIR="${BUILD_DIR:-build}"
  BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
  # The build type and CMake arguments this build tree was configured with: when they
  # change, the tree is configured afresh, so no setting of the last run lingers.
  wanted="$BUILD_TYPE ${CMAKE_ARGS:-}"
  stamp="$BUILD_DIR/.configured-with"
  if [ ! -f "$BUILD_DIR/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
    fresh=""
    [ -f "$BUILD_DIR/CMakeCache.txt" ] && fresh="--fresh"
    cmake $fresh -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${CMAKE_ARGS:-}
    printf '%s\n' "$wanted" >"$stamp"
  fi
  cmake --build "$BUILD_DIR"
}
