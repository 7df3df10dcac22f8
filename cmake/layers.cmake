# cmake/layers.cmake: the editor's layers, one static library each.
#
# A layer uses only the layers below it: its library links them and nothing
# above, check_layers.cmake fails the build when a source includes a header
# of a layer it may not use (cmake/layer_rules.cmake), and each layer is
# linked alone with the layers it uses, so that a call upward fails to link
# even without an include.
include(${CMAKE_CURRENT_LIST_DIR}/layer_rules.cmake)

set(ANIEDIT_LAYER_TARGETS "")
foreach(layer ${ANIEDIT_LAYERS})
  if(layer STREQUAL "platform")
    file(GLOB sources CONFIGURE_DEPENDS src/platform/common/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS src/${layer}/*.cpp)
  endif()
  add_library(aniedit_${layer} STATIC ${sources})
  target_include_directories(aniedit_${layer} PUBLIC src)
  foreach(used ${ANIEDIT_USES_${layer}})
    target_link_libraries(aniedit_${layer} PUBLIC aniedit_${used})
  endforeach()
  list(APPEND ANIEDIT_LAYER_TARGETS aniedit_${layer})
endforeach()

# Each layer alone: every object of the layer in one executable that links
# only the layers the layer uses. A static library resolves its symbols only
# at the final link of a program, where every layer is present, so a call
# from a layer to one above (declared by hand, without an include) would
# otherwise link. The executables are never run.
if(NOT EMSCRIPTEN AND NOT ANIEDIT_FUZZ)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layer_alone_main.cpp CONTENT "int main() { return 0; }\n")
  foreach(layer ${ANIEDIT_LAYERS})
    add_executable(aniedit_${layer}_alone ${CMAKE_BINARY_DIR}/layer_alone_main.cpp
      $<TARGET_OBJECTS:aniedit_${layer}>)
    foreach(used ${ANIEDIT_USES_${layer}})
      target_link_libraries(aniedit_${layer}_alone PRIVATE aniedit_${used})
    endforeach()
    set_target_properties(aniedit_${layer}_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY
      ${CMAKE_BINARY_DIR}/layers_alone)
  endforeach()
endif()

# The whole editor, as the programs link it (the checks apart).
add_library(aniedit_core INTERFACE)
target_link_libraries(aniedit_core INTERFACE aniedit_app)

# The include rule, checked whenever a source changes.
file(GLOB_RECURSE ANIEDIT_ALL_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${CMAKE_BINARY_DIR}/layers.checked
    -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${ANIEDIT_ALL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    ${CMAKE_SOURCE_DIR}/cmake/layer_rules.cmake
  COMMENT "Checking the includes against the layers"
  VERBATIM)
add_custom_target(check_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
