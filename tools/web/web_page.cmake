# The page to serve: build/page/ holds everything a static host needs (docs/web.md).
set(VELMORA_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(VELMORA_RESVG ${VELMORA_WEB_DIR}/node_modules/@resvg/resvg-wasm)
if(NOT EXISTS ${VELMORA_RESVG}/index_bg.wasm)
  message(FATAL_ERROR "velmora: web/node_modules is missing: run 'npm ci' in web/ (tools/web/build.sh does)")
endif()
file(GLOB page_sources CONFIGURE_DEPENDS ${VELMORA_WEB_DIR}/*.html ${VELMORA_WEB_DIR}/*.css
  ${VELMORA_WEB_DIR}/*.js ${VELMORA_WEB_DIR}/*.webmanifest ${VELMORA_WEB_DIR}/icon.svg)
add_custom_command(OUTPUT ${VELMORA_PAGE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${VELMORA_PAGE_DIR} -DWEB=${VELMORA_WEB_DIR}
    -DGAME=$<TARGET_FILE_DIR:velmora> -DRESVG=${VELMORA_RESVG}
    -DFONTS=${CMAKE_SOURCE_DIR}/content/fonts/words
    -P ${CMAKE_CURRENT_LIST_DIR}/assemble_page.cmake
  COMMAND node ${VELMORA_WEB_DIR}/make_icons.js ${VELMORA_PAGE_DIR}/icons
  DEPENDS velmora velmora_sounds ${page_sources} ${CMAKE_CURRENT_LIST_DIR}/assemble_page.cmake
  COMMENT "Assembling the page in ${VELMORA_PAGE_DIR}")
add_custom_target(web_page ALL DEPENDS ${VELMORA_PAGE_DIR}/sw.js)
