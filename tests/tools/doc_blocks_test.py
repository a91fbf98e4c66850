"""tools/doc_blocks.py, on small documents of its own: each kind of block runs,
a transcript must print its lines (a "..." line any lines), and a block
that fails, prints otherwise, is of no kind it can run, or is marked not
run without a reason fails the run, which goes on to the next block.
Usage: doc_blocks_test.py SOURCE_DIR"""

import os
import subprocess
import sys
import tempfile

source_dir = sys.argv[1]
runner = os.path.join(source_dir, "tools", "doc_blocks.py")

# (what the case shows, the document, the status wanted, words its output
# must hold)
CASES = [
    ("a shell block, fenced, and a transcript with a wildcard",
     "Build:\n\n```sh\necho built > built.txt\n```\n\nThen:\n\n"
     "    $ cat built.txt; printf 'a\\nb\\nc\\n'\n    built\n    ...\n    c\n",
     0, ["2 block(s) ran as written, 0 failed"]),
    ("standard error comes with standard output, in the order written",
     "    $ echo out; echo err >&2\n    out\n    err\n", 0, ["1 block(s) ran"]),
    ("white space at the end of a line is not compared: a CR, a prompt's space",
     "    $ printf 'a,b\\r\\nprompt: \\n'\n    a,b\n    prompt:\n", 0, ["1 block(s) ran"]),
    ("a transcript whose output differs",
     "    $ printf '1\\n2\\n'\n    1\n    3\n", 1, ["FAIL doc.md:1", "printed:\n1\n2\nnot:\n1\n3"]),
    ("a transcript that prints more than it shows",
     "    $ printf '1\\n2\\n'\n    1\n", 1, ["FAIL doc.md:1"]),
    ("an indented block stops at its first failing command, and the next block still runs",
     "    false\n    touch not-reached\n\ntext\n\n```sh\ntest ! -e not-reached\n```\n", 1,
     ["FAIL doc.md:1", "1 block(s) ran as written, 1 failed"]),
    ("a python block", "```python\nimport sys\nsys.exit(3)\n```\n", 1, ["FAIL doc.md:1"]),
    ("a block of a kind no run can follow", "```text\nanything\n```\n", 1, ["which no run can follow"]),
    ("a block marked not run, with its reason",
     "<!-- not run: it asks for a password -->\n\n```text\nanything\n```\n", 0, ["not run doc.md:3 (it asks"]),
    ("a mark without a reason", "<!-- not run: -->\n```sh\ntrue\n```\n", 1, ["without saying why"]),
    ("a mark holds for the block right after it alone",
     "<!-- not run: later -->\ntext between\n\n```text\nx\n```\n", 1, ["which no run can follow"]),
    ("an inline fence in prose is no block",
     "a ```` ```sh ```` block\n", 0, ["0 block(s) ran as written, 0 failed"]),
]

failures = 0
for what, document, status, said in CASES:
    with tempfile.TemporaryDirectory() as sources:
        with open(os.path.join(sources, "doc.md"), "w") as f:
            f.write(document)
        done = subprocess.run([sys.executable, runner, sources, "doc.md"], capture_output=True, text=True)
        out = done.stdout + done.stderr
        if done.returncode != status or not all(s in out for s in said):
            print("FAIL: %s: status %d, want %d; output:\n%s" % (what, done.returncode, status, out))
            failures += 1

if failures:
    sys.exit("%d doc_blocks case(s) failed" % failures)
print("doc_blocks: all %d cases pass" % len(CASES))
