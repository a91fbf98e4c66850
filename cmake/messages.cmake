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
set(VELNOR_PYTHON_OFF "velnor: the Python module is off: Python's headers, pybind11 or numpy not found for Debian's python3 (apt-get install python3-dev pybind11-dev python3-numpy)")
set(VELNOR_PYTHON_MODULE_OFF "VELNOR_PYTHON is off: the Python module is not built")
set(VELNOR_PYTEST_OFF "velnor: the Python module's tests are off: pytest not found (apt-get install python3-pytest)")
set(VELNOR_PYTHON_SANITIZE_OFF "velnor: the Python module's tests are off: under the sanitizers they run with g++ only")
set(VELNOR_BROWSER_TESTS_OFF "velnor: the page's tests in Chromium are off: pytest or selenium not found for /usr/bin/python3 (apt-get install python3-pytest python3-selenium)")
set(VELNOR_PIP_TEST_OFF "velnor: the test of pip's build is off: venv, setuptools or wheel not found (apt-get install python3-venv python3-setuptools python3-wheel)")
set(VELNOR_NOTEBOOK_OFF "velnor: the notebook is not run: jupyter-nbconvert, ipykernel, pandas or matplotlib not found (apt-get install jupyter-nbconvert python3-ipykernel python3-pandas python3-matplotlib)")

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VELNOR_PRINT)
  if(NOT DEFINED ${VELNOR_PRINT})
    message(FATAL_ERROR "no message named ${VELNOR_PRINT}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${${VELNOR_PRINT}}")
endif()
