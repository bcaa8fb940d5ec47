# The browser build: the same engine, game and content as the desktop, compiled by emscripten
# against the libraries tools/web/build_deps.sh builds (VELMORA_WEB_PREFIX). A platform service
# whose browser form exists (foo_web.cpp beside foo.cpp) is built in that form; docs/web.md.
set(VELMORA_WEB_PREFIX "" CACHE PATH "the libraries from tools/web/build_deps.sh")
if(NOT EXISTS "${VELMORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "velmora: VELMORA_WEB_PREFIX must name the folder tools/web/build_deps.sh prints")
endif()
set(VELMORA_WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# Header-only libraries come from Debian's own packages.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/host-include/nlohmann SYMBOLIC)

set(VELMORA_WEB_COMPILE -fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/compat/web_compat.h" -Wall -Wextra -Wno-missing-field-initializers
  -Wno-deprecated-experimental-coroutine)
set(VELMORA_WEB_LIBS ${VELMORA_WEB_PREFIX}/lib/libSDL2_ttf.a ${VELMORA_WEB_PREFIX}/lib/libSDL2_mixer.a
  ${VELMORA_WEB_PREFIX}/lib/libfreetype.a ${VELMORA_WEB_PREFIX}/lib/libSDL2.a
  ${VELMORA_WEB_PREFIX}/lib/libdeflate.a ${VELMORA_WEB_PREFIX}/lib/libsqlite3.a)
set(VELMORA_WEB_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "--js-library=${VELMORA_WEB_PREFIX}/sdl_audio_resume.js" "@${CMAKE_BINARY_DIR}/sdl_runtime.rsp")
# SDL's browser code calls these runtime helpers from its inline JavaScript; a response file
# keeps their "$" away from the shell.
file(WRITE ${CMAKE_BINARY_DIR}/sdl_runtime.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")

# The sources of one folder, each service in its browser form where it has one.
function(velmora_web_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${ARGN})
  set(chosen ${all})
  foreach(src ${all})
    if(src MATCHES "^(.*)_web\\.cpp$")
      list(REMOVE_ITEM chosen "${CMAKE_MATCH_1}.cpp")
    endif()
  endforeach()
  set(${out} ${chosen} PARENT_SCOPE)
endfunction()

velmora_web_sources(platform_srcs ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(vm_platform STATIC ${platform_srcs})
target_include_directories(vm_platform SYSTEM BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/src/platform/compat)
target_include_directories(vm_platform PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/host-include
  ${VELMORA_WEB_PREFIX}/include ${VELMORA_WEB_PREFIX}/include/SDL2)
target_compile_options(vm_platform PUBLIC ${VELMORA_WEB_COMPILE})
target_link_options(vm_platform PUBLIC ${VELMORA_WEB_LINK})
target_link_libraries(vm_platform PUBLIC ${VELMORA_WEB_LIBS})

# Behaviours register themselves from static initialisers: an object library keeps them all.
velmora_web_sources(game_srcs ${CMAKE_SOURCE_DIR}/src/common/*.cpp ${CMAKE_SOURCE_DIR}/src/shell/*.cpp ${CMAKE_SOURCE_DIR}/src/levels/*.cpp
  ${CMAKE_SOURCE_DIR}/src/photo/*.cpp ${CMAKE_SOURCE_DIR}/src/outreach/*.cpp ${CMAKE_SOURCE_DIR}/src/autoplay/*.cpp)
add_library(vm_game OBJECT ${game_srcs})
target_link_libraries(vm_game PUBLIC vm_platform)
velmora_web_sources(app_srcs ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER app_srcs EXCLUDE REGEX ".*/main(_web)?\\.cpp$")
add_library(vm_app STATIC ${app_srcs})
target_link_libraries(vm_app PUBLIC vm_game vm_platform)

# The page's game: velmora.js, velmora.wasm and velmora.data (the content at /content, all but
# its sounds), then velmora-sounds.data (content/audio) with its loader velmora-sounds.js, which
# the page fetches once the game runs: the splash plays without waiting for the music.
# late_files.txt tells the game which files are still on their way (late_files.h).
file(GLOB late_sounds RELATIVE ${CMAKE_SOURCE_DIR}/content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/audio/*)
list(FILTER late_sounds EXCLUDE REGEX "\\.md$")
list(JOIN late_sounds "\n" late_list)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/late_files.txt CONTENT "${late_list}\n")
# The languages' fonts, cut to their tables' glyphs, go in with the content (docs/words.md).
file(GLOB word_tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/words/*.json)
add_custom_target(word_fonts
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/fonts/subset.py ${CMAKE_SOURCE_DIR}/content
  DEPENDS ${word_tables} ${CMAKE_SOURCE_DIR}/tools/fonts/subset.py
    ${CMAKE_SOURCE_DIR}/tools/fonts/word_fonts.json
  COMMENT "velmora: the languages' fonts")
add_executable(velmora ${CMAKE_SOURCE_DIR}/src/app/main_web.cpp)
add_dependencies(velmora word_fonts)
target_link_libraries(velmora PRIVATE vm_app vm_game)
target_link_options(velmora PRIVATE -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"ccall\",\"FS\",\"IDBFS\"]"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content" "--exclude-file=*.md"
  "--exclude-file=${CMAKE_SOURCE_DIR}/content/audio/*"
  "--exclude-file=${CMAKE_SOURCE_DIR}/content/fonts/words/*"
  "--preload-file=${CMAKE_BINARY_DIR}/late_files.txt@/content/late_files.txt")
set_target_properties(velmora PROPERTIES SUFFIX ".js")
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/late_files.txt
  ${word_tables})
list(TRANSFORM late_sounds PREPEND ${CMAKE_SOURCE_DIR}/content/ OUTPUT_VARIABLE late_sound_files)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/velmora-sounds.data ${CMAKE_BINARY_DIR}/velmora-sounds.js
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${CMAKE_BINARY_DIR}/velmora-sounds.data
    --preload ${CMAKE_SOURCE_DIR}/content/audio@/content/audio --exclude "*.md"
    --js-output=${CMAKE_BINARY_DIR}/velmora-sounds.js
  DEPENDS ${late_sound_files}
  COMMENT "Packing the sounds the page fetches after the game starts")
add_custom_target(velmora_sounds DEPENDS ${CMAKE_BINARY_DIR}/velmora-sounds.data)

include(${CMAKE_CURRENT_LIST_DIR}/web_page.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/web_tests.cmake)
