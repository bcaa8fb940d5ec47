# Sourced by the browser build's scripts: Debian's emscripten with its node modules in reach.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
