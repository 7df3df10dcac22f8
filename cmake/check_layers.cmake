# cmake/check_layers.cmake: fails when a source includes a header of a layer
# it may not use (cmake/layer_rules.cmake states the layers and their uses).
# cmake -DSOURCE_DIR=TREE [-DSTAMP=FILE] -P check_layers.cmake
#
# A layer may include its own headers and those of every layer below it. The
# platform back-ends (src/platform/*/) include only the platform interface
# and their own folder; the programs (src/main/) may include anything.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)
set(layers ${ANIEDIT_LAYERS})

# Everything below each layer, by following the uses to the bottom.
foreach(layer ${layers})
  set(todo ${ANIEDIT_USES_${layer}})
  set(below "")
  while(todo)
    list(POP_FRONT todo l)
    if(NOT l IN_LIST below)
      list(APPEND below ${l})
      list(APPEND todo ${ANIEDIT_USES_${l}})
    endif()
  endwhile()
  set(allowed_${layer} ${layer} ${below})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(failures "")
foreach(f ${sources})
  string(REGEX MATCH "^[^/]+" folder "${f}")
  if(folder STREQUAL "main")
    continue()
  endif()
  if(f MATCHES "^platform/([^/]+)/")
    set(allowed "platform" "platform/${CMAKE_MATCH_1}")
  elseif(folder IN_LIST layers)
    set(allowed ${allowed_${folder}})
  else()
    list(APPEND failures "src/${f}: folder ${folder} is no layer")
    continue()
  endif()
  # Every spelling the preprocessor reads: spaces around the #, either
  # delimiter, and paths relative to the including file.
  get_filename_component(file_dir "${f}" DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/src/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)" _ "${line}")
    set(delimiter "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    # A quoted name is looked up beside the including file first.
    if(delimiter STREQUAL "\"" AND (header MATCHES "^\\." OR EXISTS ${SOURCE_DIR}/src/${file_dir}/${header}))
      set(header "${file_dir}/${header}")
    endif()
    cmake_path(NORMAL_PATH header)
    get_filename_component(dir "${header}" DIRECTORY)
    if(dir STREQUAL "")
      continue()
    endif()
    if(header MATCHES "^platform/([^/]+)/")
      set(target_layer "platform/${CMAKE_MATCH_1}")
    else()
      string(REGEX MATCH "^[^/]+" target_layer "${header}")
    endif()
    # <dir/name.h> of a folder that is no layer is a library's header.
    if(delimiter STREQUAL "<" AND NOT target_layer IN_LIST layers AND NOT target_layer MATCHES "^platform")
      continue()
    endif()
    if(NOT target_layer IN_LIST allowed)
      list(APPEND failures "src/${f}: includes ${header}, which ${folder} may not use")
    endif()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
