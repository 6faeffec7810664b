# Adds the subsystem "beacon" to a copy of the planted tree with only the
# edits docs/DEVELOPING.md names for a new subsystem (its folder, its place
# in ORVANE_SUBSYSTEMS, its part in the assembly), then configures, builds
# and runs the tree's program, which prints the sum the assembly makes.
#   cmake -DROOT=<repository> -DWORK=<scratch folder> -DPLACE=<subsystem>
#         -DCXX=<compiler> -DGENERATOR=<generator> [-DMAKE_PROGRAM=<tool>]
#         -P PlantSubsystem.cmake
# PLACE is the subsystem the new one goes above; "none" leaves it out of
# ORVANE_SUBSYSTEMS, as a forgotten edit would.

foreach(var ROOT WORK PLACE CXX GENERATOR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} must be given")
  endif()
endforeach()

set(planted ${CMAKE_CURRENT_LIST_DIR}/planted)
file(REMOVE_RECURSE ${WORK})
file(COPY ${planted}/ DESTINATION ${WORK})

# The new subsystem's folder: one function on the one below it.
set(below ${PLACE})
if(PLACE STREQUAL "none")
  set(below scheduler)
endif()
string(SUBSTRING ${below} 0 1 initial)
string(TOUPPER ${initial} initial)
string(SUBSTRING ${below} 1 -1 rest)
file(WRITE ${WORK}/src/beacon/Beacon.h "#pragma once\nint beaconValue();\n")
file(WRITE ${WORK}/src/beacon/Beacon.cpp
  "#include \"beacon/Beacon.h\"\n#include \"${below}/${initial}${rest}.h\"\n\n"
  "int beaconValue() { return ${below}Value() + 1; }\n")

# Its place in the list the libraries are made from.
if(NOT PLACE STREQUAL "none")
  file(READ ${WORK}/CMakeLists.txt text)
  string(REGEX MATCH "set\\(ORVANE_SUBSYSTEMS [a-z ]*\\)" line "${text}")
  string(REGEX REPLACE "^set\\(ORVANE_SUBSYSTEMS ([a-z ]*)\\)$" "\\1" subsystems "${line}")
  separate_arguments(subsystems)
  list(FIND subsystems ${PLACE} at)
  math(EXPR at "${at} + 1")
  list(INSERT subsystems ${at} beacon)
  list(JOIN subsystems " " subsystems)
  string(REPLACE "${line}" "set(ORVANE_SUBSYSTEMS ${subsystems})" text "${text}")
  file(WRITE ${WORK}/CMakeLists.txt "${text}")
endif()

# Its part in the assembly.
file(READ ${WORK}/src/app/Assembly.cpp text)
string(REPLACE "#include \"run/Run.h\"" "#include \"beacon/Beacon.h\"\n#include \"run/Run.h\"" text "${text}")
string(REPLACE "schedulerValue();" "schedulerValue() + beaconValue();" text "${text}")
file(WRITE ${WORK}/src/app/Assembly.cpp "${text}")

set(generator_args -G ${GENERATOR})
if(MAKE_PROGRAM)
  list(APPEND generator_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
foreach(step IN ITEMS configure build run)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build ${generator_args}
        -DCMAKE_CXX_COMPILER=${CXX} -DORVANE_ROOT=${ROOT})
  elseif(step STREQUAL "build")
    set(command ${CMAKE_COMMAND} --build ${WORK}/build)
  else()
    set(command ${WORK}/build/planted)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the planted tree's ${step} failed")
  endif()
endforeach()
