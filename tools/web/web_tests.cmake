# The engine and game unit tests, compiled for the browser and run under node (with node's own
# file system, so the tests' temporary folders are real ones). Cases that test a desktop-only
# part (librsvg, threads, the desktop's folders, starting the game's program) are listed in
# tests/web/desktop_only.cmake and filtered out by name.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(${CMAKE_SOURCE_DIR}/tests/web/desktop_only.cmake)

configure_file(${CMAKE_SOURCE_DIR}/tests/web/node_resvg.js.in ${CMAKE_BINARY_DIR}/node_resvg.js @ONLY)

enable_testing()
function(velmora_web_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp ${CMAKE_SOURCE_DIR}/${dir}/support/*.cpp)
  file(GLOB shared_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  foreach(file ${VELMORA_WEB_DESKTOP_ONLY_FILES})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  add_executable(web_${name} ${srcs} ${shared_support})
  target_include_directories(web_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/${dir})
  target_link_libraries(web_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(web_${name} PRIVATE VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELMORA_BINARY="${CMAKE_BINARY_DIR}/velmora")
  target_link_options(web_${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "--pre-js=${CMAKE_BINARY_DIR}/node_resvg.js")
  set_target_properties(web_${name} PROPERTIES SUFFIX ".js")
  set(filter "*")
  if(VELMORA_WEB_DESKTOP_ONLY_${name})
    list(JOIN VELMORA_WEB_DESKTOP_ONLY_${name} ":" skipped)
    set(filter "*:-${skipped}")
  endif()
  add_test(NAME web.${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:web_${name}>
    --gtest_filter=${filter} --gtest_brief=1)
  set_tests_properties(web.${name} PROPERTIES TIMEOUT 600)
endfunction()

velmora_web_tests(core_tests tests/platform/core vm_platform)
velmora_web_tests(device_tests tests/platform/device vm_platform)
velmora_web_tests(render_tests tests/platform/render vm_platform)
velmora_web_tests(audio_tests tests/platform/audio vm_platform)
velmora_web_tests(anim_tests tests/platform/anim vm_platform)
velmora_web_tests(ads_tests tests/platform/ads vm_platform)
velmora_web_tests(content_tests tests/platform/content vm_platform)
velmora_web_tests(game_tests tests/game vm_app vm_game)
