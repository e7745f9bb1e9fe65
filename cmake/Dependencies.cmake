# Every dependency comes from Debian's packages (tools/install-deps); nothing is fetched.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 2.26 CONFIG REQUIRED)

pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(glm CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Bullet's own package config is broken on Debian; CMake's module works.
find_package(Bullet REQUIRED)
add_library(overcity_bullet INTERFACE)
target_include_directories(overcity_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(overcity_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(Bullet::Bullet ALIAS overcity_bullet)

# Recast ships neither a package config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(_lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${_lib}_LIBRARY ${_lib} REQUIRED)
  add_library(RecastNavigation::${_lib} SHARED IMPORTED)
  set_target_properties(RecastNavigation::${_lib} PROPERTIES
    IMPORTED_LOCATION "${${_lib}_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()

find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)

if(OVERCITY_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OVERCITY_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
