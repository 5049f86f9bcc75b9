# cmake -P script: install, check what was installed, build the embedding
# example against the installed package and run it.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${result}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The public headers and nothing else.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*)
list(SORT headers)
if(NOT headers STREQUAL "kest/KestEditorExport.h;kest/RichTextEdit.h")
  message(FATAL_ERROR "installed headers: ${headers}")
endif()
file(GLOB libraries ${prefix}/lib*/libKestEditor.so*)
if(NOT libraries)
  message(FATAL_ERROR "no libKestEditor.so installed")
endif()
file(GLOB_RECURSE configs ${prefix}/*/KestEditorConfigVersion.cmake)
if(NOT configs)
  message(FATAL_ERROR "no package version file installed")
endif()

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/embedding --check)
if(NOT output MATCHES "Kest editor ${VERSION}: ok")
  message(FATAL_ERROR "unexpected output: ${output}")
endif()

# A version the package cannot satisfy is refused.
file(WRITE ${WORK_DIR}/too-new/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\nproject(too-new LANGUAGES CXX)\nfind_package(KestEditor 9.0 REQUIRED)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/too-new -B ${WORK_DIR}/too-new/build
  -DCMAKE_PREFIX_PATH=${prefix} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "find_package(KestEditor 9.0) was satisfied by ${VERSION}")
endif()
message(STATUS "installed, built and ran the embedding example against Kest editor ${VERSION}")
