"""The documents' guard itself (tools/documents.py), on a copy of the
documents it reads: as they stand it passes; with one fault put in at a
time (a constant of the model written by hand, a placeholder of the
figures' texts left as it stands, a count or a list of the columns' endings
the table does not give, a section changed by hand) it fails and says
which; and --update writes a changed section back.

    documents_test.py VELNOR_DOCUMENTS
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import documents  # noqa: E402

# Where the faults go: a paragraph of the README outside its sections.
ANCHOR = "## The dialogue\n"
# Each fault, what the guard must say of it, and where it goes.
FAULTS = [
    ("The dust lies on a sphere of 637.8 km.\n", "637.8 is the model's rearth", "README.md"),
    ("The crust is 2600 kg/m³ thick.\n", "2600 is the model's rhoe", "README.md"),
    ("A sphere of {pyritedensity} kg/m³.\n", "{pyritedensity} is a placeholder left as it stands", "README.md"),
    ("At {nope} km.\n", "{nope} is a placeholder left as it stands", "README.md"),
    ("It gives all 65 columns.\n", "\"all 65 columns\": the table has no such number of columns", "README.md"),
    ("Beside the three crust notes.\n", "\"the three crust notes\": the table has no such number of notes",
     "README.md"),
    ("Names end in `_m`, `_km`, `_kg` and `_mt`.\n", "is not the list of the endings", "README.md"),
    ("A name may end in `_m`, `_km` or `_ft`.\n", "is not the list of the endings", "README.md"),
    ('constexpr std::string_view crust = "at 2600 kg/m^3";\n', "2600 is the model's rhoe", "web/frame.cpp"),
]


def copy(into):
    """The documents the guard reads, copied into a folder of their own."""
    for path in {*documents.MARKED, *documents.counted(ROOT)}:
        (into / path).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(ROOT / path, into / path)


def guard(program, root, mode="--check"):
    r = subprocess.run([sys.executable, str(ROOT / "tools/documents.py"), mode, program, "--root", str(root)],
                       capture_output=True, text=True)
    return r.returncode, r.stderr


def insert(path, text):
    """text put into the document at path: before the README's anchor, at
    the end of anything else."""
    old = path.read_text(encoding="utf-8")
    path.write_text(old.replace(ANCHOR, text + "\n" + ANCHOR, 1) if ANCHOR in old else old + text,
                    encoding="utf-8")
    return old


def main(program):
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        copy(root)
        status, said = guard(program, root)
        if status != 0:
            failures.append(f"the documents as they stand: status {status}: {said}")
        for text, says, where in FAULTS:
            old = insert(root / where, text)
            status, said = guard(program, root)
            if status != 1 or says not in said:
                failures.append(f"{text.strip()!r} in {where}: status {status}, said {said!r}")
            (root / where).write_text(old, encoding="utf-8")
        # A comment of the C++ that writes the page is its code's: not read.
        old = insert(root / "web/frame.cpp", "// the crust, 2600 kg/m^3\n")
        status, said = guard(program, root)
        if status != 0:
            failures.append(f"a comment of web/frame.cpp read as a text: {said}")
        (root / "web/frame.cpp").write_text(old, encoding="utf-8")
        # A section changed by hand is found, and written back by --update.
        readme = root / "README.md"
        made = readme.read_text(encoding="utf-8")
        readme.write_text(made.replace("- **The body.** ", "- **The bodies.** ", 1), encoding="utf-8")
        status, said = guard(program, root)
        if status != 1 or "README.md: its sections differ" not in said:
            failures.append(f"a section changed by hand: status {status}, said {said!r}")
        guard(program, root, "--update")
        if readme.read_text(encoding="utf-8") != made:
            failures.append("--update did not write the section back")
    for f in failures:
        print("FAIL", f)
    print(f"the documents' guard: {len(FAULTS) + 4 - len(failures)} of {len(FAULTS) + 4} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
