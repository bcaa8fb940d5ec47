#!/usr/bin/env bash
# Builds the browser form of the game into ${VELMORA_WEB_BUILD_DIR:-build-web}/page/: installs
# what is missing (Debian packages, web/node_modules from the lock file), builds the libraries
# once (cached outside the tree) and then the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/web/install.sh
. tools/web/env.sh
velmora_web_install
prefix=$(tools/web/build_deps.sh | tail -1)
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    echo "velmora-web: installing the page's npm packages (web/package-lock.json)"
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
build="${VELMORA_WEB_BUILD_DIR:-build-web}"
echo "velmora-web: building the page in $build"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "velmora-web: the page is in $build/page"
