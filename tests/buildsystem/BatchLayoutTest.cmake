# The build's generated files stay put as sources come and go: batches cut by
# the sources' own paths, host-tool objects named by their whole path.
# Run as: cmake -P BatchLayoutTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SweepnovaBatches.cmake)

# expect(<message> <condition>...): stops with the message unless the condition holds.
function(expect message)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# name|sources of every batch, so that two layouts can be compared.
function(layout out_var)
  sweepnova_cut_batches(cut 32 ${ARGN})
  set(result "")
  math(EXPR last "${cut_COUNT} - 1")
  foreach(i RANGE ${last})
    string(REPLACE ";" "," members "${cut_SOURCES_${i}}")
    list(APPEND result "${cut_NAME_${i}}|${members}")
  endforeach()
  set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(i RANGE 1 400)
  list(APPEND sources "src/engine/Unit${i}.cpp")
endforeach()
list(SORT sources)
layout(before ${sources})
list(LENGTH before batches)
expect("400 sources gave ${batches} batches" batches GREATER 5 AND batches LESS 30)

# One new file early in the list, then one removed: only batches near it change.
foreach(change add remove)
  set(changed ${sources})
  if(change STREQUAL add)
    list(APPEND changed "src/engine/Unit1000a.cpp")
    list(SORT changed)
  else()
    list(REMOVE_ITEM changed "src/engine/Unit104.cpp")
  endif()
  layout(after ${changed})
  set(differing 0)
  foreach(batch IN LISTS after)
    if(NOT batch IN_LIST before)
      math(EXPR differing "${differing} + 1")
    endif()
  endforeach()
  expect("${change}: ${differing} batches changed, of ${batches}" differing LESS_EQUAL 2)
endforeach()

# Every source lands in exactly one batch, in order.
set(joined "")
foreach(batch IN LISTS before)
  string(REGEX REPLACE "^[^|]*\\|" "" members "${batch}")
  string(REPLACE "," ";" members "${members}")
  list(APPEND joined ${members})
endforeach()
expect("the batches do not hold the sources in order" joined STREQUAL sources)

# A build folder anywhere cuts the same batches: sources are keyed below the
# checkout, generated ones below the build folder.
foreach(binary_root /p/build/native /tmp/elsewhere)
  sweepnova_batch_key(/p/src/engine/a/Unit.cpp /p ${binary_root} key)
  expect("key ${key} with the build in ${binary_root}" key STREQUAL "src/engine/a/Unit.cpp")
  sweepnova_batch_key(${binary_root}/gen/Set.cpp /p ${binary_root} key)
  expect("generated key ${key} with the build in ${binary_root}" key STREQUAL "generated/gen/Set.cpp")
endforeach()

# A batch size of 0 makes one batch of everything.
sweepnova_cut_batches(one 0 ${sources})
expect("batch size 0 gave ${one_COUNT} batches" one_COUNT EQUAL 1)
expect("the one batch does not hold every source" one_SOURCES_0 STREQUAL sources)

sweepnova_host_object(/p/src/data/generator/Text.cpp /p /p/out /p/out/objects a)
sweepnova_host_object(/p/src/foundation/text/Text.cpp /p /p/out /p/out/objects b)
sweepnova_host_object(/p/out/gen/Text.cpp /p /p/out /p/out/objects c)
expect("two Text.cpp share the object ${a}" NOT a STREQUAL b)
expect("object ${a}" a STREQUAL "/p/out/objects/src/data/generator/Text.cpp.o")
expect("object ${c}" c STREQUAL "/p/out/objects/generated/gen/Text.cpp.o")
