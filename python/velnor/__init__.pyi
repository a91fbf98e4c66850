# The types of velnor's functions, for type checkers and editors.
from collections.abc import Iterable, Sequence
from typing import Union

import numpy as np
import numpy.typing as npt

__version__: str

# A diameter in metres: a number, or a word velnor reads one from.
Diameter = Union[float, int, np.floating, np.integer, str, bytes]
# A table: column name to one array per column, float64 or bool.
Table = dict[str, Union[npt.NDArray[np.float64], npt.NDArray[np.bool_]]]

def columns() -> list[tuple[str, str, str]]: ...
def evaluate(diameter: Diameter, /) -> dict[str, Union[float, bool]]: ...
def table(
    diameters: Union[Sequence[Diameter], npt.ArrayLike],
    columns: Union[Iterable[str], None] = None,
    *,
    threads: Union[int, None] = None,
) -> Table: ...
def sweep(
    start: Union[float, int, str],
    stop: Union[float, int, str],
    steps: int,
    columns: Union[Iterable[str], None] = None,
    *,
    threads: Union[int, None] = None,
) -> Table: ...
def session(input: Union[str, bytes], /) -> tuple[str, int]: ...
def run_table(args: Sequence[Union[str, bytes]], input: Union[str, bytes] = "") -> tuple[str, str, int]: ...
def samples() -> list[tuple[str, str]]: ...
