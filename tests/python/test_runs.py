"""session() and run_table(): the native programs' bytes and statuses,
their inputs as str or bytes, wrong types, and the page's bounds: 64 MiB
of input refused, output stopped at 64 MiB with status 1."""
import os
import warnings

import pytest

import velnor
from conftest import native_session, native_table

MIB64 = 64 << 20

# velnor-table's own tests' argument lists, usage errors among them.
TABLES = [
    ["--columns=diameter_m,mass_kg", "7000", "abc", "-5", "-.5", "1e400", "a\x01\x7f\"\\b", "1" * 60],
    ["--columns=diameter_m", "-0"], ["--columns=diameter_m", "a b"],
    ["--from=1", "--to=1e4", "--steps=5"], ["--from", "1e4", "--to", "1", "--steps", "3"],
    ["--from=1e40", "--to=1e60", "--steps=3", "--columns=diameter_m"],
    ["--format=tsv", "--columns=mass_kg,diameter_m,note_min_depth_over_5km", "7000", "380000"],
    ["--format=jsonl", "--columns=mass_kg,diameter_m,note_min_depth_over_5km", "7000", "380000"],
    ["7000"], ["--help"], ["--version"], ["--list-columns"], [],
    ["--bogus"], ["-x"], ["--format=xml", "7000"], ["--format"], ["--columns=mass_kg,nope", "7000"],
    ["--from=1", "--to=10"], ["--from=1", "--to=10", "--steps=0"], ["--from=1", "--to=10", "--steps=2", "7000"],
    ["--columns=diameter_m", "\u00e9t\u00e9"], ["--columns=\udcff\u00e9"],
]


@pytest.mark.parametrize("args", TABLES, ids=repr)
def test_run_table_gives_velnor_tables_bytes_and_status(args):
    native = native_table(args, b"100\n200 abc\n\xff 1e99\n")
    for stdin in ("100\n200 abc\n\udcff 1e99\n", b"100\n200 abc\n\xff 1e99\n", bytearray(b"100\n200 abc\n\xff 1e99\n")):
        out, err, status = velnor.run_table(args, stdin)
        assert status == native.returncode
        assert out.encode("utf-8", "surrogateescape") == native.stdout
        assert err.encode("utf-8", "surrogateescape") == native.stderr
    assert velnor.run_table(tuple(args)) == velnor.run_table([os.fsencode(a) for a in args], input="")


def test_usage_errors_have_status_two():
    out, err, status = velnor.run_table(["--steps=2"])
    assert (out, status) == ("", 2)
    assert err.startswith("velnor-table: a sweep needs --from, --to and --steps\nUsage: velnor-table [OPTION]")


@pytest.mark.parametrize("stdin", ["7000 2 3 0", b"7000 2 3 0", bytearray(b"7000 2 3 0"), memoryview(b"7000 2 3 0")],
                         ids=lambda s: type(s).__name__)
def test_session_takes_str_and_bytes(stdin, tmp_path):
    want, status = native_session(b"7000 2 3 0", tmp_path)
    transcript, got = velnor.session(stdin)
    assert (transcript.encode(), got) == (want, status)
    assert "DEUTERIUM-TRITIUM" in transcript and "HYDROGEN-LITHIUM-6" in transcript


def test_bytes_not_in_one_piece_are_refused():
    with pytest.raises(BufferError):
        velnor.session(memoryview(b"7x0x0x0")[::2])


def test_a_str_is_read_as_its_utf8_bytes(tmp_path):
    word = "\u00e9t\u00e9\u20ac"
    want, _ = native_session(f"{word} 7000 0".encode(), tmp_path)
    assert velnor.session(f"{word} 7000 0")[0].encode() == want
    assert velnor.run_table(["--columns=diameter_m", word])[1] == native_table(
        ["--columns=diameter_m", word]).stderr.decode()


WRONG = [
    (lambda: velnor.session(7000), "input: expected a str or bytes, not int"),
    (lambda: velnor.session(None), "input: expected a str or bytes, not NoneType"),
    (lambda: velnor.session(["7000"]), "input: expected a str or bytes, not list"),
    (lambda: velnor.run_table("7000"), "args: expected a list of strs, not str"),
    (lambda: velnor.run_table(7000), "args: expected a list of strs, not int"),
    (lambda: velnor.run_table(["--columns=diameter_m", 7000]), r"args\[1\]: expected a str, not int"),
    (lambda: velnor.run_table(["7000"], 7000), "input: expected a str or bytes, not int"),
]


@pytest.mark.parametrize("call,said", WRONG, ids=lambda v: v if isinstance(v, str) else "")
def test_a_wrong_type_says_what_was_expected(call, said):
    with pytest.raises(TypeError, match="^" + said):
        call()


def test_more_than_64_mib_of_input_is_refused():
    # 64 MiB of white space is a session that ends at once.
    transcript, status = velnor.session(b" " * MIB64)
    assert status == 0 and transcript.endswith("\nEXIT, Output report file velnor.txt.\n")
    assert velnor.run_table(["--columns=diameter_m"], " " * MIB64) == ("diameter_m\r\n", "", 0)
    for call in (velnor.session, lambda b: velnor.run_table([], b)):
        with pytest.raises(ValueError, match=f"^input: {MIB64 + 1} bytes; at most {MIB64} \\(64 MiB\\) are taken$"):
            call(b" " * (MIB64 + 1))
    assert velnor.session("7000 0")[1] == 0


def test_a_transcript_stops_at_64_mib_with_status_one(tmp_path):
    endless = b"7000 1 " * 40000
    want, _ = native_session(endless, tmp_path)
    assert len(want) > MIB64
    with warnings.catch_warnings(record=True) as said:
        warnings.simplefilter("always")
        transcript, status = velnor.session(endless)
    assert status == 1 and len(transcript) == MIB64 and transcript.encode() == want[:MIB64]
    assert [str(w.message) for w in said] == ["velnor: the report passed 64 MiB; the rest of the input was not read"]
    assert [w.category for w in said] == [RuntimeWarning]


def test_a_tables_output_stops_at_64_mib_with_status_one():
    out, err, status = velnor.run_table(["--from=1", "--to=1e6", "--steps=1000000000000"])
    assert status == 1 and len(out) == MIB64
    assert err == "velnor-table: error writing standard output: File too large\n"
    # Refused diameters write only to standard error: that too stops at
    # 64 MiB, and so does the run, long before the input's end.
    out, err, status = velnor.run_table(["--read=velnor", "--columns=diameter_m"], "x\n" * (8 << 20))
    assert status == 1 and out == "diameter_m\r\n" and len(err) == MIB64
    assert err.startswith('velnor-table: line 1: not a positive number: "x"\nvelnor-table: line 2: ')


def test_a_table_of_exactly_64_mib_is_whole():
    # Rows of two lengths make a table of exactly 64 MiB: nothing is cut,
    # and the run succeeds; one row more is cut, with status 1.
    header = len(velnor.run_table([], "")[0])
    first = len(velnor.run_table([], "7000")[0]) - header
    for word in ("300", "500", "1500", "28000", "40000", "0.5", "12345.678", "3.3"):
        second = len(velnor.run_table([], word)[0]) - header
        b = next((b for b in range(first) if (MIB64 - header - b * second) % first == 0), None)
        if b is not None:
            break
    a = (MIB64 - header - b * second) // first
    out, err, status = velnor.run_table([], "7000\n" * a + f"{word}\n" * b)
    assert (len(out), err, status) == (MIB64, "", 0)
    out, err, status = velnor.run_table([], "7000\n" * a + f"{word}\n" * (b + 1))
    assert (len(out), status) == (MIB64, 1)
