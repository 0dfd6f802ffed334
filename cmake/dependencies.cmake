# Every third-party library comes from Debian's packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
if(WENDMOOR_BENCH)
  find_package(benchmark REQUIRED)
endif()
