"""Numbers as the page writes them for a reader, worked out here on their
own from Python's %.3e (which rounds a double's exact value as printf
does), for the page's tests: in full, with commas, from 0.001 up to a
million; in millions and billions up to a million million; else as a power
of ten, m × 10ⁿ."""

SUPERSCRIPT = str.maketrans("-0123456789", "\u207b\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079")


def in_full(digits, exponent):
    """The digits with the first at 10**exponent, written out, grouped."""
    if exponent < 0:
        return "0." + "0" * (-exponent - 1) + digits
    whole = exponent + 1
    head, tail = (digits + "0" * whole)[:whole], digits[whole:]
    grouped = f"{int(head):,}"
    return grouped + ("." + tail if tail else "")


def reader_text(digits, exponent, negative=False):
    sign = "\u2212" if negative else ""
    if -3 <= exponent < 6:
        return sign + in_full(digits, exponent)
    if 6 <= exponent < 12:
        word = "million" if exponent < 9 else "billion"
        return sign + in_full(digits, exponent - (6 if exponent < 9 else 9)) + " " + word
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return f"{sign}{mantissa} \u00d7 10{str(exponent).translate(SUPERSCRIPT)}"


def reader_number(value, significant=4):
    """A value to four significant digits, as the page shows the figures."""
    text = "%.*e" % (significant - 1, value)
    if text in ("inf", "-inf", "nan"):
        return text
    mantissa, exponent = text.split("e")
    negative = mantissa.startswith("-")
    return reader_text(mantissa.lstrip("-").replace(".", ""), int(exponent), negative)


def given_text(number):
    """A number as the reader typed it, every digit kept: "12345" is
    12,345, "7e3" 7,000, "3.98e-107" 3.98 × 10⁻¹⁰⁷."""
    import decimal
    context = decimal.Context(prec=200)
    sign, digits, exponent = context.create_decimal(number.lstrip("+")).normalize(context).as_tuple()
    text = "".join(map(str, digits))
    return reader_text(text, exponent + len(text) - 1, sign == 1)
