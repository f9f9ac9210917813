# The web build (emcmake): the headless program for node, and the page in
# ${CMAKE_BINARY_DIR}/site (index.html, page.js, the program twice:
# orbits-simd128.js and .wasm with the fast path's two-lane kernel in
# SIMD128, orbits-scalar.js and .wasm without any vector instruction, of
# which the page starts the one the browser can run; the program's icon as
# orbits.png and favicon.ico, and at 192 and 512 pixels, the manifest, and sw.js, the service worker
# that keeps them for use offline).
set(ORBITS_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sPRINTF_LONG_DOUBLE=1 -sTOTAL_STACK=4194304)

# The two-lane kernel, a copy for each program: compiled with -msimd128 it is
# the SIMD128 kernel, without it stands for the one-lane kernel.
foreach(variant simd128 scalar)
  configure_file(${CMAKE_SOURCE_DIR}/src/core/fast/derivatives_fast_two_lane.cpp
    ${CMAKE_BINARY_DIR}/fast/two_lane_${variant}.cpp COPYONLY)
endforeach()
set_source_files_properties(${CMAKE_BINARY_DIR}/fast/two_lane_simd128.cpp PROPERTIES
  COMPILE_OPTIONS -msimd128)

# node orbits.js --frontend=headless ...: the headless front-end on the real files.
# Node has SIMD128 everywhere.
add_executable(orbits src/main.cpp ${CMAKE_BINARY_DIR}/fast/two_lane_simd128.cpp)
target_include_directories(orbits PRIVATE src)
target_link_libraries(orbits PRIVATE orbits_launch)
target_link_options(orbits PRIVATE ${ORBITS_WEB_LINK} -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

# The program's waits sleep through ASYNCIFY; the page starts it with its
# options.  The computing, drawing and number texts never wait: left out of
# ASYNCIFY's instrumentation (which it would add for their exception paths),
# they run at full speed.
set(ORBITS_NEVER_WAITS "orbits::compute*" "orbits::checkBodyCount*" "orbits::Canvas::*" "orbits::decimal16*"
  "orbits::extFromDecimal*" "orbits::freeFormat*" "orbits::plotColour*" "orbits::fault_site_detail::kept*"
  "orbits::cp866ToUtf8*" "orbits::utf8ToCp866*" "orbits::ScreenModel::*"
  "orbits::shortestText*" "orbits::TemplateFormatter::*")
list(JOIN ORBITS_NEVER_WAITS "\",\"" never_waits)
set(site ${CMAKE_BINARY_DIR}/site)
foreach(variant simd128 scalar)
  add_executable(orbits_page_${variant} src/web_main.cpp ${CMAKE_BINARY_DIR}/fast/two_lane_${variant}.cpp)
  target_include_directories(orbits_page_${variant} PRIVATE src)
  target_link_libraries(orbits_page_${variant} PRIVATE orbits_web orbits_launch)
  target_link_options(orbits_page_${variant} PRIVATE ${ORBITS_WEB_LINK} -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
    "-sASYNCIFY_REMOVE=[\"${never_waits}\"]" -sASYNCIFY_IMPORTS=pageYield
    -sINVOKE_RUN=0 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=callMain,FS,UTF8ToString,allocateUTF8
    -sEXPORTED_FUNCTIONS=_main,_free)
  set_target_properties(orbits_page_${variant} PROPERTIES OUTPUT_NAME orbits-${variant}
    RUNTIME_OUTPUT_DIRECTORY ${site})
endforeach()
foreach(file index.html page.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/orbits.png ${site}/orbits.png COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/orbits.png ${site}/favicon.ico COPYONLY)
# The sizes an install prompt asks for, made from the same icon.
find_program(ORBITS_PYTHON3 python3 REQUIRED)
add_custom_command(OUTPUT ${site}/orbits-192.png ${site}/orbits-512.png
  COMMAND ${ORBITS_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/icon-sizes.py ${CMAKE_SOURCE_DIR}/dist/orbits.png
    192 ${site}/orbits-192.png 512 ${site}/orbits-512.png
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/orbits.png ${CMAKE_SOURCE_DIR}/tools/icon-sizes.py
  VERBATIM)
# sw.js names the site's version: made again whenever one of its files changes.
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/web/site_version.cmake
  DEPENDS orbits_page_simd128 orbits_page_scalar ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/site_version.cmake
    ${site}/index.html ${site}/page.js ${site}/manifest.webmanifest ${site}/orbits.png
    ${site}/orbits-192.png ${site}/orbits-512.png
  VERBATIM)
add_custom_target(orbits_site ALL DEPENDS ${site}/sw.js)
