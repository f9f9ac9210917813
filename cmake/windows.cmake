# The Windows programs: orbits.exe, a console program (the command line,
# piped keys, the transcript, exit statuses and Ctrl+C as on Linux), and
# orbitsw.exe, the same program without a console, for the desktop: a double
# click or a shortcut opens the window.  SDL2.dll goes beside them, so that
# they and the tests start from the build folder.
add_executable(orbitsw WIN32 src/main.cpp)
target_include_directories(orbitsw PRIVATE src)
target_link_libraries(orbitsw PRIVATE orbits_launch)
target_compile_definitions(orbitsw PRIVATE ORBITS_WINDOW_FIRST=1)
if(ORBITS_WINDOW)
  get_target_property(ORBITS_SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
  if(NOT ORBITS_SDL2_DLL)
    get_target_property(ORBITS_SDL2_DLL SDL2::SDL2 IMPORTED_LOCATION)
  endif()
  file(COPY ${ORBITS_SDL2_DLL} DESTINATION ${CMAKE_BINARY_DIR})
endif()
