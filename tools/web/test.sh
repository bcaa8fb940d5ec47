#!/usr/bin/env bash
# The web step of ./test: builds the browser form of the game (tools/web/build.sh), runs the
# engine and game unit tests under node (CTest in build-web/) and the page tests in headless
# Chromium (node --test tests/web/). VELMORA_WEB=0 skips it, and says so.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${VELMORA_WEB:-1}" = "0" ]; then
    echo "velmora: the web step is SKIPPED (VELMORA_WEB=0): the browser build was not built or tested"
    exit 0
fi
echo "velmora: web step: the browser build (tools/web/build.sh), its unit tests under node and"
echo "  its page tests in Chromium, Firefox and WebKit (tests/web/)"
tools/web/build.sh
build="${VELMORA_WEB_BUILD_DIR:-build-web}"
echo "velmora: web step: the engine and game unit tests under node"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
echo "velmora: web step: the page in headless Chromium (by touch, with WebGL and without),"
echo "  Firefox ESR and WebKitGTK (by mouse, on Xvfb displays of their own)"
VELMORA_WEB_PAGE="$PWD/$build/page" node --test tests/web/
