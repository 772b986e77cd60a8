# The runner's test kit and its end-to-end tests.
#
# orchard_sim_testkit builds a small asset tree in code (sprites, screen pictures, digits,
# shaders, a stage table and stages); orchard-sim-fixtures writes it to a folder, which the
# command-line tests below play. The tests of tests/sim and tests/game link the runner's
# library and the kit; those targets are made after this folder, so the link is deferred to
# the end of the configuration.
add_library(orchard_sim_testkit STATIC ${CMAKE_CURRENT_SOURCE_DIR}/testkit/FixtureTree.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/testkit/AppTree.cpp)
target_include_directories(orchard_sim_testkit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(orchard_sim_testkit PUBLIC orchard_simlib orchard_test_fixtures
                      orchard_assetkit)
target_compile_definitions(orchard_sim_testkit PRIVATE ORCHARD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_executable(orchard-sim-fixtures ${CMAKE_CURRENT_SOURCE_DIR}/testkit/WriteTree.cpp)
target_link_libraries(orchard-sim-fixtures PRIVATE orchard_sim_testkit)

function(orchard_sim_link_tests)
  foreach(t test_sim test_sim_scenario test_sim_tool test_sim_render test_game
            test_game_scenario test_game_render test_screens test_screens_scenario
            test_screens_render test_screens_tool)
    if(TARGET ${t})
      target_link_libraries(${t} PRIVATE orchard_sim_testkit)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL orchard_sim_link_tests)

set(sim_tree ${CMAKE_CURRENT_BINARY_DIR}/fixture-tree)
add_test(NAME tool.sim_fixture_tree COMMAND orchard-sim-fixtures ${sim_tree})
set_tests_properties(tool.sim_fixture_tree PROPERTIES LABELS tool FIXTURES_SETUP sim_tree)

# orchard_sim_tool(NAME REGEX [WILL_FAIL] ARGS...): orchard-sim ARGS, passing when the output
# matches REGEX (or, with WILL_FAIL, when the run fails).
function(orchard_sim_tool name regex)
  cmake_parse_arguments(ARG "WILL_FAIL" "" "" ${ARGN})
  add_test(NAME tool.sim_${name} COMMAND orchard-sim ${ARG_UNPARSED_ARGUMENTS})
  set_tests_properties(tool.sim_${name} PROPERTIES LABELS tool FIXTURES_REQUIRED sim_tree)
  if(ARG_WILL_FAIL)
    set_tests_properties(tool.sim_${name} PROPERTIES WILL_FAIL TRUE)
  else()
    set_tests_properties(tool.sim_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${regex}")
  endif()
endfunction()

orchard_sim_tool(play_help "usage: orchard-sim play" play --help)
orchard_sim_tool(replay_help "usage: orchard-sim replay LOG" replay --help)
orchard_sim_tool(batch_help "usage: orchard-sim batch" batch --help)
orchard_sim_tool(greedy_wins "outcome  won" play --assets ${sim_tree} --stage 1 --bot greedy)
orchard_sim_tool(greedy_loses_the_impossible_stage "outcome  lost"
                 play --assets ${sim_tree} --stage 2 --bot greedy)
orchard_sim_tool(play_records
                 "recorded [0-9]+ touches"
                 play --assets ${sim_tree} --stage 1 --seed 5 --bot random
                 --record ${CMAKE_CURRENT_BINARY_DIR}/sim-random-5.log)
orchard_sim_tool(replay_matches "replay matches the recording"
                 replay ${CMAKE_CURRENT_BINARY_DIR}/sim-random-5.log)
set_tests_properties(tool.sim_play_records PROPERTIES FIXTURES_SETUP sim_log)
set_tests_properties(tool.sim_replay_matches PROPERTIES FIXTURES_REQUIRED "sim_tree;sim_log")
orchard_sim_tool(renders "rendered frame 80 to"
                 play --assets ${sim_tree} --stage 1 --bot greedy --render
                 ${CMAKE_CURRENT_BINARY_DIR}/sim-frame-80.png --at 80)
orchard_sim_tool(rejects_an_unknown_bot "" WILL_FAIL play --assets ${sim_tree} --bot clever)
orchard_sim_tool(play_json "\"outcome\":\"won\",\"stars\":[0-3],"
                 play --assets ${sim_tree} --stage 1 --bot greedy --json --dump-at 100)
orchard_sim_tool(batch_summary "games 8, won [0-9]+, unfinished 0"
                 batch --assets ${sim_tree} --stage 1 --bot greedy --games 8 --jobs 2)

# The command-line refusal tests run the real program.
function(orchard_sim_binary_for_tests)
  if(TARGET test_sim_tool)
    target_compile_definitions(test_sim_tool PRIVATE ORCHARD_SIM_BINARY="$<TARGET_FILE:orchard-sim>")
    add_dependencies(test_sim_tool orchard-sim)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL orchard_sim_binary_for_tests)

# A batch's failed games make its exit status non-zero; a recording to a full disk fails.
orchard_sim_tool(batch_with_a_refused_stage_fails "" WILL_FAIL
                 batch --assets ${sim_tree} --stage-file /dev/null --bot greedy --games 2 --jobs 1
                 --quiet)

# The whole application on the application fixture tree: a new player taps through the
# cover, the first city, stage 100, its tutorial (four touches) and play; the greedy bot wins
# the stage; the win panel's map button leads back to the map. A second run on the same
# records folder finds stage 101 unlocked with the stars and gold of the win.
set(app_tree ${CMAKE_CURRENT_BINARY_DIR}/app-tree)
set(app_data ${CMAKE_CURRENT_BINARY_DIR}/app-data)
add_test(NAME tool.sim_app_tree COMMAND orchard-sim-fixtures --app ${app_tree})
set_tests_properties(tool.sim_app_tree PROPERTIES LABELS tool FIXTURES_SETUP app_tree)
function(orchard_sim_app name regex)
  add_test(NAME tool.sim_app_${name} COMMAND orchard-sim app ${ARGN})
  set_tests_properties(tool.sim_app_${name} PROPERTIES LABELS tool FIXTURES_REQUIRED app_tree
                       PASS_REGULAR_EXPRESSION "${regex}")
endfunction()
orchard_sim_app(help "usage: orchard-sim app" --help)
orchard_sim_app(road_to_a_win
                "layers   WorldMap\\(0\\)\ngold     3100\nlives    5\n.*stage    100 lock no first no stars [1-3]"
                --assets ${app_tree} --fresh --data-dir ${app_data}
                --tap 320,145 --tap 170,200 --tap 120,640 --tap 320,225
                --tap 320,480 --tap 320,480 --tap 320,480 --tap 320,480
                --bot greedy --tap 191,262)
set_tests_properties(tool.sim_app_road_to_a_win PROPERTIES FIXTURES_SETUP app_road)
orchard_sim_app(road_continues
                "\"class\":\"StageSelect\".*\"gold\":3100,.*\"id\":100,\"score\":[1-9][0-9]*,\"star\":[1-3],\"lock\":\"no\",\"first\":\"no\"},{\"id\":101,\"score\":0,\"star\":0,\"lock\":\"no\",\"first\":\"yes\"}"
                --assets ${app_tree} --data-dir ${app_data} --tap 320,145 --tap 170,200 --json)
set_tests_properties(tool.sim_app_road_continues PROPERTIES FIXTURES_REQUIRED "app_tree;app_road")
# The gold shop from the world map, the second pack, with a store that approves or declines.
orchard_sim_app(store_approves_a_gold_pack "layers   WorldMap\\(0\\)\ngold     123000\n"
                --assets ${app_tree} --fresh --store approve
                --tap 320,145 --tap 585,55 --tap 500,375)
orchard_sim_app(store_declines_a_gold_pack "layers   WorldMap\\(0\\)\ngold     3000\n"
                --assets ${app_tree} --fresh --store decline
                --tap 320,145 --tap 585,55 --tap 500,375)
orchard_sim_app(rejects_an_unknown_store_answer "--store wants approve, decline or never"
                --assets ${app_tree} --fresh --store maybe)
add_test(NAME tool.sim_app_rejects_a_bad_tap
         COMMAND orchard-sim app --assets ${app_tree} --fresh --tap 700,20)
set_tests_properties(tool.sim_app_rejects_a_bad_tap PROPERTIES LABELS tool WILL_FAIL TRUE
                     FIXTURES_REQUIRED app_tree)
orchard_sim_app(renders_the_cover "rendered frame 20 to"
                --assets ${app_tree} --fresh --render ${CMAKE_CURRENT_BINARY_DIR}/app-cover.png
                --at 20)

# The same road on this build's own asset tree (the game's art, world and stage 100 with its
# four-step tutorial).
set(app_real_data ${CMAKE_CURRENT_BINARY_DIR}/app-real-data)
orchard_sim_app(real_road_to_a_win
                "layers   WorldMap\\(0\\)\n.*stage    100 lock no first no stars [1-3]"
                --assets ${CMAKE_BINARY_DIR}/assets --fresh --data-dir ${app_real_data}
                --tap 320,145 --tap 170,200 --tap 120,640 --tap 320,225
                --tap 320,480 --tap 320,480 --tap 320,480 --tap 320,480
                --bot greedy --tap 191,262)
set_tests_properties(tool.sim_app_real_road_to_a_win PROPERTIES FIXTURES_SETUP app_real_road)
orchard_sim_app(real_road_continues
                "layers   WorldMap\\(0\\) StageSelect\\(0\\)\n.*stage    101 lock no first yes"
                --assets ${CMAKE_BINARY_DIR}/assets --data-dir ${app_real_data}
                --tap 320,145 --tap 170,200)
set_tests_properties(tool.sim_app_real_road_continues PROPERTIES FIXTURES_REQUIRED app_real_road)
