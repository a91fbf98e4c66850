#!/usr/bin/env python3
"""The table of written diameters (diameters.tsv beside this file) checked
against a reading of each word of its own, which shares nothing with
velnor's: the size a reader means by it, worked out exactly in fractions
with the units' definitions, then rounded once to a double.

    diameters.py TABLE    exit 1 unless every line holds: an accepted word
                          gives the double nearest what it means; a refused
                          word whose meaning can be told has an advice that
                          gives that double, and the advice itself is a
                          word accepted for it; a refused word that means
                          no one size offers none.

The lines' words are also read by the faces' own tests (velnor-table, the
page, the Python module), which hold each face to this table.
"""
import re
import sys
from fractions import Fraction

# Each unit in metres, by its definition.
UNITS = {}
for spellings, metres in (
        (("m", "metre", "metres", "meter", "meters"), Fraction(1)),
        (("km", "kilometre", "kilometres", "kilometer", "kilometers"), Fraction(1000)),
        (("mm", "millimetre", "millimetres", "millimeter", "millimeters"), Fraction(1, 1000)),
        (("cm", "centimetre", "centimetres", "centimeter", "centimeters"), Fraction(1, 100)),
        (("in", "inch", "inches"), Fraction(254, 10000)),  # the international inch, 25.4 mm
        (("ft", "foot", "feet"), 12 * Fraction(254, 10000)),
        (("yd", "yard", "yards"), 36 * Fraction(254, 10000)),
        (("mi", "mile", "miles"), 63360 * Fraction(254, 10000)),
        (("nmi",), Fraction(1852))):
    for s in spellings:
        UNITS[s] = metres
TAKEN = {s for s, m in UNITS.items() if m in (1, 1000)}

# The white space a paste may bring: Python's own idea of it, Unicode's.
SPACE = r"[^\S\x1c-\x1f]"
# A plain decimal number, as C's strtod reads one (no hexadecimal, no
# infinity).
PLAIN = r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?"
# The same mark between groups of three digits, and perhaps a decimal
# mark of the other kind: 7,000, 1.000.000, 7 000, 1,000.5, 1.000,5.
GROUPED = r"([1-9]\d{0,2})([,._'\u2019]|%s+)(\d{3})((?:\2\d{3})*)(?:([.,])(\d+))?([eE][+-]?\d+)?" % SPACE
MOST_DIGITS = 49  # the longest number read
LONGEST = 128  # the longest text read, in bytes
# What velnor's figures stay finite for, on either side of the words here.
FINITE = (Fraction(1, 10**106), Fraction(10**51))


def unescaped(field):
    """A field with its escapes undone."""
    out, i = [], 0
    while i < len(field):
        c = field[i]
        if c != "\\":
            out.append(c)
            i += 1
        elif field[i + 1] == "u":
            out.append(chr(int(field[i + 2:i + 6], 16)))
            i += 6
        elif field[i + 1] == "{":
            close = field.index("}", i)
            out.append(field[i + 2] * int(field[i + 4:close]))
            i = close + 1
        else:
            out.append({"t": "\t", "\\": "\\"}[field[i + 1]])
            i += 2
    return "".join(out)


def exact(number):
    """A plain decimal number's value, exactly."""
    m = re.fullmatch(r"([+-]?)(\d*)\.?(\d*)(?:[eE]([+-]?\d+))?", number)
    sign, whole, fraction, power = m.groups()
    # Past a thousand decades any number of 49 digits is out of a double's
    # range either way.
    power = max(-1000, min(1000, int(power or 0)))
    value = Fraction(int(whole + fraction or "0"), 10 ** len(fraction)) * Fraction(10) ** power
    return -value if sign == "-" else value


def split_unit(text):
    """The text's number part and the unit after it (with or without white
    space between), or None where the text does not end in a unit."""
    m = re.fullmatch(r"(.*?)(?:%s*)([A-Za-z]+)" % SPACE, text, re.S)
    if m and m.group(2).lower() in UNITS:
        return m.group(1), m.group(2).lower()
    return None


def meaning(word):
    """What a reader means by the word: (accepted, metres), metres None
    where no one size is meant."""
    text = re.sub(r"^%s+|%s+$" % (SPACE, SPACE), "", word)
    if text == "" or len(text.strip(" \t\n\v\f\r").encode()) > LONGEST:
        return False, None
    number, unit = split_unit(text) or (text, "m")
    factor = UNITS[unit]
    plain = re.fullmatch(PLAIN, number)
    if plain:
        value = exact(number) * factor
        ok = unit in TAKEN and len(number) <= MOST_DIGITS and value > 0 and FINITE[0] <= value <= FINITE[1]
        return ok, value if value > 0 and FINITE[0] <= value <= FINITE[1] else None
    # What a refused word still means: thousands, a decimal comma, a
    # fraction of whole numbers.
    m = re.fullmatch(GROUPED, number)
    if m and m.group(5) != m.group(2):
        digits = m.group(1) + m.group(3) + re.sub(r"\D", "", m.group(4))
        value = exact(digits + ("." + m.group(6) if m.group(6) else "") + (m.group(7) or ""))
        return False, value * factor
    m = re.fullmatch(r"(\d+),(\d+)([eE][+-]?\d+)?", number)
    if m:
        value = exact(m.group(1) + "." + m.group(2) + (m.group(3) or "")) * factor
        return False, value if value > 0 else None
    m = re.fullmatch(r"(\d{1,15})/(\d{1,15})", number)
    if m and int(m.group(2)) != 0 and int(m.group(1)) != 0:
        return False, Fraction(int(m.group(1)), int(m.group(2))) * factor
    return False, None


def cases(table):
    """The table's lines as (field, word, verdict, metres, advice): metres
    a float or None, advice a str or None.  For the faces' tests, the
    Python module's among them."""
    with open(table, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    for line in lines:
        raw, verdict, metres, advice = line.split("\t")
        yield raw, unescaped(raw), verdict, None if metres == "-" else float(metres), None if advice == "-" else advice


def check(table):
    bad = 0
    lines = list(cases(table))
    for raw, word, verdict, got, advice in lines:
        accepted, meant = meaning(word)
        want = None if meant is None else float(meant)
        faults = []
        if accepted != (verdict == "accepted"):
            faults.append(f"read as {'accepted' if accepted else 'refused'}")
        if got != want:
            faults.append(f"means {want}, not {got}")
        if verdict == "accepted" and advice is not None:
            faults.append("an accepted word has no advice")
        if verdict != "accepted" and (advice is None) != (got is None):
            faults.append("an advice and its metres go together")
        if verdict != "accepted" and advice is not None:
            taken, given = meaning(advice)
            if not taken:
                faults.append(f"the advice {advice!r} is not a word accepted")
            elif float(given) != want:
                faults.append(f"the advice {advice!r} gives {float(given)}, not {want}")
        for fault in faults:
            print(f"{table}: {raw!r}: {fault}")
            bad = 1
    print(f"{len(lines)} words checked")
    return bad


if __name__ == "__main__":
    sys.exit(check(sys.argv[1]))
