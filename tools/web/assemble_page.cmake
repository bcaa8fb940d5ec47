# cmake -DPAGE=... -DWEB=... -DGAME=... -DRESVG=... -DFONTS=... -P assemble_page.cmake
# Copies the page, the game and resvg into PAGE and writes the service worker's file list and
# version: a digest of every file, so a new build replaces the old offline copy.
file(MAKE_DIRECTORY ${PAGE})
foreach(f index.html page.css page_storage.js page.js manifest.webmanifest svg_worker.js)
  configure_file(${WEB}/${f} ${PAGE}/${f} COPYONLY)
endforeach()
foreach(f velmora.js velmora.wasm velmora.data velmora-sounds.js velmora-sounds.data)
  configure_file(${GAME}/${f} ${PAGE}/${f} COPYONLY)
endforeach()
configure_file(${RESVG}/index.min.js ${PAGE}/resvg.js COPYONLY)
# The languages' fonts, fetched by the game only for the language in use (docs/words.md).
file(GLOB word_fonts ${FONTS}/*.ttf)
file(MAKE_DIRECTORY ${PAGE}/fonts)
foreach(f ${word_fonts})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${PAGE}/fonts/${name} COPYONLY)
endforeach()
configure_file(${RESVG}/index_bg.wasm ${PAGE}/resvg.wasm COPYONLY)

set(files "./" index.html page.css page_storage.js page.js manifest.webmanifest svg_worker.js velmora.js velmora.wasm
  velmora.data velmora-sounds.js velmora-sounds.data
  resvg.js resvg.wasm icons/icon-192.png icons/icon-512.png icons/apple-touch-icon.png)
set(digests "")
foreach(f ${files})
  if(EXISTS ${PAGE}/${f} AND NOT IS_DIRECTORY ${PAGE}/${f})
    file(SHA256 ${PAGE}/${f} d)
    string(APPEND digests "${d}")
  endif()
endforeach()
file(READ ${WEB}/icon.svg icon)
string(SHA256 VELMORA_WEB_VERSION "${digests}${icon}")
string(SUBSTRING ${VELMORA_WEB_VERSION} 0 16 VELMORA_WEB_VERSION)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " VELMORA_WEB_FILES)
configure_file(${WEB}/sw.js ${PAGE}/sw.js @ONLY)
