# The game's own code: one folder per subsystem, built into one library that the program and the
# tests link. Behaviours are registered by each folder's register function (see app/register_game).
set(ZANTELO_GAME_FOLDERS state rules level hero enemies crates machinery menus)
set(GAME_SOURCES)
foreach(folder ${ZANTELO_GAME_FOLDERS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND GAME_SOURCES ${folder_sources})
endforeach()
add_library(zantelo_game STATIC ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/app/register_game.cpp)
target_link_libraries(zantelo_game PUBLIC zantelo_platform)
