# Fails on a file of ROOT/src that reads a header against the subsystems'
# order: a folder may read its own headers and those of the layers below
# it, never one of its own layer or above it.
#   cmake -DROOT=<tree> -DCXX=<compiler> [-DINCLUDES=<dir>|<dir>...]
#         [-DCOMPILE_COMMANDS=<compile_commands.json>]
#         [-DBUILD=<build dir> -DNINJA=<ninja>] [-DJOBS=<n>] -P CheckIncludeOrder.cmake
#
# It reads the headers the compiler resolved, not the include lines, so the
# form of an include (<x/...>, "x/...", "../x/...") makes no difference, and
# it follows them through other headers. A translation unit's headers come
# from the build's dependency records when the build's object is newer than
# every file it read: Ninja's (`ninja -t deps`), else the dependency file
# the compiler wrote beside the object (<object>.d, which a Makefile build
# keeps). Every other file (a source built since, a header no source of its
# own folder reads, a build without records) is preprocessed here with -MM,
# JOBS at a time (default: the number of cores), sources first, under the
# build's own command line for it from COMPILE_COMMANDS (its definitions,
# include paths and forced includes, so that a QT_*_LIB definition is read
# as the build reads it); a file the build does not compile takes the
# command of a source of its own folder (its library's). Without one,
# ROOT/src and INCLUDES are the include path. A header that a source of its
# own folder reads needs no run of its own: whatever it reads, that source
# read too.
#
# The build is made in one configuration, with or without NDEBUG; the other
# one must keep the order too. So each file whose text names NDEBUG,
# QT_NO_DEBUG or QT_DEBUG, and each file that read one of those, is read
# once more the other way: with NDEBUG and QT_NO_DEBUG defined (as a release
# build defines them) when the build leaves them out, else with both left
# out. An include on either side of an #ifdef NDEBUG is then seen, whatever
# the configuration of the build at hand.

# The layers, lowest first; the folders of one layer are siblings, which do
# not read each other. It is the order written in docs/DEVELOPING.md.
set(order platform shell link "alarms|parameters|traces" run scheduler)
# The program's assembly and main() sit above every layer.
set(top app)

if(NOT ROOT OR NOT CXX)
  message(FATAL_ERROR "ROOT and CXX must be given")
endif()
cmake_path(SET src NORMALIZE "${ROOT}/src")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
if(NOT JOBS GREATER 0)
  set(JOBS 1)
endif()
string(RANDOM LENGTH 8 run_id)
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/include-order-${run_id}")
file(MAKE_DIRECTORY "${scratch}")

# rank_<folder>: the folder's layer.
set(rank 0)
foreach(layer IN LISTS order)
  string(REPLACE "|" ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
set(rank_${top} ${rank})

# The folder of a path under ROOT/src, or "" for a path outside it.
function(folder_of path out)
  string(FIND "${path}" "${src}/" at)
  if(NOT at EQUAL 0)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "${src}/" n)
  string(SUBSTRING "${path}" ${n} -1 rel)
  string(REGEX REPLACE "/.*$" "" folder "${rel}")
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(wrong)
# Checks that file `file` (a path under ROOT/src) may read each of `deps`.
function(check file deps)
  folder_of("${file}" from)
  file(RELATIVE_PATH file_text "${ROOT}" "${file}")
  if(NOT DEFINED rank_${from})
    list(APPEND wrong "${file_text}: its folder is not in the order")
    set(wrong "${wrong}" PARENT_SCOPE)
    return()
  endif()
  foreach(dep IN LISTS deps)
    folder_of("${dep}" to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    if(NOT DEFINED rank_${to} OR NOT rank_${to} LESS rank_${from})
      file(RELATIVE_PATH dep_text "${src}" "${dep}")
      list(APPEND wrong "${file_text}: ${dep_text}")
    endif()
  endforeach()
  set(wrong "${wrong}" PARENT_SCOPE)
endfunction()

# The files of "<target>: <file> <file> \\\n <file> ..." (a make rule, as
# the compiler writes it with -M), as absolute paths from `dir`.
function(parse_rule text dir out)
  string(REGEX REPLACE "^[^:]*:" "" text "${text}")
  string(REGEX REPLACE "\\\\\n" " " text "${text}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t\n]+" ";" deps "${text}")
  set(normal)
  foreach(dep IN LISTS deps)
    cmake_path(ABSOLUTE_PATH dep BASE_DIRECTORY "${dir}" NORMALIZE)
    list(APPEND normal "${dep}")
  endforeach()
  set(${out} "${normal}" PARENT_SCOPE)
endfunction()

# Every file to check: the sources and headers of each folder of ROOT/src.
file(GLOB files LIST_DIRECTORIES false "${src}/*/*.h" "${src}/*/*.cpp")
list(SORT files)
set(pending ${files})
# The files read in the build's configuration, each with what it read
# (deps_of_<file>), for the second reading.
set(read)

# The files whose reading may change with NDEBUG.
set(switches)
foreach(file IN LISTS files)
  file(STRINGS "${file}" named REGEX "NDEBUG|QT_(NO_)?DEBUG" LIMIT_COUNT 1)
  if(named)
    list(APPEND switches "${file}")
  endif()
endforeach()

# Takes `unit`, a source read with `deps` in the build's configuration:
# checks it, and takes the headers of its own folder that it read off the
# pending files.
macro(take_unit unit deps)
  set(tu_deps "${deps}")
  check("${unit}" "${tu_deps}")
  set(deps_of_${unit} "${tu_deps}")
  list(APPEND read "${unit}")
  folder_of("${unit}" unit_folder)
  foreach(dep IN LISTS tu_deps)
    folder_of("${dep}" dep_folder)
    if(dep_folder STREQUAL unit_folder)
      list(REMOVE_ITEM pending "${dep}")
    endif()
  endforeach()
  list(REMOVE_ITEM pending "${unit}")
endmacro()

# Whether `object` is newer than every one of `deps` (its record is up to
# date).
function(fresh object deps out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT EXISTS "${object}")
    return()
  endif()
  foreach(dep IN LISTS deps)
    if(NOT EXISTS "${dep}" OR "${dep}" IS_NEWER_THAN "${object}")
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# --- Ninja's records. Each TU: "<object>: #deps ..." then its files.
set(built)
if(BUILD AND NINJA)
  execute_process(COMMAND ${NINJA} -C ${BUILD} -t deps
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    set(out "")
  endif()
  # One element per object ("<object>: #deps ...\n    <its unit>", the
  # compiler names the unit first) and one per file under src.
  string(REPLACE ";" "" out "${out}")
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" src_re "${src}")
  string(REGEX MATCHALL "[^\n]*#deps[^\n]*\n[^\n]*|[^\n]*${src_re}/[^\n]*" lines "${out}")
  set(object "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ \n][^\n]*): #deps[^\n]*\n(.*)$")
      set(object "${BUILD}/${CMAKE_MATCH_1}")
      set(line "${CMAKE_MATCH_2}")
      set(deps_at_${object})
      set(unit "")
    elseif(object STREQUAL "")
      continue()
    endif()
    string(STRIP "${line}" dep)
    if(dep STREQUAL "")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH dep BASE_DIRECTORY "${BUILD}" NORMALIZE)
    if(unit STREQUAL "")
      set(unit "${dep}")
      set(unit_at_${object} "${unit}")
      list(APPEND built "${object}")
    endif()
    list(APPEND deps_at_${object} "${dep}")
  endforeach()
endif()
foreach(object IN LISTS built)
  set(unit "${unit_at_${object}}")
  list(FIND pending "${unit}" at)
  if(at EQUAL -1)
    continue()   # not a source of ROOT/src, or read already
  endif()
  fresh("${object}" "${deps_at_${object}}" ok)
  if(ok)
    take_unit("${unit}" "${deps_at_${object}}")
  endif()
endforeach()

# --- The build's command lines: command_of_<file> and dir_of_<file> for
# every source of ROOT/src it compiles, command_of_<folder> and
# dir_of_<folder> (the first such source's) for each folder, and the object
# it builds (object_of_<file>).
if(COMPILE_COMMANDS)
  file(READ "${COMPILE_COMMANDS}" json)
  string(JSON entries LENGTH "${json}")
  if(entries GREATER 0)
    math(EXPR last "${entries} - 1")
    foreach(i RANGE ${last})
      string(JSON unit GET "${json}" ${i} file)
      string(JSON dir GET "${json}" ${i} directory)
      cmake_path(ABSOLUTE_PATH unit BASE_DIRECTORY "${dir}" NORMALIZE)
      folder_of("${unit}" folder)
      if(folder STREQUAL "")
        continue()
      endif()
      string(JSON command GET "${json}" ${i} command)
      separate_arguments(command UNIX_COMMAND "${command}")
      # The compiler and its flags, without the unit, its output and the
      # dependency files the build writes.
      set(kept)
      set(skip "")
      foreach(arg IN LISTS command)
        if(skip STREQUAL "-o")
          cmake_path(ABSOLUTE_PATH arg BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE object_of_${unit})
          set(skip "")
        elseif(skip)
          set(skip "")
        elseif(arg MATCHES "^-(o|MF|MT|MQ)$")
          set(skip "${arg}")
        elseif(arg MATCHES "^-(c|MD|MMD)$" OR arg STREQUAL unit)
        else()
          cmake_path(ABSOLUTE_PATH arg BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE arg_path)
          if(NOT arg_path STREQUAL unit)
            list(APPEND kept "${arg}")
          endif()
        endif()
      endforeach()
      set(command_of_${unit} "${kept}")
      set(dir_of_${unit} "${dir}")
      if(NOT DEFINED command_of_${folder})
        set(command_of_${folder} "${kept}")
        set(dir_of_${folder} "${dir}")
      endif()
    endforeach()
  endif()
endif()

# --- The compiler's dependency files beside the objects (a Makefile build).
foreach(unit IN LISTS files)
  list(FIND pending "${unit}" at)
  if(at EQUAL -1 OR NOT DEFINED object_of_${unit} OR NOT EXISTS "${object_of_${unit}}.d")
    continue()
  endif()
  file(READ "${object_of_${unit}}.d" rule)
  parse_rule("${rule}" "${dir_of_${unit}}" deps)
  list(GET deps 0 first)
  if(first STREQUAL unit)
    fresh("${object_of_${unit}}" "${deps}" ok)
    if(ok)
      take_unit("${unit}" "${deps}")
    endif()
  endif()
endforeach()

# --- The compiler, for every file left.
set(plain ${CXX} -std=c++20 -I${src})
foreach(dir IN LISTS INCLUDES)
  list(APPEND plain -I${dir})
endforeach()

# The command and folder that read `file` (`command_<file>`, `dir_<file>`).
macro(command_for file)
  folder_of("${file}" cf_folder)
  if(DEFINED command_of_${file})
    set(command_${file} "${command_of_${file}}")
    set(dir_${file} "${dir_of_${file}}")
  elseif(DEFINED command_of_${cf_folder})
    set(command_${file} "${command_of_${cf_folder}}")
    set(dir_${file} "${dir_of_${cf_folder}}")
  else()
    set(command_${file} ${plain})
    set(dir_${file} "${src}")
  endif()
endmacro()

# Preprocesses each of `list` (a header as the first thing of an empty unit,
# after what the command forces in, as a source reads it) with the flags
# `extra` after its command's, JOBS at a time: concurrently, as the stages
# of one pipeline, whose output is the dependency files. Sets
# pp_deps_<file> to what each one read; a file that cannot be preprocessed
# goes into `wrong`.
macro(preprocess list extra)
  set(pp_queue ${${list}})
  set(pp_n 0)
  while(pp_queue)
    # One batch: up to JOBS files of one working folder.
    set(pp_batch)
    set(pp_args)
    set(pp_dir "")
    set(pp_rest)
    foreach(pp_file IN LISTS pp_queue)
      command_for("${pp_file}")
      list(LENGTH pp_batch pp_size)
      if(pp_size LESS JOBS AND (pp_dir STREQUAL "" OR pp_dir STREQUAL dir_${pp_file}))
        set(pp_dir "${dir_${pp_file}}")
        math(EXPR pp_n "${pp_n} + 1")
        set(pp_dfile_${pp_file} "${scratch}/${pp_n}.d")
        if(pp_file MATCHES "\\.h$")
          list(APPEND pp_args COMMAND ${command_${pp_file}} ${extra} -MM -MF ${pp_dfile_${pp_file}}
               -x c++ -include ${pp_file} /dev/null)
        else()
          list(APPEND pp_args COMMAND ${command_${pp_file}} ${extra} -MM -MF ${pp_dfile_${pp_file}} ${pp_file})
        endif()
        list(APPEND pp_batch "${pp_file}")
      else()
        list(APPEND pp_rest "${pp_file}")
      endif()
    endforeach()
    set(pp_queue ${pp_rest})
    execute_process(${pp_args} WORKING_DIRECTORY "${pp_dir}" INPUT_FILE /dev/null
                    OUTPUT_QUIET ERROR_QUIET RESULTS_VARIABLE pp_results)
    foreach(pp_file pp_rc IN ZIP_LISTS pp_batch pp_results)
      if(pp_rc EQUAL 0 AND EXISTS "${pp_dfile_${pp_file}}")
        file(READ "${pp_dfile_${pp_file}}" pp_rule)
        parse_rule("${pp_rule}" "${pp_dir}" pp_deps_${pp_file})
      else()
        # Again alone, for the compiler's own words.
        if(pp_file MATCHES "\\.h$")
          execute_process(COMMAND ${command_${pp_file}} ${extra} -MM -x c++ -include ${pp_file} /dev/null
                          WORKING_DIRECTORY "${pp_dir}" OUTPUT_QUIET ERROR_VARIABLE pp_err)
        else()
          execute_process(COMMAND ${command_${pp_file}} ${extra} -MM ${pp_file}
                          WORKING_DIRECTORY "${pp_dir}" OUTPUT_QUIET ERROR_VARIABLE pp_err)
        endif()
        file(RELATIVE_PATH pp_text "${ROOT}" "${pp_file}")
        string(STRIP "${pp_err}" pp_err)
        list(APPEND wrong "${pp_text}: cannot be preprocessed: ${pp_err}")
        set(pp_deps_${pp_file} "")
      endif()
    endforeach()
  endwhile()
endmacro()

set(preprocessed 0)
# Sources first: the headers of their own folder that they read need no
# run of their own.
set(sources ${pending})
list(FILTER sources INCLUDE REGEX "\\.cpp$")
preprocess(sources "")
foreach(file IN LISTS sources)
  take_unit("${file}" "${pp_deps_${file}}")
endforeach()
list(LENGTH sources count)
math(EXPR preprocessed "${preprocessed} + ${count}")
set(headers ${pending})
preprocess(headers "")
foreach(file IN LISTS headers)
  check("${file}" "${pp_deps_${file}}")
  set(deps_of_${file} "${pp_deps_${file}}")
  list(APPEND read "${file}")
endforeach()
list(LENGTH headers count)
math(EXPR preprocessed "${preprocessed} + ${count}")

# --- The other configuration: every file that names NDEBUG and every file
# that read one, read once more with NDEBUG the other way.
set(again ${switches})
if(switches)
  foreach(file IN LISTS read)
    foreach(dep IN LISTS deps_of_${file})
      list(FIND switches "${dep}" at)
      if(NOT at EQUAL -1)
        list(APPEND again "${file}")
        break()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES again)
endif()
# Each one's command decides which way is the other: with NDEBUG when the
# build leaves it out, else without it. The flags follow the command's, so
# that they win.
set(to_release)
set(to_debug)
foreach(file IN LISTS again)
  command_for("${file}")
  if(command_${file} MATCHES "(^|;)-DNDEBUG(=[^;]*)?(;|$)")
    list(APPEND to_debug "${file}")
  else()
    list(APPEND to_release "${file}")
  endif()
endforeach()
preprocess(to_release "-DNDEBUG;-DQT_NO_DEBUG")
preprocess(to_debug "-UNDEBUG;-UQT_NO_DEBUG")
foreach(file IN LISTS again)
  check("${file}" "${pp_deps_${file}}")
endforeach()
list(LENGTH again count)
math(EXPR preprocessed "${preprocessed} + ${count}")
file(REMOVE_RECURSE "${scratch}")

list(LENGTH files count)
set(order_text)
foreach(layer IN LISTS order)
  if(layer MATCHES "\\|")
    string(REPLACE "|" ", " layer "{${layer}}")
  endif()
  list(APPEND order_text "${layer}")
endforeach()
list(JOIN order_text " < " order_text)
if(wrong)
  list(REMOVE_DUPLICATES wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "Headers read against the order ${order_text}:\n  ${text}")
endif()
list(LENGTH switches switch_count)
message(STATUS "${count} files read their headers in the order ${order_text} "
               "(${preprocessed} runs of the preprocessor here; ${switch_count} files name NDEBUG)")
