#!/usr/bin/env python3
"""velnor's own console on the words a reader writes a diameter in,
computed independently of the program, for checking the golden file
words.txt: velnor reads them by its prompt's rule whatever the other faces
take, and must go on doing so byte for byte.  The reading is written out
again here from the rule as velnor states it (words apart at C's white
space, the longest decimal number at the start of a word, a menu answer an
integer read up to the first other character), the figures are
independent.py's.

    console.py FILE          write FILE: for each word, a line "== WORD =="
                             (WORD escaped as tests/support/diameters.tsv
                             escapes it), then velnor's transcript for the
                             word followed by the answer 0
    console.py --check FILE  exit 1 unless FILE holds exactly those bytes
"""
import math
import re
import sys

import independent as I

# The words: those a reader writes that every other face reads whole or
# refuses, as the table of tests/support/diameters.tsv escapes them.
WORDS = ["7km", "1,5", "1.5 km", "7000 metres", "7000 meters", "7 KM", "7 Km", "7 kilometres", "7\\u00a0km", "7 mm",
         "7 cm", "7ft", "7,000", "146,000", "1000,000", "7 000", "1/2", "+5", "10.5", "7E3", "380 km",
         "1e0000000003 km", "1e00000000003 km", "12abc", "7e", "abc", "1e300", "1e400", "\\{1*50}", "-5", "0"]

SPACE = b" \t\n\v\f\r"
LONGEST = 49
REFUSED = {
    "too_long": "\n Diameter must be at most 49 characters.\n",
    "not_positive": "\n Diameter must be a positive number of meters.\n",
    "out_of_range": "\n Diameter out of range: the results would not be finite numbers.\n",
}
NOT_AN_ANSWER = "\n Please answer with one of the numbers offered.\n"


def unescaped(field):
    """A word as the table escapes it: \\uXXXX a character, \\{c*N} c N times."""
    field = re.sub(r"\\u([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), field)
    return re.sub(r"\\\{(.)\*(\d+)\}", lambda m: m.group(1) * int(m.group(2)), field)


class Input:
    """The bytes typed, read as velnor reads them: a word, or an answer."""

    def __init__(self, data):
        self.data, self.at = data, 0

    def skip_space(self):
        while self.at < len(self.data) and self.data[self.at] in SPACE:
            self.at += 1

    def word(self):
        """The next run of bytes other than white space, or None at the end."""
        self.skip_space()
        start = self.at
        while self.at < len(self.data) and self.data[self.at] not in SPACE:
            self.at += 1
        return self.data[start:self.at] if self.at > start else None

    def answer(self):
        """An integer answer, "no" for a word that does not start with one
        (taken whole), or None at the end; the answer's first byte after its
        digits stays in the input."""
        self.skip_space()
        if self.at == len(self.data):
            return None
        m = re.match(rb"[+-]?\d+", self.data[self.at:])
        if not m:
            self.word()
            return "no"
        self.at += m.end()
        return max(-32768, min(32767, int(m.group())))


def figures_finite(d):
    blocks, energies = I.evaluation(d)
    values = blocks.values + I.table(energies, I.DT, 12.39).values + I.table(energies, I.HLI, 29.23).values
    return all(math.isfinite(v) for v in values)


def diameter(word):
    """The diameter a word gives, or the refusal's name."""
    if len(word) > LONGEST:
        return "too_long"
    m = re.match(rb"([+-]?)((\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", word)
    if not m or m.group(1) == b"-" or not re.search(rb"[1-9]", m.group(3)):
        return "not_positive"
    d = float(m.group(2))
    if d in (0.0, math.inf) or not figures_finite(d):
        return "out_of_range"
    return d


def transcript(data):
    """velnor's screen, and report file, for this standard input."""
    typed, out, sw = Input(data), "", 1
    while sw == 1:
        out += I.INTRO
        while True:
            out += I.PROMPT
            word = typed.word()
            if word is None:
                return out + I.EXIT
            d = diameter(word)
            if not isinstance(d, str):
                break
            out += REFUSED[d]
        blocks, energies = I.evaluation(d)
        out += "Entered %f\n\n" % d + I.HEADING + blocks.text

        def ask(prompt):
            nonlocal out
            while True:
                out += prompt
                a = typed.answer()
                if a is None:
                    return 0
                if a != "no":
                    return a
                out += NOT_AN_ANSWER

        sw = ask(I.MENU1)
        if sw == 2:
            out += I.table(energies, I.DT, 12.39).text
            sw = ask(I.MENU2)
        if sw == 3:
            out += I.table(energies, I.HLI, 29.23).text
            sw = ask(I.MENU3)
    return out + I.EXIT


def words_file():
    return "".join("== %s ==\n%s" % (w, transcript(unescaped(w).encode() + b"\n0\n")) for w in WORDS)


def main(argv):
    text = words_file().encode()
    if argv[1:2] == ["--check"]:
        with open(argv[2], "rb") as f:
            if f.read() != text:
                print("differs from the independent computation: " + argv[2])
                return 1
        return 0
    with open(argv[1], "wb") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
