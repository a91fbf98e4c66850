"""python3 cmake/python_record.py SITE FILE...: writes the RECORD of the
distribution whose .dist-info folder the last FILE is in, as pip writes one
(PEP 376, the wheel format's hashes), so that pip can take away again what
cmake --install put in SITE: each FILE, relative to SITE, with its sha256
(urlsafe base64, without padding) and its size, then the RECORD itself."""
import base64
import hashlib
import os
import sys

site, *files = sys.argv[1:]
dist_info = os.path.dirname(files[-1])
lines = []
for name in files:
    with open(os.path.join(site, name), "rb") as f:
        data = f.read()
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    lines.append(f"{name},sha256={digest},{len(data)}")
lines.append(f"{dist_info}/RECORD,,")
record = os.path.join(site, dist_info, "RECORD")
with open(record, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
os.chmod(record, 0o644)
