# cmake -DSRC=<source folder> -DBIN=<scratch build folder> -P ZevOhneTests.cmake
# The program and the simulated station funksim are what ./scripts/run.sh builds: configured
# without the tests and the benchmarks, both targets exist, and nothing of the test framework is
# asked for (a build of just these two never compiles a test).
file(REMOVE_RECURSE ${BIN})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC} -B ${BIN} -G Ninja -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF
                RESULT_VARIABLE ergebnis OUTPUT_QUIET ERROR_VARIABLE fehler)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "configure without the tests failed: ${fehler}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BIN} --target help OUTPUT_VARIABLE ziele RESULT_VARIABLE ergebnis)
file(REMOVE_RECURSE ${BIN})
foreach(ziel zev8173 funksim)
  if(NOT ziele MATCHES "(^|\n)${ziel}:")
    message(FATAL_ERROR "no target ${ziel} without the tests")
  endif()
endforeach()
if(ziele MATCHES "(^|\n)test_")
  message(FATAL_ERROR "test targets configured although the tests are off")
endif()
