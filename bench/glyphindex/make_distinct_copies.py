#!/usr/bin/python3
"""Makes COUNT distinct font files from the font files under SOURCE, in turn, into OUT.

usage: make_distinct_copies.py SOURCE OUT COUNT [MAX_BYTES]

Each copy is a face of its own: the last two characters of its version string (name ID 5, every
record of it) are changed in place to a code of the copy's number, so that the copies differ in
their bytes and in their face identity (family, style, version). A search draws a hard link or a
byte copy of a file once, and makes files of one face identity one row, so such copies would
measure less work than as many real fonts. Files whose version cannot be changed so are left out.
Copies already in OUT are kept, so that a larger corpus grows from a smaller one. With MAX_BYTES
only the files of at most that size are copied (a corpus of tens of thousands of files then fits
in memory, as a designer's fonts would be read from disk once and then from the page cache).
"""

import os
import struct
import sys


def font_files(source, max_bytes):
    found = []
    for folder, _, names in os.walk(source):
        for name in names:
            if name.lower().endswith((".ttf", ".otf")):
                path = os.path.join(folder, name)
                if (os.path.isfile(path) and not os.path.islink(path)
                        and os.path.getsize(path) <= max_bytes):
                    found.append(path)
    return sorted(found)


def version_records(data):
    """(offset, length, two-byte characters) of every name ID 5 string of an sfnt file."""
    if len(data) < 12:
        return []
    tables = struct.unpack(">H", data[4:6])[0]
    for i in range(tables):
        entry = 12 + 16 * i
        if entry + 16 > len(data):
            return []
        tag, _, offset, length = struct.unpack(">4sIII", data[entry:entry + 16])
        if tag != b"name":
            continue
        if offset + 6 > len(data):
            return []
        _, count, strings = struct.unpack(">HHH", data[offset:offset + 6])
        records = []
        for r in range(count):
            at = offset + 6 + 12 * r
            if at + 12 > len(data):
                break
            platform, _, _, name_id, size, start = struct.unpack(">HHHHHH", data[at:at + 12])
            where = offset + strings + start
            if name_id == 5 and size >= 4 and where + size <= len(data):
                records.append((where, size, platform in (0, 3)))
        return records
    return []


def stamped(data, records, number):
    code = (chr(ord("a") + number // 26 % 26), chr(ord("a") + number % 26))
    out = bytearray(data)
    for where, size, wide in records:
        if wide:
            out[where + size - 4:where + size] = ("".join(code)).encode("utf-16-be")
        else:
            out[where + size - 2:where + size] = "".join(code).encode("ascii")
    return bytes(out)


def main():
    source, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    max_bytes = int(sys.argv[4]) if len(sys.argv) > 4 else 1 << 62
    os.makedirs(out, exist_ok=True)
    fonts = []
    for path in font_files(source, max_bytes):
        with open(path, "rb") as f:
            data = f.read()
        if version_records(data):
            fonts.append(path)
    made = 0
    for i in range(count):
        path = fonts[i % len(fonts)]
        target = os.path.join(out, "%06d-%s" % (i, os.path.basename(path)))
        if os.path.exists(target):
            continue
        with open(path, "rb") as f:
            data = f.read()
        with open(target, "wb") as f:
            f.write(stamped(data, version_records(data), i // len(fonts)))
        made += 1
    print("%d copies of %d fonts in %s (%d new)" % (count, len(fonts), out, made))


if __name__ == "__main__":
    main()
