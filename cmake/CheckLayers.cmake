# The include check of the layers, run as a script:
#   cmake -DROOT=<folder holding src/> -P cmake/CheckLayers.cmake
#
# Every folder directly under src/ belongs to a layer; a file may include
# only its own layer and the layers below it (runtime < utils, cranix <
# app, easelkit; the files directly in src/ sit on top). Above the runtime
# no source includes an outside library's header: the runtime wraps them.
# The tests of a layer (tests/<folder>) keep to the same direction.
# Each fault is printed as file:line: what is wrong, and the script fails.

set(layer_runtime 0)
set(layer_utils 1)
set(layer_cranix 1)
set(layer_app 2)
set(layer_easelkit 2)
set(top_level 3)
set(outside_libraries "pugixml|SDL|alsa/|cairo|pango|glib|gio/|gdk|gtk|webkit|JavaScriptCore|curl/|box2d/")

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<project folder>")
endif()

function(layer_of folder out)
  if(DEFINED layer_${folder})
    set(${out} ${layer_${folder}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.hpp" "${ROOT}/src/*.cpp"
     "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp")
list(SORT files)
set(faults 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^(src|tests)/([^/]+)/" in_folder "${file}")
  set(tree "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  if(file MATCHES "^tests/fixtures/")
    continue()
  elseif(in_folder)
    layer_of(${folder} rank)
    if(rank STREQUAL "" AND tree STREQUAL "tests")
      continue()  # test support shared by every layer
    elseif(rank STREQUAL "")
      message("${file}:1: src/${folder} is in no layer (cmake/CheckLayers.cmake lists them)")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
  elseif(file MATCHES "^tests/")
    continue()
  else()
    set(tree "src")
    set(folder "")
    set(rank ${top_level})
  endif()

  file(STRINGS "${ROOT}/${file}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
      layer_of(${CMAKE_MATCH_1} target)
      if(NOT target STREQUAL "" AND target GREATER rank)
        string(STRIP "${line}" shown)
        message("${file}:${number}: ${shown}: ${tree}/${folder} may not include the higher layer src/${CMAKE_MATCH_1}")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(tree STREQUAL "src" AND rank GREATER 0 AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(${outside_libraries})")
      string(STRIP "${line}" shown)
      message("${file}:${number}: ${shown}: an outside library above src/runtime (use the runtime's wrapper)")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
