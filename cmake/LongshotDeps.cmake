# Every library comes from Debian's packages (scripts/setup-deps installs them).
find_package(Threads REQUIRED)
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(tomlplusplus REQUIRED CONFIG)
find_package(GTest REQUIRED CONFIG)
find_package(benchmark REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET  REQUIRED IMPORTED_TARGET bullet)      # its CMake config is broken
pkg_check_modules(LIBZIP  REQUIRED IMPORTED_TARGET libzip)      # its CMake config needs zipcmp
pkg_check_modules(EPOXY   REQUIRED IMPORTED_TARGET epoxy)       # GL loader that works under EGL
pkg_check_modules(STB     REQUIRED IMPORTED_TARGET stb)         # implementations live in -lstb
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib) # content server and bundle client
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)                   # header-only
if(NOT TARGET longshot_asio)
  add_library(longshot_asio INTERFACE)
  target_include_directories(longshot_asio SYSTEM INTERFACE "${ASIO_INCLUDE_DIR}")
  target_compile_definitions(longshot_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
  target_link_libraries(longshot_asio INTERFACE Threads::Threads)
endif()
