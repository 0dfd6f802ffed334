# Every third-party library comes from Debian's packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
if(WENDMOOR_BENCH)
  find_package(benchmark REQUIRED)
  find_package(Boost 1.74 REQUIRED COMPONENTS graph)
endif()

# Lua 5.4 built as C++, so a Lua error unwinds C++ frames.
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET libssl libcrypto)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Audio files: Ogg Vorbis read with libvorbisfile, WAV with libsndfile; tests encode Ogg Vorbis
# fixtures with libvorbisenc.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(PROTOBUF REQUIRED IMPORTED_TARGET protobuf)
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# Physics queries: Bullet's collision world (no dynamics).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
