#!/usr/bin/env python3
"""releases_test.py SOURCES VELNOR VELNOR_TABLE: the record of what velnor
has released (SOURCES/packaging/releases/VERSION/: commit, SHA256SUMS,
NEWS.md), held against the sources and the programs built from them.

- Each recorded version is a release's number, its commit a full hash, its
  SHA256SUMS those of the tarball, the velnor package and the page of that
  version (and no others but python3-velnor's package and the buildinfo),
  its NEWS.md the version's heading and notes.
- A released version's notes are never edited: NEWS.md holds each entry as
  the record has it, and every dated heading of NEWS.md is recorded, but
  the newest while it is the version being released.
- The version of these sources orders after every release (dpkg's order,
  in which 1.2~dev comes before 1.2 and after 1.1), and a development
  version (~dev) names no released number; velnor --version and
  velnor-table --version say it.
- Where git has a recorded commit, its NEWS.md holds the recorded notes and
  its CMakeLists.txt the recorded version."""

import os
import re
import shutil
import subprocess
import sys

NUMBER = r"[0-9]+(?:\.[0-9]+)*"


def key(version):
    """A version's place in dpkg's order, for numbers with ~dev or not."""
    number, dev = (version[:-4], 0) if version.endswith("~dev") else (version, 1)
    return tuple(int(n) for n in number.split(".")), dev


def entries(news):
    """NEWS.md's entries: (version, day or 'unreleased', the text from the
    heading to the next one, trailing blank lines left out)."""
    found = []
    for m in re.finditer(r"(?m)^## (\S+) \(([^)]*)\)\n(?:(?!## ).*\n?)*", news):
        found.append((m.group(1), m.group(2), m.group(0).rstrip("\n") + "\n"))
    return found


def git(sources, *args):
    if not shutil.which("git") or not os.path.isdir(os.path.join(sources, ".git")) and not os.path.isfile(
            os.path.join(sources, ".git")):
        return None
    r = subprocess.run(["git", "-C", sources, *args], capture_output=True, text=True)
    return r.stdout if r.returncode == 0 else None


def main():
    sources, velnor, table = sys.argv[1:]
    problems = []
    cmake = open(os.path.join(sources, "CMakeLists.txt"), encoding="utf-8").read()
    m = re.search(r"(?m)^set\(VELNOR_VERSION (\S+)\)$", cmake)
    version = m.group(1) if m else None
    if not version or not re.fullmatch(NUMBER + r"(~dev)?", version):
        sys.exit(f"CMakeLists.txt: no set(VELNOR_VERSION ...) of a version: {version}")
    news = open(os.path.join(sources, "NEWS.md"), encoding="utf-8").read()
    listed = entries(news)
    texts = {v: text for v, _, text in listed}

    folder = os.path.join(sources, "packaging", "releases")
    recorded = sorted((v for v in os.listdir(folder) if os.path.isdir(os.path.join(folder, v))), key=key)
    if not recorded:
        problems.append("packaging/releases records no release")
    for v in recorded:
        where = f"packaging/releases/{v}"
        if not re.fullmatch(NUMBER, v):
            problems.append(f"{where}: {v} is not a release's number")
            continue
        read = lambda name: open(os.path.join(folder, v, name), encoding="utf-8").read()
        commit = read("commit")
        if not re.fullmatch(r"[0-9a-f]{40}\n", commit):
            problems.append(f"{where}/commit: not a commit's full hash: {commit!r}")
        sums = read("SHA256SUMS").splitlines()
        names = [line[66:] for line in sums]
        if not all(re.fullmatch(r"[0-9a-f]{64}  \S+", line) for line in sums):
            problems.append(f"{where}/SHA256SUMS: not sha256sum's lines")
        wanted = {f"velnor-{v}.tar.gz", f"velnor-{v}.html"}
        allowed = wanted | {f"velnor-{v}.buildinfo"}
        debs = [n for n in names if re.fullmatch(rf"(python3-)?velnor_{re.escape(v)}_[a-z0-9]+\.deb", n)]
        if not wanted <= set(names) or not any(n.startswith("velnor_") for n in debs) or set(names) - allowed - set(debs):
            problems.append(f"{where}/SHA256SUMS: the files of {v} are not all there, or others are: {names}")
        notes = read("NEWS.md")
        if not re.match(rf"## {re.escape(v)} \([0-9]{{4}}-[0-9]{{2}}-[0-9]{{2}}\)\n", notes):
            problems.append(f"{where}/NEWS.md: not the heading of {v}")
        if texts.get(v) != notes:
            problems.append(f"NEWS.md's notes of {v} are not those it was released with ({where}/NEWS.md)")
        # The commit itself, where git has it.
        released_news = git(sources, "show", f"{commit.strip()}:NEWS.md")
        if released_news is not None:
            released = {e[0]: e[2] for e in entries(released_news)}
            if released.get(v) != notes:
                problems.append(f"{where}/NEWS.md: not the notes of {v} in its commit {commit.strip()}")
            said = git(sources, "show", f"{commit.strip()}:CMakeLists.txt") or ""
            if not re.search(rf"(?m)^(set\(VELNOR_VERSION {re.escape(v)}\)|project\(velnor VERSION {re.escape(v)} )",
                             said):
                problems.append(f"{where}: its commit {commit.strip()} is not of version {v}")

    # Every dated heading is recorded, but the version being released.
    for v, day, _ in listed:
        if day == "unreleased":
            continue
        if v not in recorded and v != version:
            problems.append(f"NEWS.md: {v} ({day}) is dated, as released, but packaging/releases does not record it")

    # The version orders after every release; ~dev names none.
    for v in recorded + [v for v, day, _ in listed if day != "unreleased"]:
        if key(version) < key(v) or (version.endswith("~dev") and key(version) <= key(v)):
            problems.append(f"the version {version} does not come after the release {v}")
        if version == v and v in recorded and listed[0][0] != v:
            problems.append(f"the version {version} is a release, but not NEWS.md's newest")
    if shutil.which("dpkg"):
        for v in recorded:
            if subprocess.run(["dpkg", "--compare-versions", version, "ge", v]).returncode != 0:
                problems.append(f"dpkg orders {version} before the release {v}")
    for program, name in ((velnor, "velnor"), (table, "velnor-table")):
        said = subprocess.run([os.path.abspath(program), "--version"], capture_output=True, text=True)
        if said.stdout != f"{name} {version}\n":
            problems.append(f"{name} --version says {said.stdout!r}, not {name} {version}")

    for p in problems:
        print("FAIL:", p)
    if problems:
        sys.exit(1)
    print(f"the record holds {', '.join(recorded)}; NEWS.md keeps their notes; {version} comes after them")


if __name__ == "__main__":
    main()
