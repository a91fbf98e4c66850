"""The documents say of the figures what the figures table says.

    documents.py --check PROGRAM [--root DIR]   exit 1 unless every section
                                    the table makes is in place, as the table
                                    makes it, no document spells out one of
                                    the model's constants by hand, leaves a
                                    placeholder of the table's texts unwritten,
                                    or states a count or a list of the
                                    columns' units that the table does not give
    documents.py --update PROGRAM [--root DIR]  write the sections in place

PROGRAM is velnor_documents (tools/documents.cpp), which prints each
section, the constants with their spellings, and what the table counts.
DIR is the sources' folder (this one's by default).  A section stands
between a line naming it and a line ending it:

    <!-- made from the figures table: readme-model -->
    ...
    <!-- end of what the figures table makes -->

(in a manual page, the same words after .\\"; in C++, after //).  Anywhere
else, a number that is one of the model's constants (3.076e9, 637.8,
5000...) is refused: the figures table's texts name the constant, so that
a change to it reaches every document, and a document that needs the figure
takes the section.  So is a count of the columns, the notes or the floats
that the table does not give ("the 65 columns"), and a list of the endings
of the columns' names ("_m, _km, _kg") that is not the table's: a document
had best not count them at all, as the next figure would make it wrong.
"""
import json
import pathlib
import re
import subprocess
import sys

# Each document with sections, and how it marks them.
MARKED = {
    "README.md": ("<!-- made from the figures table: {} -->", "<!-- end of what the figures table makes -->"),
    "man/velnor.1.in": ('.\\" made from the figures table: {}', '.\\" end of what the figures table makes'),
    "man/velnor-table.1.in": ('.\\" made from the figures table: {}', '.\\" end of what the figures table makes'),
    "table/columns.cpp": ("// made from the figures table: {}", "// end of what the figures table makes"),
}

# The C++ whose string literals alone are read: the code around them counts
# with numbers of its own.
LITERALS_ONLY = ("web/", "table/")

# The documents a reader meets as they stand, where no placeholder of the
# figures' texts may be left (the C++ and the Python docstrings hold theirs
# until prose() writes them out).
WRITTEN_OUT = (".md", ".1.in", ".ipynb", ".html")


def guarded(root):
    """The documents a reader sees the model's figures in, where no constant
    may be written out by hand: in the C++ that writes the page's texts
    (web/*.cpp, and the readable view's and the comparisons' words of
    texts/), only the string literals are read."""
    return ["README.md", "man/velnor.1.in", "man/velnor-table.1.in", "python/velnor/__init__.py",
            "python/module.cpp", "python/docstrings.hpp", "docs/velnor.ipynb", "web/page.html",
            *sorted(str(p.relative_to(root)) for p in (root / "web").glob("*.js")),
            *sorted(str(p.relative_to(root)) for p in (root / "web").glob("*.cpp")),
            "texts/readable.cpp", "texts/context.cpp", "texts/reader.cpp"]


def counted(root):
    """The documents that may state what the table counts: the guarded ones,
    HACKING.md, the Debian package's description and the benchmarks'
    words."""
    return [*guarded(root), "HACKING.md", "packaging/CMakeLists.txt", "bench/table.sh", "bench/python.py",
            "bench/against.sh"]


def run(program, what):
    return subprocess.run([program, what], check=True, capture_output=True, text=True).stdout


def placed(text, start, end, name, body):
    """text with the section name's body in its place, or None when the
    document has no such section."""
    opening = start.format(name) + "\n"
    at = text.find(opening)
    if at < 0:
        return None
    stop = text.find(end + "\n", at)
    if stop < 0:
        return None
    return text[:at + len(opening)] + body + text[stop:]


def sections_of(text, start):
    """The names of the sections a document has."""
    pattern = re.escape(start).replace(re.escape("{}"), r"([a-z-]+)")
    return re.findall("^" + pattern + "$", text, re.M)


def unmarked(path, text, start, end):
    """The document's lines outside its sections and, in Markdown, outside
    its code (velnor's own output, shown as it prints it), numbered."""
    lines = []
    inside = fenced = False
    opening = start.split("{}")[0]
    for number, line in enumerate(text.splitlines(), 1):
        if start and line.startswith(opening):
            inside = True
        elif end and line == end:
            inside = False
        elif path.endswith(".md") and line.startswith("```"):
            fenced = not fenced
        elif path.endswith(".1.in") and line in (".nf", ".fi", ".EX", ".EE"):
            fenced = line in (".nf", ".EX")
        elif not inside and not fenced and not (path.endswith(".md") and line.startswith("    ")):
            lines.append((number, line))
    return lines


def literals(line):
    """A line of C++ as the string literals on it, with spaces between: not
    its character literals ('"' is one) nor its comment."""
    tokens = re.findall(r'"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)+\'|//.*', line)
    return " ".join(t[1:-1] for t in tokens if t.startswith('"'))


def readable_lines(path, text):
    """A notebook's Markdown, the string literals of the page's C++, the
    rest as it stands."""
    if path.endswith(".cpp") and path.startswith(LITERALS_ONLY):
        return "\n".join(literals(line) for line in text.splitlines())
    if not path.endswith(".ipynb"):
        return text
    cells = json.loads(text)["cells"]
    return "\n".join("".join(c["source"]) for c in cells if c["cell_type"] == "markdown")


def spelt_by_hand(program):
    """Each spelling of a model constant that a document may not write out,
    with the constant's name: not the small whole numbers (5 km of crust,
    40 km/s) nor a number in words, which prose uses for much else."""
    found = {}
    for row in run(program, "constants").splitlines():
        name, kind, *spellings = row.split("\t")
        if kind != "model":
            continue
        for s in spellings:
            if not re.search(r"\d", s) or (re.fullmatch(r"\d+", s) and int(s) < 100):
                continue
            found[s] = name
    return found


NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
                "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"]
# A count of the table's columns, notes or floats: "the 66 columns", "all
# 62 number columns", "of 66 floats", "the four crust notes" (not "at 80
# columns", a width).
COUNT = re.compile(r"\b(?:the|all|its|of|with|has)\s+(\d+|" + "|".join(NUMBER_WORDS) +
                   r")\s+(?:[a-z]+\s+)?(columns|floats|figures|notes)\b", re.I)
# A list of the endings of the columns' names, three or more: "_m, _km,
# _kg" or "(`_m`, `_km`, `_kg`)", each ending perhaps followed by what it
# stands for; of four or more, a list of them all.
ENDING = r"`?(_[a-z][a-z0-9_]*)`?(?:\s+\([^)]*\))?"
AND = r"(?:\s*,\s*(?:and\s+|or\s+)?|\s+(?:and|or)\s+)"
ENDINGS = re.compile(r"(?<![\w\"'.])" + ENDING + r"(?:" + AND + ENDING + r"){2,}")
# A placeholder of the figures' texts: {name}, {name/1000}, {name:e}.
PLACEHOLDER = re.compile(r"\{[a-z][a-z0-9_]*(?:/[0-9.e]+)?(?::[A-Za-z,]+)?\}")


def table_counts(program):
    """What the table counts: for columns, floats and figures, every count
    of columns it gives; for notes, the notes; and each name's ending."""
    numbers, notes, endings = set(), set(), set()
    for line in run(program, "counts").splitlines():
        kind, *rest = line.split()
        if kind == "suffix":
            endings.add(rest[0])
            numbers.add(int(rest[1]))
        elif kind == "notes":
            notes.add(int(rest[0]))
        else:
            numbers.add(int(rest[0]))
    return {"columns": numbers, "floats": numbers, "figures": numbers, "notes": notes}, endings


def count_faults(path, text, counts, endings):
    """The counts and lists of endings a document states that the table does
    not give."""
    faults = []
    for number, line in enumerate(text.splitlines(), 1):
        for m in COUNT.finditer(line):
            said = m.group(1).lower()
            n = NUMBER_WORDS.index(said) if said in NUMBER_WORDS else int(said)
            if n not in counts[m.group(2).lower()]:
                faults.append(f"{path}:{number}: \"{m.group(0)}\": the table has no such number of "
                              f"{m.group(2).lower()}; better to leave the count out")
    # A list may run over lines.
    flat = re.sub(r"\s+", " ", text)
    for m in ENDINGS.finditer(flat):
        listed = re.findall(r"(?<![\w\"'.])" + ENDING, m.group(0))
        unknown = [e for e in listed if e not in endings]
        if unknown or len(listed) >= 4 and set(listed) != endings:
            faults.append(f"{path}: \"{m.group(0)}\" is not the list of the endings the columns' names have "
                          f"({', '.join(sorted(endings))})")
    return faults


def main(argv):
    args = argv[1:]
    root = pathlib.Path(__file__).resolve().parent.parent
    if len(args) == 4 and args[2] == "--root":
        root, args = pathlib.Path(args[3]).resolve(), args[:2]
    if len(args) != 2 or args[0] not in ("--check", "--update"):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    check, program = args[0] == "--check", args[1]
    faults = []
    for path, (start, end) in MARKED.items():
        file = root / path
        text = file.read_text(encoding="utf-8")
        new = text
        for name in sections_of(text, start):
            new = placed(new, start, end, name, run(program, name))
        if not sections_of(text, start):
            faults.append(f"{path}: no section the figures table makes")
        if new != text:
            if check:
                faults.append(f"{path}: its sections differ from what the figures table makes "
                              f"(python3 tools/documents.py --update {program})")
            else:
                file.write_text(new, encoding="utf-8")
    boundary = r"(?<![0-9A-Za-z_.{{]){}(?![0-9A-Za-z_}}]|\.[0-9])"
    patterns = [(re.compile(boundary.format(re.escape(s))), s, name) for s, name in spelt_by_hand(program).items()]
    for path in guarded(root):
        text = readable_lines(path, (root / path).read_text(encoding="utf-8"))
        start, end = MARKED.get(path, ("", ""))
        for number, line in unmarked(path, text, start, end):
            for pattern, spelling, name in patterns:
                if pattern.search(line):
                    faults.append(f"{path}:{number}: {spelling} is the model's {name}, written out by hand: "
                                  "say it in the figures table's words (model/figures.cpp)")
        if path.endswith(WRITTEN_OUT):
            for number, line in enumerate(text.splitlines(), 1):
                for m in PLACEHOLDER.finditer(line):
                    faults.append(f"{path}:{number}: {m.group(0)} is a placeholder left as it stands: no "
                                  "constant of that name, or no such form (texts/prose.hpp)")
    counts, endings = table_counts(program)
    for path in counted(root):
        faults += count_faults(path, readable_lines(path, (root / path).read_text(encoding="utf-8")), counts,
                               endings)
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
