#!/usr/bin/env bash
# One entry point for set-up, building, running and testing.
#   ./dev.sh run    install what is missing, build the program and its installer only,
#                   install the database if missing, start
#   ./dev.sh test   the same set-up, build everything, then every test under the offscreen platform
#   ./dev.sh bench  build, generate a large database once, run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
build="$root/build"

packages=(g++ cmake make pkg-config ccache qt6-base-dev qt6-base-dev-tools qt6-charts-dev
          libgl-dev zlib1g-dev libsqlcipher-dev sqlcipher libsodium-dev libbenchmark-dev
          fonts-noto-cjk fonts-wqy-microhei fonts-arphic-uming qt6-translations-l10n
          xvfb xauth poppler-utils)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# With no targets: everything, the tests included.
build_targets() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
}

install_database() {
  [ -f "$build/data/qmsv.qxd" ] || "$build/qmsvkr-install" "$build"
}

cmd=${1:-run}
case "$cmd" in
  run)
    install_missing; build_targets qmsvkr qmsvkr-install; install_database
    exec "$build/qmsvkr"
    ;;
  test)
    install_missing; build_targets; install_database
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
  bench)
    install_missing; build_targets qmsvkr-gendata qmsvkr-bench
    if [ ! -f "$build/bench-data/data/qmsv.qxd" ]; then
      rm -rf "$build/bench-data"
      "$build/qmsvkr-gendata" "$build/bench-data" --members 100000 --bills 300000 --seed 1
    fi
    "$build/qmsvkr-bench" "$build/bench-data"
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac
