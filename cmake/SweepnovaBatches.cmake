# Where generated build files go, kept stable as sources come and go, so that
# the compiler cache keeps serving what did not change. Plain functions, usable
# from a script (the build's own test runs them with cmake -P).

# Batches end where a source's own path says so, not after a fixed count: a
# source ends its batch when the hash of its path, modulo `batch_size`, is 0 (so
# batches hold `batch_size` sources on average), or when the batch reaches
# twice that; a `batch_size` of 0 puts all in one batch. Adding or removing a file then changes its own batch, and at most
# the next one, instead of shifting every later batch by one file.
function(sweepnova_batch_ends_after relative_path count batch_size out_var)
  if(batch_size EQUAL 0)
    set(${out_var} FALSE PARENT_SCOPE)
    return()
  endif()
  string(MD5 hash "${relative_path}")
  string(SUBSTRING "${hash}" 0 6 head)
  math(EXPR pick "0x${head} % ${batch_size}")
  math(EXPR limit "2 * ${batch_size}")
  if(pick EQUAL 0 OR count GREATER_EQUAL limit)
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Cuts `paths` (in order) into batches: sets <prefix>_COUNT and, for each
# batch i from 0, <prefix>_NAME_<i> (its file name) and <prefix>_SOURCES_<i>.
function(sweepnova_cut_batches prefix batch_size)
  set(index 0)
  set(members "")
  set(count 0)
  foreach(path IN LISTS ARGN)
    list(APPEND members "${path}")
    math(EXPR count "${count} + 1")
    sweepnova_batch_ends_after("${path}" ${count} ${batch_size} ends)
    if(ends)
      list(GET members 0 first)
      sweepnova_batch_name("${first}" name)
      set(${prefix}_NAME_${index} ${name} PARENT_SCOPE)
      set(${prefix}_SOURCES_${index} "${members}" PARENT_SCOPE)
      math(EXPR index "${index} + 1")
      set(members "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    list(GET members 0 first)
    sweepnova_batch_name("${first}" name)
    set(${prefix}_NAME_${index} ${name} PARENT_SCOPE)
    set(${prefix}_SOURCES_${index} "${members}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endif()
  set(${prefix}_COUNT ${index} PARENT_SCOPE)
endfunction()

# What a source's batch is cut by: its path below `source_root`, or, for a
# generated one, "generated/" and its path below `binary_root`; so the build
# folder's place does not change the batches.
function(sweepnova_batch_key source source_root binary_root out_var)
  cmake_path(IS_PREFIX binary_root "${source}" NORMALIZE generated)
  if(generated)
    file(RELATIVE_PATH relative "${binary_root}" "${source}")
    set(relative "generated/${relative}")
  else()
    file(RELATIVE_PATH relative "${source_root}" "${source}")
  endif()
  set(${out_var} "${relative}" PARENT_SCOPE)
endfunction()

# A batch file is named by its first source, so that a batch that did not change
# keeps its name (and the cache its entry) whatever changed before it.
function(sweepnova_batch_name first_relative_path out_var)
  string(MD5 hash "${first_relative_path}")
  string(SUBSTRING "${hash}" 0 12 head)
  set(${out_var} "batch_${head}.cpp" PARENT_SCOPE)
endfunction()

# The object of a build-machine tool's source, under `object_dir`: named by the
# source's whole path below the checkout (or the build folder), since two
# folders may hold files of one name.
function(sweepnova_host_object source source_root binary_root object_dir out_var)
  sweepnova_batch_key("${source}" "${source_root}" "${binary_root}" relative)
  string(REPLACE "../" "up/" relative "${relative}")
  set(${out_var} "${object_dir}/${relative}.o" PARENT_SCOPE)
endfunction()
