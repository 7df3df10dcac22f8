# cmake/web.cmake: the editor as WebAssembly on a web page (emscripten).
#
# Target aniedit-web writes the page (index.html, page.js, page.css, the
# service worker sw.js, the app manifest and its icons), aniedit.js and
# aniedit.wasm into ${CMAKE_BINARY_DIR}/web. The sample files
# of the intro are embedded in the program's file system, in the data
# directory where the intro looks for them; the current directory is the
# page's folder in the browser. Build with Debian's emscripten:
#   emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/web --target aniedit-web

# Ending and restarting the program unwind as exceptions through all of it.
foreach(t ${ANIEDIT_LAYER_TARGETS})
  target_compile_options(${t} PUBLIC -fexceptions)
  target_link_options(${t} PUBLIC -fexceptions)
  # The drawing-command texts of the art are long literals split over lines.
  target_compile_options(${t} PRIVATE -Wno-string-concatenation)
endforeach()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_executable(aniedit-web src/main/web_main.cpp ${WEB_SOURCES})
target_link_libraries(aniedit-web PRIVATE aniedit_core)

set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set_target_properties(aniedit-web PROPERTIES
  OUTPUT_NAME aniedit
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${WEB_DIR})
# Debian's emscripten runs its JavaScript tools with node, which finds their
# modules only through NODE_PATH.
if(EXISTS /usr/share/nodejs)
  set_target_properties(aniedit-web PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()

# Every wait of the program sleeps, in emscripten_sleep or until the next
# input event (aniedit_sleep_until_input), which unwinds and rewinds the call
# stack (ASYNCIFY); a dialog inside an action is deep.
target_link_options(aniedit-web PRIVATE
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=aniedit_sleep_until_input
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=stringToUTF8
  -lidbfs.js)

# The data directory the editor was compiled with (ANIEDIT_DATA_DIR).
get_target_property(core_definitions aniedit_platform INTERFACE_COMPILE_DEFINITIONS)
string(REGEX MATCH "ANIEDIT_DATA_DIR=\"([^\"]*)\"" data_dir_definition "${core_definitions}")
set(WEB_DATA_DIR "${CMAKE_MATCH_1}")
if(WEB_DATA_DIR STREQUAL "")
  message(FATAL_ERROR "aniedit_platform defines no ANIEDIT_DATA_DIR for the sample files")
endif()
file(GLOB WEB_SAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.ani)
foreach(f ${WEB_SAMPLE_FILES})
  get_filename_component(n ${f} NAME)
  target_link_options(aniedit-web PRIVATE "SHELL:--embed-file ${f}@${WEB_DATA_DIR}/${n}")
endforeach()
set_property(TARGET aniedit-web APPEND PROPERTY LINK_DEPENDS ${WEB_SAMPLE_FILES})

# The page; editing it re-runs cmake, which copies it again.
foreach(f index.html page.js page.css sw.js manifest.webmanifest icon.svg icon-192.png icon-512.png
          icon-maskable-512.png apple-touch-icon.png)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${WEB_DIR}/${f} COPYONLY)
endforeach()
