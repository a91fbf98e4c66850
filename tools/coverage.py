"""python3 tools/coverage.py BUILD: the line and branch coverage of each
source folder, from the counts the tests of a build compiled with --coverage
left, read through gcov's JSON.  A line counts once
however many objects compile it (a header's, a template's): covered if any
ran it; a branch likewise, by its place on the line.  The branches by which
an exception leaves a call are left out, as no test could take them all.
Only the sources count, and not the tests': those git tracks in a checkout,
else (an unpacked release tarball) the files but the build folders, dist/
and web/node_modules, as .gitignore has them.  Prints a table: a figure to
read, not a limit."""

import collections
import json
import os
import subprocess
import sys


def gcov_documents(build):
    """gcov's JSON for every object compiled with --coverage under build
    (its .gcno file): with the counts the tests left (its .gcda file), or
    none run where they left none."""
    objects = [os.path.join(d, f) for d, _, files in os.walk(build) for f in files if f.endswith(".gcno")]
    if not any(os.path.exists(o[:-len(".gcno")] + ".gcda") for o in objects):
        sys.exit(f"coverage.py: no counts under {build}: build with --coverage and run the tests first")
    decoder = json.JSONDecoder()
    for start in range(0, len(objects), 100):
        out = subprocess.run(["gcov", "--json-format", "--stdout", "--branch-probabilities", *objects[start:start + 100]],
                             cwd=build,
                             capture_output=True, text=True, check=True).stdout
        at = 0
        while True:
            while at < len(out) and out[at].isspace():
                at += 1
            if at == len(out):
                break
            document, at = decoder.raw_decode(out, at)
            yield document


SUFFIXES = (".cpp", ".hpp", ".h", ".inc")


def in_checkout(root):
    """Whether root is the top of a git checkout (not a tarball unpacked
    inside some other one)."""
    try:
        top = subprocess.run(["git", "rev-parse", "--show-toplevel"], cwd=root, capture_output=True, text=True)
    except OSError:
        return False
    return top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(root)


def source_files(root):
    """The files of the sources, relative to root."""
    if in_checkout(root):
        return subprocess.run(["git", "ls-files", "-z"], cwd=root, capture_output=True, text=True,
                              check=True).stdout.split("\0")[:-1]
    found = []
    for folder, folders, files in os.walk(root):
        here = os.path.relpath(folder, root)
        folders[:] = sorted(d for d in folders if d != ".git" and not (here == "." and (
            d.startswith("build") or d == "dist")) and os.path.join(here, d) != os.path.join("web", "node_modules"))
        found += [os.path.normpath(os.path.join(here, f)) for f in files]
    return sorted(found)


def ours(root):
    """The sources, but the tests', by their real paths."""
    return {os.path.realpath(os.path.join(root, f)): f for f in source_files(root)
            if f.endswith(SUFFIXES) and not f.startswith("tests/")}


def decisions(branches):
    """The counts of a line's branches that are decisions of the code: a
    call that may throw leaves its block by two edges, its return and the
    exception's, which gcov lists one after the other, and neither is one."""
    counts = []
    i = 0
    while i < len(branches):
        if i + 1 < len(branches) and branches[i + 1]["throw"]:
            i += 2
            continue
        if not branches[i]["throw"]:
            counts.append(branches[i]["count"])
        i += 1
    return counts


def merged(documents, sources):
    """For each of our sources: its lines' counts, and for each line whether
    each of its branches was taken."""
    lines = collections.defaultdict(lambda: collections.defaultdict(int))
    branches = collections.defaultdict(lambda: collections.defaultdict(dict))
    for document in documents:
        cwd = document["current_working_directory"]
        for f in document["files"]:
            name = sources.get(os.path.realpath(os.path.join(cwd, f["file"])))
            if name is None:
                continue
            for line in f["lines"]:
                n = line["line_number"]
                lines[name][n] += line["count"]
                taken = branches[name][n]
                for i, count in enumerate(decisions(line["branches"])):
                    taken[i] = taken.get(i, False) or count > 0
    return lines, branches


def shares(lines, branches):
    """For each folder: lines run, lines, branches taken, branches."""
    folders = collections.defaultdict(lambda: [0, 0, 0, 0])
    for name, counts in lines.items():
        totals = folders[name.split("/")[0]]
        totals[0] += sum(1 for c in counts.values() if c > 0)
        totals[1] += len(counts)
        for taken in branches[name].values():
            totals[2] += sum(taken.values())
            totals[3] += len(taken)
    return folders


def percent(part, whole):
    return f"{100 * part / whole:5.1f} % of {whole:5}" if whole else "    - of     0"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 tools/coverage.py BUILD")
    build = os.path.abspath(sys.argv[1])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sources = ours(root)
    lines, branches = merged(gcov_documents(build), sources)
    folders = shares(lines, branches)
    print(f"{'folder':10} {'lines run':>20}   {'branches taken':>20}")
    for folder in sorted(folders) + ["all"]:
        t = folders[folder] if folder != "all" else [sum(f[i] for f in folders.values()) for i in range(4)]
        print(f"{folder:10} {percent(t[0], t[1]):>20}   {percent(t[2], t[3]):>20}")
    unbuilt = sorted({name.split("/")[0] for name in sources.values()} - set(folders))
    if unbuilt:
        print(f"not compiled in {os.path.basename(build)}: {', '.join(unbuilt)}")


if __name__ == "__main__":
    main()
