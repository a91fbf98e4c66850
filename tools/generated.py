"""What the scripts that write velnor's generated tables share: the text is
printed, or with --check FILE compared with FILE, so that a test can hold
the committed table to what its script writes."""
import sys


def write_or_check(lines, script, usage):
    """Prints lines, one a line; with --check FILE exits 1 unless FILE holds
    exactly that text; any other arguments print usage and exit 2."""
    text = "\n".join(lines) + "\n"
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="ascii") as f:
            if f.read() != text:
                print(f"{sys.argv[2]} differs from what {script} writes", file=sys.stderr)
                return 1
        return 0
    if len(sys.argv) != 1:
        print(usage, file=sys.stderr)
        return 2
    sys.stdout.write(text)
    return 0
