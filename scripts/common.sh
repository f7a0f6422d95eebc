# Shared by the scripts of this folder. Sourcing it moves to the project's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

readonly BUILD_PACKAGES=(
    cmake g++ ninja-build pkg-config
    libcpp-httplib-dev libcurl4-openssl-dev libgmock-dev libgtest-dev libssl-dev libutf8proc-dev nlohmann-json3-dev
)
# bindfs, a FUSE file system without unnamed files, for the tests of staging on such file systems.
readonly TEST_PACKAGES=(bindfs)

# Installs those of the given Debian packages that are missing. Where it cannot, it names them and stops.
require_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || as_root=(sudo)
    if ! type -P apt-get "${as_root[@]}" >/dev/null; then
        echo "Please install these Debian packages first: ${missing[*]}" >&2
        exit 1
    fi
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET
configure() {
    require_packages "${BUILD_PACKAGES[@]}"
    cmake --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]
build() {
    configure "$1"
    cmake --build --preset "$1" --target "${@:2}" >&2
}
