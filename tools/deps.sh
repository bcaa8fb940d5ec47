# Sourced by ./play and ./test: installs the Debian packages the build needs, if any is missing.
VELMORA_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  librsvg2-dev libcairo2-dev libsqlite3-dev nlohmann-json3-dev libdeflate-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-comic-neue xvfb xauth clang libclang-rt-14-dev
  clang-format python3 stress-ng python3-fonttools fonts-comfortaa fonts-motoya-l-maruberi
  fonts-nanum fonts-lxgw-wenkai"

velmora_install_deps() {
    local missing=()
    for p in $VELMORA_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "velmora: installing missing packages: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    elif command -v sudo >/dev/null; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "velmora: cannot install packages; please run as root:"
        echo "  apt-get install -y ${missing[*]}"
        return 1
    fi
}

# One compile job per core, but no more than the memory allows (a C++20 file with the JSON
# headers needs about 1.5 GB at its peak).
velmora_jobs() {
    local cores mem_kb by_memory
    cores=$(nproc)
    mem_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
    by_memory=$(( mem_kb / 1500000 ))
    [ "$by_memory" -lt 1 ] && by_memory=1
    echo $(( cores < by_memory ? cores : by_memory ))
}

velmora_build() {
    local dir="${1:-build}" type="${2:-RelWithDebInfo}"
    echo "velmora: building in $dir ($type)"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null || return 1
    cmake --build "$dir" -j "$(velmora_jobs)"
}

# The fuzz targets in build-fuzz/ with clang, when clang and its libFuzzer are installed; each
# runs for a fixed number of inputs as a CTest test (docs/fuzzing.md).
velmora_fuzz() {
    local dir="${1:-build-fuzz}"
    if ! command -v clang++ >/dev/null; then
        echo "velmora: no clang++; the fuzz targets are not built"
        return 0
    fi
    echo "velmora: building the fuzz targets in $dir (clang)"
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELMORA_FUZZ=ON >/dev/null || return 1
    cmake --build "$dir" -j "$(velmora_jobs)" --target scene_reader_fuzz script_parser_fuzz \
        png_reader_fuzz || return 1
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
}
