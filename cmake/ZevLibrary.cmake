# zev_folder_library(<folder> DEPS <libs...>)
# Builds src/<folder>/*.cpp into the static library zev_<folder>.
function(zev_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(zev_${folder} STATIC ${srcs})
  # Ninja reruns moc only for headers it has seen before: when a file joins or leaves the folder,
  # drop the moc step's stamp so that the next build runs moc over all of them.
  set(listfile ${CMAKE_CURRENT_BINARY_DIR}/zev_${folder}_sources.txt)
  set(before "")
  if(EXISTS ${listfile})
    file(READ ${listfile} before)
  endif()
  if(NOT before STREQUAL "${srcs}")
    file(WRITE ${listfile} "${srcs}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/zev_${folder}_autogen/timestamp)
  endif()
  target_include_directories(zev_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zev_${folder} PUBLIC ${ARG_DEPS})
endfunction()

# zev_test_binary(<name> SOURCES_DIR <dir> DEPS <libs...>)
# One test executable per tests/<folder>, every *.cpp in it and its sub-folders, discovered by CTest.
function(zev_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${folder} ${srcs})
  target_link_libraries(test_${folder} PRIVATE zev_testsupport ${ARG_DEPS})
  set_target_properties(test_${folder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
