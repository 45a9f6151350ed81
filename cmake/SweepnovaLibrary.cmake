# Fast-build presets compile a target's sources in batches of 32: the standard
# headers and the test framework then cost once per batch instead of once per
# file, and fewer units run at once (measured: batches of eight took 2.5x fewer
# CPU seconds than single files, batches of 32 a further third fewer;
# precompiled headers cost more than they saved, as every unit of a parallel
# build pays for loading one). The 32-bit program's preset compiles each target
# as one batch (batch size 0): its cheapest build, and the one where two sources
# that would clash in some batch (file-local names alike) meet, so CI fails
# before any grouping does. Every build folder cuts the same batches, so a
# user's build groups as CI's did. Without SWEEPNOVA_UNITY_BUILD each
# hand-written source compiles alone, which shows one that misses an include;
# generated units and tests (ALL_SOURCES) are batched in every build.
set(SWEEPNOVA_BATCH_SIZE 32 CACHE STRING "Sources per batch, on average, where the build batches; 0: one batch per target")
include(${CMAKE_CURRENT_LIST_DIR}/SweepnovaBatches.cmake)
function(sweepnova_fast_build target)
  cmake_parse_arguments(ARG "ALL_SOURCES" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set_property(GLOBAL APPEND PROPERTY sweepnova_libraries ${target})
  endif()
  set(all_sources ${SWEEPNOVA_UNITY_BUILD})
  if(ARG_ALL_SOURCES)
    set(all_sources ON)
  endif()
  # Sources are added to some targets after they are made: batch at the end of
  # the folder (the arguments are fixed now, as deferred calls would otherwise
  # read their variables only when they run).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL sweepnova_write_batches [[${target}]] ${all_sources})")
endfunction()

# sweepnova_libraries builds every library of the tree, the ones the program
# does not link yet too.
function(sweepnova_add_libraries_target)
  get_property(libraries GLOBAL PROPERTY sweepnova_libraries)
  add_custom_target(sweepnova_libraries)
  add_dependencies(sweepnova_libraries ${libraries})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sweepnova_add_libraries_target)

# Batches are cut by each source's path below the checkout (generated ones by
# theirs below the build folder), so every build folder, inside the checkout or
# not, groups the sources alike. Each batch file includes its sources by paths
# relative to itself, so a clone in another folder writes the same batch files
# and the compiler cache, which sees paths relative to the checkout, serves them
# (batch files naming absolute paths would miss the cache in every fresh clone).
function(sweepnova_write_batches target all_sources)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/batches/${target})
  set(keys "")
  set(included "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} generated)
      get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
      if(NOT skip AND (all_sources OR generated))
        sweepnova_batch_key(${path} ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR} key)
        list(APPEND keys ${key})
        file(RELATIVE_PATH relative ${batch_dir} ${path})
        list(APPEND included ${relative})
        set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
      endif()
    endif()
  endforeach()
  sweepnova_cut_batches(cut ${SWEEPNOVA_BATCH_SIZE} ${keys})
  set(batches "")
  if(cut_COUNT GREATER 0)
    math(EXPR last "${cut_COUNT} - 1")
    foreach(i RANGE ${last})
      set(content "")
      foreach(key IN LISTS cut_SOURCES_${i})
        list(FIND keys ${key} at)
        list(GET included ${at} relative)
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      set(batch ${batch_dir}/${cut_NAME_${i}})
      # Rewritten only when its text changes, so a reconfigure rebuilds nothing.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
      list(APPEND batches ${batch})
    endforeach()
  endif()
  target_sources(${target} PRIVATE ${batches})
endfunction()

# One static library per subsystem folder: every .cpp in the folder belongs to it,
# so adding a unit needs no edit here. EXCLUDE names subfolders that form a
# library of their own.
function(sweepnova_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${excluded}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  sweepnova_fast_build(${name})
endfunction()

# One test executable per tested folder. Under Wine every process start costs,
# so a folder's cases share one executable and one CTest entry (and FOLDERS adds
# the cases of further folders to it). Natively, where a start costs little,
# SHARDS splits a long suite into that many CTest tests (GoogleTest's sharding),
# so that none runs for minutes on a slow machine and CTest can spread them.
function(sweepnova_test name folder)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;LABELS;FIXTURES;FOLDERS" ${ARGN})
  set(sources)
  foreach(each ${folder} ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${each}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sweepnova_test_support GTest::gtest)
  sweepnova_fast_build(${name} ALL_SOURCES)
  sweepnova_unicode_entry(${name})
  if(ARG_SHARDS AND NOT CMAKE_CROSSCOMPILING)
    math(EXPR last "${ARG_SHARDS} - 1")
    set(tests "")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}_${shard} PROPERTIES
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND tests ${name}_${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 600)
  if(ARG_FIXTURES)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Every Windows test process runs in the run's throwaway prefix.
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED "wine_prefix;${ARG_FIXTURES}"
                         ENVIRONMENT "WINEPREFIX=${SWEEPNOVA_WINEPREFIX}")
    # Tests that share the display or the prefix's state take turns (tests/CMakeLists.txt).
    foreach(shared DISPLAY PREFIX_STATE)
      if(name IN_LIST SWEEPNOVA_${shared}_TESTS)
        string(TOLOWER "wine_${shared}" lock)
        set_property(TEST ${tests} APPEND PROPERTY RESOURCE_LOCK ${lock})
      endif()
    endforeach()
  endif()
endfunction()

# Windows programs start at wmain/wWinMain, so the command line arrives as UTF-16.
function(sweepnova_unicode_entry target)
  if(WIN32)
    target_link_options(${target} PRIVATE -municode)
  endif()
endfunction()
