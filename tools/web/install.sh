# Sourced by tools/web/build.sh: the Debian packages of the browser build, and the deb-src entry
# apt-get source needs, added once beside the machine's own deb entry.
# The page is tested in the three browser engines: Chromium headless, Firefox ESR and WebKitGTK
# (WebKitWebDriver drives its MiniBrowser) on an Xvfb display the tests start themselves.
VELMORA_WEB_PACKAGES="emscripten chromium dpkg-dev librsvg2-bin firefox-esr webkit2gtk-driver xvfb"

velmora_web_sources_known() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'
}

velmora_web_add_sources() {
    velmora_web_sources_known && return 0
    local list=/etc/apt/sources.list.d/velmora-src.sources
    local suites
    suites=$(awk '/^Suites:/ {sub(/^Suites: */, ""); print; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
    [ -n "$suites" ] || suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "velmora-web: adding Debian's source packages to apt ($list)"
    velmora_as_root sh -c "printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' '$suites' > $list && apt-get update -qq"
}

velmora_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "velmora-web: this needs root; please run: $*" >&2
        return 1
    fi
}

velmora_web_install() {
    local missing=() p
    for p in $VELMORA_WEB_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # Any Node.js with its npm will do (Debian's, or a newer one installed otherwise).
    command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "velmora-web: installing missing packages: ${missing[*]}"
        velmora_as_root sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${missing[*]}" || {
            echo "velmora-web: cannot install ${missing[*]}; as root: apt-get install -y ${missing[*]}" >&2
            return 1
        }
    fi
    velmora_web_add_sources
}
