"""tools/coverage.py's counting, on gcov's JSON as two objects give it for
one source: a line or a branch counts once, run if either object ran it;
a call's two edges (its return and the exception's) are no branch; what is
not ours is left out.  And the sources it counts: in a git checkout the
files git tracks, in an unpacked tarball every file but the build folders,
dist/ and web/node_modules; neither the tests' nor other files than C++.
Usage: coverage_test.py SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile

# Imported from the source tree, which gets no bytecode.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(sys.argv[1], "tools"))
import coverage  # noqa: E402


def branch(count, throw=False):
    return {"count": count, "throw": throw, "fallthrough": False}


def line(number, count, branches=()):
    return {"line_number": number, "count": count, "branches": list(branches)}


# A header's lines as two objects compile it: the first ran line 3 and
# took one way of its decision, and line 4's call, which returned and did
# not throw, and a decision after it both ways; the second never ran them,
# and has line 5, which the first does not.
header = "/src/common/a.hpp"
documents = [
    {"current_working_directory": "/build", "files": [
        {"file": header, "lines": [line(3, 5, [branch(5), branch(0)]),
                                   line(4, 5, [branch(5), branch(0, True), branch(2), branch(3)])]}]},
    {"current_working_directory": "/build", "files": [
        {"file": header, "lines": [line(3, 0, [branch(0), branch(0)]), line(4, 0, [branch(0), branch(0, True)]),
                                   line(5, 0)]},
        {"file": "/usr/include/c++/12/vector", "lines": [line(10, 7)]}]},
]
lines, branches = coverage.merged(documents, {header: "common/a.hpp"})
assert set(lines) == {"common/a.hpp"}, lines
assert dict(lines["common/a.hpp"]) == {3: 5, 4: 5, 5: 0}, lines
assert {n: dict(t) for n, t in branches["common/a.hpp"].items()} == {3: {0: True, 1: False}, 4: {0: True, 1: True},
                                                                     5: {}}, branches
assert dict(coverage.shares(lines, branches)) == {"common": [2, 3, 3, 4]}

# The sources, in a tree as a tarball unpacks it and then as a checkout.
with tempfile.TemporaryDirectory() as tree:
    for name in ("model/a.cpp", "common/b.hpp", "common/c.inc", "tests/model/t.cpp", "build/gen.cpp",
                 "build-web/gen.hpp", "dist/x.cpp", "web/node_modules/m/n.h", "web/page.cpp", "docs/notes.txt",
                 "web/build/kept.cpp"):
        os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
        open(os.path.join(tree, name), "w").close()
    sources = ["common/b.hpp", "common/c.inc", "model/a.cpp", "web/build/kept.cpp", "web/page.cpp"]
    found = sorted(coverage.ours(tree).values())
    assert found == sources, found
    if shutil.which("git"):
        git = ["git", "-C", tree, "-c", "user.name=t", "-c", "user.email=t@t.invalid"]
        subprocess.run(git + ["init", "-q"], check=True)
        subprocess.run(git + ["add", "model/a.cpp", "tests/model/t.cpp", "web/page.cpp"], check=True)
        found = sorted(coverage.ours(tree).values())
        assert found == ["model/a.cpp", "web/page.cpp"], found
print("coverage.py: the counts merge as they should, of the sources in a checkout or not")
