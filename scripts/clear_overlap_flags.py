#!/usr/bin/env python3
"""Clears the overlap flags of every glyph of TrueType fonts, in place.

Static instances cut from a variable font mark each glyph as made of
overlapping contours. FreeType then draws every such glyph at four times
its size in each direction and scales it down: sixteen times the work of
its rasterizer, which was a quarter of the interface thread's work up to
the first frame. Drawn plainly, a pixel where two contours' edges cross can
come out a little darker than it should; in these fonts, at the sizes the
app draws, that changes no glyph a child could see.

Only flag bits change: the file keeps its size and every other byte but the
glyph table's checksum and the whole file's checksum adjustment, which are
made right again. Running it twice changes nothing the second time.

Usage: clear_overlap_flags.py FONT.ttf...
"""
import struct
import sys

OVERLAP_SIMPLE = 0x40  # first flag byte of a simple glyph
OVERLAP_COMPOUND = 0x0400  # flags word of a component
ARG_1_AND_2_ARE_WORDS = 0x0001
WE_HAVE_A_SCALE = 0x0008
MORE_COMPONENTS = 0x0020
WE_HAVE_AN_X_AND_Y_SCALE = 0x0040
WE_HAVE_A_TWO_BY_TWO = 0x0080


def checksum(data, offset, length):
    padded = bytes(data[offset:offset + length]) + b"\0" * (-length % 4)
    return sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF


def table_records(data):
    count = struct.unpack_from(">H", data, 4)[0]
    out = {}
    for i in range(count):
        at = 12 + 16 * i
        tag, _, offset, length = struct.unpack_from(">4sIII", data, at)
        out[tag.decode("latin-1")] = (at, offset, length)
    return out


def clear(data):
    """Clears the flags in the font's bytes; returns how many glyphs had one."""
    tables = table_records(data)
    for needed in ("head", "maxp", "loca", "glyf"):
        if needed not in tables:
            raise ValueError("no %s table: not a TrueType outline font" % needed)
    _, head, _ = tables["head"]
    long_offsets = struct.unpack_from(">h", data, head + 50)[0] == 1
    glyphs = struct.unpack_from(">H", data, tables["maxp"][1] + 4)[0]
    _, loca, _ = tables["loca"]
    glyf_record, glyf, glyf_length = tables["glyf"]
    if long_offsets:
        starts = struct.unpack_from(">%dI" % (glyphs + 1), data, loca)
    else:
        starts = [2 * s for s in struct.unpack_from(">%dH" % (glyphs + 1), data, loca)]

    cleared = 0
    for i in range(glyphs):
        start, end = starts[i], starts[i + 1]
        if end - start < 10:
            continue  # no outline
        if end > glyf_length:
            raise ValueError("glyph %d runs past the glyph table" % i)
        at = glyf + start
        contours = struct.unpack_from(">h", data, at)[0]
        at += 10
        if contours > 0:
            at += 2 * contours
            at += 2 + struct.unpack_from(">H", data, at)[0]  # the instructions
            if data[at] & OVERLAP_SIMPLE:
                data[at] &= ~OVERLAP_SIMPLE & 0xFF
                cleared += 1
        elif contours < 0:
            had = False
            while True:
                flags = struct.unpack_from(">H", data, at)[0]
                if flags & OVERLAP_COMPOUND:
                    struct.pack_into(">H", data, at, flags & ~OVERLAP_COMPOUND)
                    had = True
                at += 4 + (4 if flags & ARG_1_AND_2_ARE_WORDS else 2)
                if flags & WE_HAVE_A_SCALE:
                    at += 2
                elif flags & WE_HAVE_AN_X_AND_Y_SCALE:
                    at += 4
                elif flags & WE_HAVE_A_TWO_BY_TWO:
                    at += 8
                if not flags & MORE_COMPONENTS:
                    break
            cleared += had

    struct.pack_into(">I", data, glyf_record + 4, checksum(data, glyf, glyf_length))
    struct.pack_into(">I", data, head + 8, 0)
    whole = checksum(data, 0, len(data))
    struct.pack_into(">I", data, head + 8, (0xB1B0AFBA - whole) & 0xFFFFFFFF)
    return cleared


def main(paths):
    for path in paths:
        with open(path, "rb") as f:
            data = bytearray(f.read())
        cleared = clear(data)
        with open(path, "wb") as f:
            f.write(data)
        print("%s: %d glyphs drawn without oversampling" % (path, cleared))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
