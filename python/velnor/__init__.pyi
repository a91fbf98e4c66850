# The types of velnor's functions, for type checkers and editors: what
# each call takes and gives, as the module itself reads its arguments.
# The tests hold the two the same both ways (mypy.stubtest), and check
# typed examples of calls that work and of calls that fail with
# mypy --strict.
from collections.abc import Iterator, Sequence
from decimal import Decimal
from fractions import Fraction
from typing import Any, Literal, NamedTuple, Optional, Protocol, SupportsIndex, Union, overload

import numpy as np
import numpy.typing as npt
import pandas  # type: ignore[import]

__version__: str
__all__ = ["columns", "evaluate", "table", "frame", "sweep", "session", "run_table", "samples"]

# A diameter in metres: a number, or a word velnor reads one from.
_Scalar = Union[float, int, np.floating[Any], np.integer[Any], Decimal, Fraction, str, bytes, bytearray, memoryview]
# An item of a table's diameters: a diameter, or a missing value (which
# errors="nan" takes).
_Item = Optional[_Scalar]

# Anything that gives a numpy array: an array, a pandas Series.
class _ArrayGiving(Protocol):
    def __array__(self) -> npt.NDArray[Any]: ...

# Diameters in order: a sequence, an iterator (a generator), an array.
_Diameters = Union[Sequence[_Item], Iterator[_Item], _ArrayGiving]
_Columns = Union[Sequence[str], Iterator[str], None]
_Errors = Literal["raise", "nan"]
_Threads = Optional[SupportsIndex]
_Bytes = Union[str, bytes, bytearray, memoryview]

# A table: column name to one array per column, float64 or bool.
_Table = dict[str, npt.NDArray[Union[np.float64, np.bool_]]]

class Column(NamedTuple):
    name: str
    unit: str
    meaning: str
    library_unit: str

def columns() -> list[Column]: ...
# A numpy number gives an array too, but is a scalar here, as to the
# module: the first that fits is the one that holds.  (The argument is
# positional only, as its two underscores say: mypy's stubtest reads the
# overloads' "/" otherwise.)
@overload
def evaluate(__diameter: _Scalar, *, strict: bool = True) -> dict[str, Union[float, bool]]: ...  # type: ignore[misc]
@overload
def evaluate(__diameter: _ArrayGiving, *, strict: bool = True) -> _Table: ...
def table(
    diameters: _Diameters,
    columns: _Columns = None,
    *,
    strict: bool = True,
    errors: _Errors = "raise",
    threads: _Threads = None,
) -> _Table: ...
def frame(
    diameters: _Diameters,
    columns: _Columns = None,
    *,
    strict: bool = True,
    errors: _Errors = "raise",
    threads: _Threads = None,
) -> pandas.DataFrame: ...
def sweep(
    start: _Scalar,
    stop: _Scalar,
    steps: SupportsIndex,
    columns: _Columns = None,
    *,
    threads: _Threads = None,
) -> _Table: ...
def session(input: _Bytes, /) -> tuple[str, int]: ...
def run_table(args: Sequence[_Bytes], input: Optional[_Bytes] = "") -> tuple[str, str, int]: ...
def samples() -> list[tuple[str, str]]: ...
