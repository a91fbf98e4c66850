#!/usr/bin/env python3
"""tools/doc_blocks.py [--list] [--sandbox] SOURCES DOCUMENT...: runs every
command block of the documents as a reader would, top to bottom, in the
source tree SOURCES (a fresh one: the blocks build in it), and fails unless
each runs as written.

A block is a fenced block (```sh, ```python, ```js) or an indented one (four
spaces, after a blank line).  What it is says how it runs:
  ```sh, or indented   bash -e -o pipefail, in SOURCES, no standard input
  indented, "$ " lines a transcript: each "$ " line (and the lines it
                       continues with a backslash) is run by bash, and what
                       it prints, standard error with it, must be the lines
                       that follow it; a line "..." stands for any lines,
                       and white space at the end of a line, which a
                       document cannot show (a prompt's last space, the CR
                       that ends a csv record), is not compared
  ```python            /usr/bin/python3
  ```js                an async function in the page docs/velnor.html of
                       SOURCES, in headless Chromium, once velnor.ready
An HTML comment line "<!-- not run: WHY -->" just before a block (blank
lines between are allowed) leaves it out, saying why: a block no run can
make as written means, such as the test command itself.  A block of any
other kind, and one marked without a reason, fails the run.

--sandbox runs the blocks as root in a mount namespace of their own, with
/usr, /etc, /var and /opt overlaid by scratch folders that go with it, so
that the blocks that install (sudo apt install, sudo cmake --install) run
as written and the machine is left as it was; HOME is a scratch folder,
and where sudo is missing, root's `sudo COMMAND` is COMMAND.  --list prints
the blocks and how each runs, running none.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

TIMEOUT = 3600  # seconds for one block: a build of everything on 2 cores
MARK = re.compile(r"^<!-- not run:(.*)-->$")
FENCE = re.compile(r"^```([A-Za-z0-9_+-]*)\s*$")


def blocks(path):
    """The blocks of the document: (line, kind, text, reason), where kind is
    sh, transcript, python, js or the fence's word, and reason why it is not
    run (None when it runs)."""
    lines = open(path, encoding="utf-8").read().split("\n")
    found, reason, i = [], None, 0
    while i < len(lines):
        line = lines[i]
        mark = MARK.match(line.strip())
        if mark:
            reason = mark.group(1).strip()
            i += 1
            continue
        fence = FENCE.match(line)
        if fence:
            end = i + 1
            while end < len(lines) and lines[end].rstrip() != "```":
                end += 1
            if end == len(lines):
                raise ValueError("%s:%d: a block that is never closed" % (path, i + 1))
            kind = fence.group(1) or "(no language)"
            found.append((i + 1, kind, "\n".join(lines[i + 1:end]) + "\n", reason))
            reason, i = None, end + 1
            continue
        if line.startswith("    ") and (i == 0 or not lines[i - 1].strip()):
            end = i
            while end < len(lines) and (lines[end].startswith("    ") or (
                    not lines[end].strip() and end + 1 < len(lines) and lines[end + 1].startswith("    "))):
                end += 1
            text = "\n".join(l[4:] for l in lines[i:end]) + "\n"
            kind = "transcript" if text.startswith("$ ") else "sh"
            found.append((i + 1, kind, text, reason))
            reason, i = None, end
            continue
        if line.strip():
            reason = None
        i += 1
    return found


def transcript(text):
    """The commands of a transcript, each with the lines it must print."""
    steps, lines = [], text.rstrip("\n").split("\n")
    i = 0
    while i < len(lines):
        if not lines[i].startswith("$ "):
            raise ValueError("a transcript line before its command: " + lines[i])
        command = [lines[i][2:]]
        while command[-1].endswith("\\"):
            i += 1
            command.append(lines[i])
        i += 1
        output = []
        while i < len(lines) and not lines[i].startswith("$ "):
            output.append(lines[i])
            i += 1
        steps.append(("\n".join(command), output))
    return steps


def matches(expected, got):
    """Whether the lines got are the lines expected, each "..." any lines."""
    if not expected:
        return not got
    if expected[0].strip() == "...":
        return any(matches(expected[1:], got[k:]) for k in range(len(got) + 1))
    return bool(got) and got[0] == expected[0] and matches(expected[1:], got[1:])


def run_shell(script, sources, env):
    subprocess.run(["bash", "-e", "-o", "pipefail", "-c", script], cwd=sources, env=env,
                   stdin=subprocess.DEVNULL, check=True, timeout=TIMEOUT)


def run_transcript(text, sources, env):
    for command, expected in transcript(text):
        done = subprocess.run(["bash", "-o", "pipefail", "-c", "{ %s\n} 2>&1" % command], cwd=sources, env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=TIMEOUT)
        got = [l.rstrip() for l in done.stdout.decode("utf-8", "replace").rstrip("\n").split("\n")]
        if not matches([l.rstrip() for l in expected], got):
            raise AssertionError("$ %s\nprinted:\n%s\nnot:\n%s" % (command, "\n".join(got), "\n".join(expected)))


def run_python(text, sources, env):
    subprocess.run(["/usr/bin/python3", "-"], input=text.encode(), cwd=sources, env=env, check=True,
                   timeout=TIMEOUT)


def run_js(text, sources, env):
    """The block as the body of an async function in the page, in headless
    Chromium once the core is loaded: it must not throw."""
    code = r"""
import os, shutil, sys, tempfile
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
page, body = sys.argv[1], sys.stdin.read()
profile = tempfile.mkdtemp()
options = webdriver.ChromeOptions()
options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
for flag in ("--headless", "--disable-gpu", "--no-first-run", "--user-data-dir=" + profile):
    options.add_argument(flag)
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"), options=options)
try:
    driver.set_script_timeout(60)
    driver.get("file://" + page)
    result = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "(async () => { %s })().then(() => done('ran'), (e) => done('threw: ' + e));" % body)
    print(result)
    sys.exit(0 if result == "ran" else 1)
finally:
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
"""
    page = os.path.join(os.path.abspath(sources), "docs", "velnor.html")
    subprocess.run(["/usr/bin/python3", "-c", code, page], input=text.encode(), cwd=sources, env=env, check=True,
                   timeout=TIMEOUT)


RUNNERS = {"sh": run_shell, "transcript": run_transcript, "python": run_python, "js": run_js}


def sandboxed(argv):
    """Runs this script again with argv in a mount namespace of its own, as
    root, with /usr, /etc, /var and /opt overlaid by scratch folders."""
    if os.geteuid() != 0:
        print("doc_blocks: the sandbox needs root (unshare, mount)", file=sys.stderr)
        return 77
    scratch = tempfile.mkdtemp(prefix="velnor-doc-blocks-")
    try:
        mounts = []
        for top in ("/usr", "/etc", "/var", "/opt"):
            if not os.path.isdir(top):
                continue
            name = top.strip("/")
            for part in ("upper", "work"):
                os.makedirs(os.path.join(scratch, part, name))
            mounts.append("mount -t overlay overlay -o lowerdir=%s,upperdir=%s/upper/%s,workdir=%s/work/%s %s" % (
                top, scratch, name, scratch, name, top))
        os.makedirs(os.path.join(scratch, "home"))
        script = " && ".join(mounts + ['exec "$@"'])
        env = dict(os.environ, VELNOR_DOC_BLOCKS_SANDBOX=scratch, HOME=os.path.join(scratch, "home"))
        return subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c", script, "sh",
                               sys.executable, os.path.abspath(__file__)] + argv, env=env).returncode
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    options = set(argv) - set(args)
    if len(args) < 2 or options - {"--list", "--sandbox"}:
        print("usage: doc_blocks.py [--list] [--sandbox] SOURCES DOCUMENT...", file=sys.stderr)
        return 2
    sources, documents = args[0], args[1:]
    if "--sandbox" in options and "--list" not in options and "VELNOR_DOC_BLOCKS_SANDBOX" not in os.environ:
        return sandboxed([a for a in argv if a != "--sandbox"])

    env = dict(os.environ)
    if os.geteuid() == 0 and not shutil.which("sudo"):
        # Root needs no sudo: where it is not installed, `sudo COMMAND` is COMMAND.
        shims = tempfile.mkdtemp(prefix="velnor-doc-blocks-bin-")
        with open(os.path.join(shims, "sudo"), "w") as shim:
            shim.write('#!/bin/sh\nexec "$@"\n')
        os.chmod(os.path.join(shims, "sudo"), 0o755)
        env["PATH"] = shims + os.pathsep + env.get("PATH", "")

    failures = ran = 0
    for document in documents:
        for line, kind, text, reason in blocks(os.path.join(sources, document)):
            where = "%s:%d" % (document, line)
            first = text.strip().split("\n")[0]
            if reason is not None and not reason:
                print("FAIL %s: marked not run, without saying why" % where, flush=True)
                failures += 1
            elif reason:
                print("not run %s (%s): %s" % (where, reason, first), flush=True)
            elif kind not in RUNNERS:
                print("FAIL %s: a ```%s block, which no run can follow: mark it <!-- not run: WHY -->"
                      % (where, kind), flush=True)
                failures += 1
            elif "--list" in options:
                print("%s %s: %s" % (kind, where, first), flush=True)
            else:
                print("== %s %s: %s" % (kind, where, first), flush=True)
                try:
                    RUNNERS[kind](text, sources, env)
                    ran += 1
                except (subprocess.CalledProcessError, subprocess.TimeoutExpired, AssertionError,
                        ValueError) as fault:
                    print("FAIL %s: %s" % (where, fault), flush=True)
                    failures += 1
    if "--list" not in options:
        print("doc_blocks: %d block(s) ran as written, %d failed" % (ran, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
