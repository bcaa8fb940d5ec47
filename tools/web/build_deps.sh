#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_mixer, SDL2_ttf with FreeType, libdeflate,
# SQLite) with Debian's emscripten from Debian's source packages, into a prefix outside the tree:
#   ${VELMORA_WEB_CACHE:-~/.cache/velmora-web}/<key>
# The key is made of the source packages' versions and this script, so a new version or a
# changed recipe builds a new prefix and an unchanged one is reused. Prints the prefix last.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/env.sh"

packages="libsdl2 libsdl2-mixer libsdl2-ttf freetype libdeflate sqlite3"
versions=""
for p in $packages; do
    v=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
    if [ -z "$v" ]; then
        echo "velmora-web: no source package $p is known to apt (a deb-src entry is missing;" >&2
        echo "  tools/web/install.sh adds one)" >&2
        exit 1
    fi
    versions+="$p=$v "
done
key=$( (echo "$versions"; cat "$0" "$here/env.sh" "$here/sdl_audio_resume.js") | sha256sum | cut -c1-16)
cache="${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "velmora-web: building the libraries into $prefix ($versions)" >&2
# A build stopped half-way goes on where it stopped: each library leaves a mark in the prefix.
work="$cache/work-$key"
mkdir -p "$work" "$prefix"
cd "$work"
[ -f .sources ] || { apt-get source -qq $packages >/dev/null 2>&1 && touch .sources; } || {
    echo "velmora-web: apt-get source failed for: $packages" >&2
    exit 1
}
jobs=$(nproc)
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() {  # source dir, then CMake options
    local dir="$1"; shift
    [ -f "$prefix/.built-$(basename "$dir")" ] && return 0
    emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 ||
        { tail -30 "$dir/configure.log" >&2; return 1; }
    cmake --build "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 ||
        { tail -30 "$dir/build.log" >&2; return 1; }
    cmake --install "$dir/build-web" >/dev/null
    touch "$prefix/.built-$(basename "$dir")"
}

static_lib() {  # library name, then the C files (the include folders come with -I in CFLAGS)
    local name="$1"; shift
    local objects=() file
    for file in "$@"; do
        emcc -O2 $CFLAGS -c "$file" -o "$file.o" || return 1
        objects+=("$file.o")
    done
    emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
cmake_lib "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_INSTALL=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# libdeflate 1.14 has only a Makefile; its library is a handful of C files.
deflate="$(src libdeflate)"
CFLAGS="-I$deflate" static_lib deflate "$deflate"/lib/*.c "$deflate"/lib/*/*.c
cp "$deflate/libdeflate.h" "$prefix/include/"

# SQLite: the amalgamation is made on the host, then compiled without threads.
sqlite="$(src sqlite3)"
(cd "$sqlite" && ./configure >/dev/null 2>&1 && make -j "$jobs" sqlite3.c >/dev/null 2>&1) ||
    { echo "velmora-web: making sqlite3.c failed in $sqlite" >&2; exit 1; }
CFLAGS="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION" static_lib sqlite3 "$sqlite/sqlite3.c"
cp "$sqlite/sqlite3.h" "$prefix/include/"

cp "$here/sdl_audio_resume.js" "$prefix/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
