# Fails when a source file of the component includes against the layers'
# order. The layers, lowest first:
#   platform, frame, engine, layout, formats, control, spelling, api
# A file may include headers of its own layer and of the layers below it,
# always spelled from the project root ("editor/<layer>/..."); only the qt/
# folders and the public library (api/) may include Qt.
set(layers platform frame engine layout formats control spelling api)
set(offenders "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB_RECURSE files "${SOURCE_DIR}/editor/${layer}/*.h" "${SOURCE_DIR}/editor/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" target "${line}")
      if(line MATCHES "\"" AND NOT target MATCHES "^(editor|kest)/")
        list(APPEND offenders "${shown}: ${target} (spell component includes from the project root)")
      elseif(target MATCHES "^editor/([^/]+)/")
        list(FIND layers ${CMAKE_MATCH_1} included)
        if(included GREATER rank)
          list(APPEND offenders "${shown}: ${target} (${layer} sits below ${CMAKE_MATCH_1})")
        endif()
      elseif(target MATCHES "^Q" AND NOT file MATCHES "/qt/" AND NOT layer STREQUAL "api")
        list(APPEND offenders "${shown}: ${target} (Qt outside the qt/ folders)")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Includes against the layers' order:\n  ${text}")
endif()
message(STATUS "Every include follows the layers' order")
