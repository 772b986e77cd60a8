# The desktop game's tests (tests/desktop) link the SDL back ends and the runner's test kit,
# and run the real `orchard` program; those targets are made after this folder, so the link
# is deferred to the end of the configuration.
function(orchard_desktop_link_tests)
  foreach(t test_desktop test_desktop_tool test_desktop_crash test_desktop_render)
    if(TARGET ${t})
      target_link_libraries(${t} PRIVATE orchard_engine_sdl orchard_sim_testkit)
      target_compile_definitions(${t} PRIVATE ORCHARD_DESKTOP_BIN="$<TARGET_FILE:orchard_desktop>")
      add_dependencies(${t} orchard_desktop)
    endif()
  endforeach()
  # The window tests drive the game as a second X client: keys through XTEST, the close
  # request, the window's real geometry.
  if(TARGET test_desktop_tool)
    find_package(X11 REQUIRED)
    if(NOT TARGET X11::Xtst)
      message(FATAL_ERROR "the desktop window tests need the XTEST library (libxtst-dev)")
    endif()
    target_link_libraries(test_desktop_tool PRIVATE X11::X11 X11::Xtst)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL orchard_desktop_link_tests)
