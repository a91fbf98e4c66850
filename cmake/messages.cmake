# The lines configure prints when it leaves a part out, kept here once: the
# build prints them, and tools/check.sh reads them from here to check that
# they were printed.  `cmake -D VELNOR_PRINT=NAME -P cmake/messages.cmake`
# prints the one named NAME.
set(VELNOR_TESTS_OFF "velnor: tests are off: GoogleTest not found (apt-get install libgtest-dev)")
set(VELNOR_BENCH_OFF "velnor: velnor_bench is off: Google Benchmark not found (apt-get install libbenchmark-dev)")
set(VELNOR_LIBEDIT_OFF "libedit not found (Debian: libedit-dev): velnor reads without line editing")
set(VELNOR_PAGE_OFF "velnor.html is not built: that needs emscripten (Debian: emscripten), configured with emcmake")
set(VELNOR_LINE_EDITING_OFF "VELNOR_LINE_EDITING is off: velnor reads without line editing")
set(VELNOR_PYTHON_TESTS_OFF
  "velnor: the tests against Python's computations are off: Python 3 not found (apt-get install python3 python3-mpmath)")
set(VELNOR_MATH_TESTS_OFF "velnor: the math tests are off: MPFR not found (apt-get install libmpfr-dev)")

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VELNOR_PRINT)
  if(NOT DEFINED ${VELNOR_PRINT})
    message(FATAL_ERROR "no message named ${VELNOR_PRINT}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${${VELNOR_PRINT}}")
endif()
