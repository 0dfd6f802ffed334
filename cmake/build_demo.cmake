# Builds the demo game's application folder and its content server from content/demo:
#   <OUT>/app      the installed app: Resources, Scenes and StreamingAssets/Android with the
#                  shipped packages (7.1.0), their file index and version file
#   <OUT>/server   the update 7.1.1 (changed scripts and texts, new artwork) as the content
#                  service serves it, and the service's version table
# The music (audio/theme.wav) is made by wendmoor-demo-music and ships in both.
# Run as: cmake -DSOURCE=<content/demo> -DOUT=<dir> -DPACK=<wendmoor-pack>
#               -DMUSIC=<wendmoor-demo-music> -P build_demo.cmake
cmake_minimum_required(VERSION 3.25)

set(SHIPPED_VERSION 7.1.0)
set(UPDATE_VERSION 7.1.1)
set(PLATFORM Android)

# Copies a project tree (Assets/WendMoor/LuaScript and Localization) into a pack source:
# scripts to bin/ as the assets "<module path>.bytes" the script cache reads ("game/town.lua" is
# the module game.town, asset "bin/game/town.bytes"), and the text tables, already named
# "<table>.bytes", to localization/ as they are.
function(stage_project project stage)
  file(GLOB_RECURSE scripts RELATIVE "${project}/Assets/WendMoor/LuaScript"
       "${project}/Assets/WendMoor/LuaScript/*.lua")
  foreach(script IN LISTS scripts)
    string(REGEX REPLACE "\\.lua$" ".bytes" asset "${script}")
    configure_file("${project}/Assets/WendMoor/LuaScript/${script}" "${stage}/bin/${asset}" COPYONLY)
  endforeach()
  file(GLOB_RECURSE tables RELATIVE "${project}/Assets/WendMoor/Localization"
       "${project}/Assets/WendMoor/Localization/*")
  foreach(table IN LISTS tables)
    configure_file("${project}/Assets/WendMoor/Localization/${table}"
                   "${stage}/localization/${table}" COPYONLY)
  endforeach()
endfunction()

function(pack source out)
  execute_process(COMMAND "${PACK}" --source "${source}" --out "${out}" --hash-names ${ARGN}
                  OUTPUT_QUIET RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "wendmoor-pack failed for ${source}: ${error}")
  endif()
endfunction()

set(STAGE "${OUT}/stage")
file(REMOVE_RECURSE "${STAGE}" "${OUT}/app" "${OUT}/server")

file(MAKE_DIRECTORY "${STAGE}/shipped/audio" "${STAGE}/update/audio")
execute_process(COMMAND "${MUSIC}" "${STAGE}/shipped/audio/theme.wav"
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wendmoor-demo-music failed: ${error}")
endif()
file(COPY "${STAGE}/shipped/audio/theme.wav" DESTINATION "${STAGE}/update/audio")

stage_project("${SOURCE}/project" "${STAGE}/shipped")
configure_file("${SOURCE}/pack.json" "${STAGE}/shipped/pack.json" COPYONLY)
pack("${STAGE}/shipped" "${OUT}/app/StreamingAssets/${PLATFORM}" --version ${SHIPPED_VERSION})
file(COPY "${SOURCE}/app/Resources" "${SOURCE}/app/Scenes" DESTINATION "${OUT}/app")

# The update: the shipped project with the files of update/ laid over it, and a new package of
# artwork large enough for the download to take a few frames (made here, always the same bytes).
stage_project("${SOURCE}/project" "${STAGE}/update")
stage_project("${SOURCE}/update" "${STAGE}/update")
configure_file("${SOURCE}/update/pack.json" "${STAGE}/update/pack.json" COPYONLY)
string(RANDOM LENGTH 4000000 RANDOM_SEED 7 harbour_map)
file(WRITE "${STAGE}/update/art/harbour_map.bytes" "${harbour_map}")
configure_file("${SOURCE}/update/Assets/WendMoor/Skeletons/reward_chest.json"
               "${STAGE}/update/art/reward_chest.skeleton.bytes" COPYONLY)
set(update_folder "${OUT}/server/${PLATFORM}_${UPDATE_VERSION}")
pack("${STAGE}/update" "${update_folder}" --index index.bytes)
file(MD5 "${update_folder}/index.bytes" index_md5)
file(RENAME "${update_folder}/index.bytes"
     "${OUT}/server/${PLATFORM}_${UPDATE_VERSION}_${index_md5}.bytes")

# Players on the update are told there is nothing newer; everyone else is offered it. The
# version check names the content it has by the last number of its version.
string(REGEX REPLACE "^.*\\." "" update_min "${UPDATE_VERSION}")
file(WRITE "${OUT}/server/table.json"
     "{\"rows\": {\"${update_min}\": {\"update\": false}},\n"
     " \"default\": {\"update\": true, \"version\": \"${UPDATE_VERSION}\", \"md5\": \"${index_md5}\"}}\n")
file(REMOVE_RECURSE "${STAGE}")
