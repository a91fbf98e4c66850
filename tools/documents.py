"""The documents say of the figures what the figures table says.

    documents.py --check PROGRAM    exit 1 unless every section the table
                                    makes is in place, as the table makes it,
                                    and no document spells out one of the
                                    model's constants by hand
    documents.py --update PROGRAM   write the sections in place

PROGRAM is velnor_documents (tools/documents.cpp), which prints each
section and the constants with their spellings.  A section stands between
a line naming it and a line ending it:

    <!-- made from the figures table: readme-model -->
    ...
    <!-- end of what the figures table makes -->

(in a manual page, the same words after .\\").  Anywhere else, a number that
is one of the model's constants (3.076e9, 637.8, 5000...) is refused: the
figures table's texts name the constant, so that a change to it reaches
every document, and a document that needs the figure takes the section.
"""
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each document with sections, and how it marks them.
MARKED = {
    "README.md": ("<!-- made from the figures table: {} -->", "<!-- end of what the figures table makes -->"),
    "man/velnor.1.in": ('.\\" made from the figures table: {}', '.\\" end of what the figures table makes'),
    "man/velnor-table.1.in": ('.\\" made from the figures table: {}', '.\\" end of what the figures table makes'),
    "table/columns.cpp": ("// made from the figures table: {}", "// end of what the figures table makes"),
}

# The documents a reader sees the model's figures in, where no constant may
# be written out by hand.
# In the C++ that writes the page's texts (web/*.cpp, and the readable
# view's and the comparisons' words of table/), only the string literals:
# the code around them counts with numbers of its own.
GUARDED = ["README.md", "man/velnor.1.in", "man/velnor-table.1.in", "python/velnor/__init__.py",
           "python/module.cpp", "docs/velnor.ipynb", "web/page.html",
           *sorted(str(p.relative_to(ROOT)) for p in (ROOT / "web").glob("*.js")),
           *sorted(str(p.relative_to(ROOT)) for p in (ROOT / "web").glob("*.cpp")),
           "texts/readable.cpp", "texts/context.cpp", "texts/reader.cpp"]
# The C++ whose string literals alone are read.
LITERALS_ONLY = ("web/", "table/")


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


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("--check", "--update"):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    check, program = sys.argv[1] == "--check", sys.argv[2]
    faults = []
    for path, (start, end) in MARKED.items():
        file = ROOT / path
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
    for path in GUARDED:
        text = readable_lines(path, (ROOT / path).read_text(encoding="utf-8"))
        start, end = MARKED.get(path, ("", ""))
        for number, line in unmarked(path, text, start, end):
            for pattern, spelling, name in patterns:
                if pattern.search(line):
                    faults.append(f"{path}:{number}: {spelling} is the model's {name}, written out by hand: "
                                  "say it in the figures table's words (model/figures.cpp)")
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
