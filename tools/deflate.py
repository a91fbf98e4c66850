"""tools/deflate.py IN OUT: writes IN deflated in zlib's format (RFC 1950)
at its best level, as the page carries its WebAssembly for the browser to
inflate (DecompressionStream "deflate").  zlib's own deflate gives the same
bytes for the same input on any machine."""

import sys
import zlib


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tools/deflate.py IN OUT")
    source, target = sys.argv[1:]
    with open(source, "rb") as f:
        data = f.read()
    with open(target, "wb") as f:
        f.write(zlib.compress(data, 9))


if __name__ == "__main__":
    main()
