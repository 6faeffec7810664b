# The subsystems' libraries and the program's assembly on top of them, made
# from the list ORVANE_SUBSYSTEMS (lowest first; docs/DEVELOPING.md,
# "Layout"). The program's CMakeLists.txt and the planted trees of the
# subsystem-order tests make them with the same call.
#
#   orvane_add_subsystems(<src folder>)
#
# makes one static library orvane_<sub> of the files of <src>/<sub> for each
# subsystem, each linking the one before it in the list, so that a library
# needs nothing of those after it and an edit to one subsystem relinks only
# the programs that use it; the Qt headers compiled once on the first
# (platform) library serve all of them. The assembly, orvane_app
# (<src>/app/Assembly.cpp), links the last of the list, and with it every
# subsystem, wherever a new one takes its place. A folder of <src> other
# than app that the list leaves out stops the configuration: its files would
# be built into no library.
function(orvane_add_subsystems src)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*)
  set(left_out)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${src}/${entry} AND NOT entry STREQUAL "app" AND NOT entry IN_LIST ORVANE_SUBSYSTEMS)
      list(APPEND left_out "src/${entry}")
    endif()
  endforeach()
  if(left_out)
    list(JOIN left_out ", " left_out)
    message(FATAL_ERROR "${left_out}: not in ORVANE_SUBSYSTEMS; add it at its place in the order "
                        "(docs/DEVELOPING.md, \"Adding a subsystem's work or a window\")")
  endif()

  list(GET ORVANE_SUBSYSTEMS 0 lowest)
  set(below)
  foreach(sub IN LISTS ORVANE_SUBSYSTEMS)
    file(GLOB sub_sources CONFIGURE_DEPENDS ${src}/${sub}/*.cpp ${src}/${sub}/*.h)
    add_library(orvane_${sub} STATIC ${sub_sources})
    if(below)
      target_link_libraries(orvane_${sub} PUBLIC ${below})
      target_precompile_headers(orvane_${sub} REUSE_FROM orvane_${lowest})
    endif()
    set(below orvane_${sub})
  endforeach()
  target_include_directories(orvane_${lowest} PUBLIC ${src})

  add_library(orvane_app STATIC ${src}/app/Assembly.cpp)
  target_link_libraries(orvane_app PUBLIC ${below})
  target_precompile_headers(orvane_app REUSE_FROM orvane_${lowest})
endfunction()
