"""The same bits: every figure the module gives against the double that
velnor-table's printed digits stand for, column by column, on the
diameters of tools/sweep.sh's session and on sweeps; and velnor's
transcript against the native velnor's velnor.txt, byte for byte."""
import random

import numpy as np
import pytest

import velnor
from conftest import native_session, native_table, sweep_session


def parsed(csv):
    """velnor-table's csv as columns: each number the double its digits
    stand for (float() reads correctly rounded), each note a bool."""
    lines = csv.decode().split("\r\n")
    assert lines[-1] == ""
    names = lines[0].split(",")
    rows = [line.split(",") for line in lines[1:-1]]
    columns = {}
    for k, name in enumerate(names):
        cells = [row[k] for row in rows]
        if name.startswith("note_"):
            assert set(cells) <= {"0", "1"}, name
            columns[name] = np.array([cell == "1" for cell in cells], dtype=bool)
        else:
            columns[name] = np.array([float(cell) for cell in cells], dtype=np.float64)
    return columns


def assert_same_bits(got, want):
    """The same columns in the same order, each the same bits."""
    assert list(got) == list(want)
    for name, expected in want.items():
        array = got[name]
        assert array.dtype == expected.dtype and array.shape == expected.shape, name
        if array.dtype == np.float64:
            differ = np.flatnonzero(array.view(np.uint64) != expected.view(np.uint64))
        else:
            differ = np.flatnonzero(array != expected)
        assert differ.size == 0, f"{name}[{differ[:1]}]: {array[differ[:1]]} against {expected[differ[:1]]}"


def session_diameters():
    """The diameters of tools/sweep.sh's session: the first word of each of
    its 3000 sweep lines, and the odd words of its last lines that velnor
    takes as diameters."""
    lines = sweep_session().decode().splitlines()
    words = [line.split()[0] for line in lines[:3000]]
    return words + ["7e3", "1500m", ".5", "40000", "7000", "380000", "100000", "1500", "300", "500", "28000"]


def test_the_session_diameters_read_as_words_and_as_numbers():
    words = session_diameters()
    want = parsed(native_table([], "\n".join(words).encode()).stdout)
    assert want["diameter_m"].size == len(words)
    assert_same_bits(velnor.table(words), want)
    # Each number is read as the word of its shortest digits, which is the
    # same double; "1500m" is the number 1500.
    numbers = [float(w.rstrip("m")) for w in words]
    assert_same_bits(velnor.table(numbers), want)
    assert_same_bits(velnor.table(np.array(numbers)), want)
    # evaluate() gives each row as a dict: floats, and bools for the notes.
    for i, word in enumerate(words):
        row = velnor.evaluate(word)
        assert list(row) == list(want)
        for name, value in row.items():
            expected = want[name][i].item()
            assert type(value) is type(expected), name
            assert value == expected and repr(value) == repr(expected), (word, name)


# (from, to, steps): upwards, downwards, between decades, tiny and huge
# bodies, one step and two.
SWEEPS = [
    ("10", "1e6", 301),
    ("2.5", "0.04", 6),
    ("0.3", "3.1", 9),
    ("7000", "380000", 11),
    ("1e-100", "0.3", 150),
    ("1e5", "9e51", 150),
    ("7000", "9000", 1),
    ("0.3", "3.1", 2),
]


@pytest.mark.parametrize("start,stop,steps", SWEEPS)
def test_sweeps_give_velnor_tables_points_and_figures(start, stop, steps):
    want = parsed(native_table([f"--from={start}", f"--to={stop}", f"--steps={steps}"]).stdout)
    assert_same_bits(velnor.sweep(float(start), float(stop), steps), want)
    assert_same_bits(velnor.sweep(start, stop, steps), want)


def test_a_sweep_end_past_finite_figures_is_refused_as_velnor_table_refuses_it():
    native = native_table(["--read=velnor", "--from=1e40", "--to=1e60", "--steps=3"])
    assert native.returncode == 2 and native.stdout == b""
    prefix = "velnor-table: --to: "
    said = native.stderr.decode().splitlines()[0]
    assert said.startswith(prefix)
    with pytest.raises(ValueError) as refusal:
        velnor.sweep(1e40, "1e60", 3)
    assert str(refusal.value) == "stop: " + said[len(prefix):]


def garbage(size, seed, alphabet=None):
    """size bytes from a fixed generator; from alphabet when given."""
    data = random.Random(seed).randbytes(size)
    return data if alphabet is None else bytes(alphabet[b % len(alphabet)] for b in data)


# The inputs of the page's comparison with the native velnor.
SESSIONS = [
    b"",
    b"1" * 49 + b" 0",
    b"1" * 50 + b" 7000 0",
    b"7" * 100000 + b" 7000 0",
    b"7000 x 2 y 3 z 1 1e3 0",
    b"7000 1.5 0",
    b"7000 65537 7000 99999999999999999999 0",
    b"7000 2 3",
    b"1e-300 4.9e-324 1e-107 1e308 1.7976931348623157e308 1e309 0",
    b"7000\r\n2\r\n\x01\x7f 3\r\n0\r\n",
    b"\xff\xfe 7000 0",
    garbage(1 << 20, 1),
    garbage(1 << 20, 2, b"0123456789.eE+-  \n\t123x"),
]


@pytest.mark.parametrize("stdin", [sweep_session()] + SESSIONS, ids=lambda s: repr(s[:16]))
def test_the_transcript_is_velnor_txt_byte_for_byte(stdin, tmp_path):
    want, status = native_session(stdin, tmp_path)
    transcript, got = velnor.session(stdin)
    assert got == status == 0
    assert transcript.encode("utf-8", "surrogateescape") == want
    # A str is its UTF-8 bytes.
    if stdin.isascii():
        assert velnor.session(stdin.decode()) == (transcript, got)
