# Copies a fuzz target's seed corpus out of the shipped files: KIND names the target, SOURCE the
# source tree, CORPUS the folder to fill (under the build folder, made again each run).
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
if(KIND STREQUAL "scene_reader_fuzz")
  file(GLOB_RECURSE seeds ${SOURCE}/content/scenes/*.json)
elseif(KIND STREQUAL "script_parser_fuzz")
  file(GLOB seeds ${SOURCE}/tests/scenarios/*.vms)
else()
  file(GLOB_RECURSE seeds ${SOURCE}/content/*.png)
endif()
file(COPY ${seeds} DESTINATION ${CORPUS})
