# The game's own code: one library per layer, each linked only to the layers below it, so code
# that reaches up a layer fails to link as well as the include test (tests/include_rules):
#   gameplay folders (side by side) -> rules -> state -> platform.
# Behaviours are registered by each folder's register function (see app/register_game), and
# zantelo_game is all of them, what the program and the tests link.
function(zantelo_layer folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(zantelo_${folder} STATIC ${sources})
  target_link_libraries(zantelo_${folder} PUBLIC ${ARGN})
endfunction()

zantelo_layer(state zantelo_platform)
zantelo_layer(rules zantelo_state)
set(ZANTELO_GAMEPLAY_FOLDERS level hero enemies crates machinery menus)
foreach(folder ${ZANTELO_GAMEPLAY_FOLDERS})
  zantelo_layer(${folder} zantelo_rules)
endforeach()

add_library(zantelo_game STATIC ${CMAKE_SOURCE_DIR}/app/register_game.cpp)
list(TRANSFORM ZANTELO_GAMEPLAY_FOLDERS PREPEND zantelo_ OUTPUT_VARIABLE gameplay_libraries)
target_link_libraries(zantelo_game PUBLIC ${gameplay_libraries})

# Each layer linked whole with only the layers below it (on the desktop: the web page's linker
# has no whole-archive link, and the desktop build already proves the layering).
if(NOT EMSCRIPTEN)
  # A call that reaches up a layer (or sideways into another gameplay folder) is left undefined
  # and fails the build here, whatever order the program's own link line would have resolved it in.
  function(zantelo_layer_link_check layer)
    add_executable(zantelo_link_check_${layer} ${CMAKE_SOURCE_DIR}/cmake/layer_link_check.cpp)
    target_link_libraries(zantelo_link_check_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zantelo_${layer}>" ${ARGN})
  endfunction()
  zantelo_layer_link_check(state zantelo_platform)
  zantelo_layer_link_check(rules zantelo_state)
  foreach(folder ${ZANTELO_GAMEPLAY_FOLDERS})
    get_target_property(below zantelo_${folder} INTERFACE_LINK_LIBRARIES)
    zantelo_layer_link_check(${folder} ${below})
  endforeach()
endif()
