"""Two tests that hang, for test_package.py's test of the time limits
(conftest.py): one asleep with the lock released, one asleep in C holding
it, each past a time limit of a second.  Not collected by the test run
(its name is no test_*.py); test_package.py runs each by name."""
import ctypes
import time

import pytest


@pytest.mark.timeout(1)
def test_asleep():
    time.sleep(60)


@pytest.mark.timeout(1)
def test_asleep_holding_the_lock():
    # libc's sleep called through PyDLL, which keeps the GIL all the while.
    ctypes.PyDLL(None).sleep(60)
