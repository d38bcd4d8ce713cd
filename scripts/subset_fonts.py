#!/usr/bin/env python3
"""Cuts the title and body fonts down to what the app can draw with them, in place.

Two things go, and nothing any text of the app shows:
- the Devanagari letters and the hundreds of substitutions that join them,
  which the title family carries beside its Latin ones and no text of the
  app is written in (a child's name is drawn in the body family, which never
  had them);
- the layout features Qt cannot turn on (stylistic sets and alternates,
  superiors, old-style and tabular figures, ordinals, case forms), with the
  substitutions only they reach. The features HarfBuzz applies by itself stay:
  kerning, ligatures, contextual forms, marks, localised forms, fractions.

Every other character keeps its glyph, outline, hinting and kerning, and the
names and licence texts stay as they were. What it saves is work at every
launch: each size of a font Qt draws with checks and indexes the font's whole
substitution and positioning tables, and the title family's were three times
those of the body family, nearly all for Devanagari.

Usage: subset_fonts.py FONT.ttf...
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Devanagari, Devanagari Extended and Vedic Extensions.
DROPPED = [(0x0900, 0x097F), (0xA8E0, 0xA8FF), (0x1CD0, 0x1CFF)]


def kept(code):
    return not any(low <= code <= high for low, high in DROPPED)


def cut(path):
    # Each glyph keeps the bounding box it has: one worked out again can come
    # out a unit off the stored one, and FreeType, which places an outline by
    # its box and its side bearing, then draws the glyph a unit to one side.
    # The file's date stays too, so the same packages give the same files.
    font = TTFont(path, recalcBBoxes=False, recalcTimestamp=False)
    codes = [c for c in font.getBestCmap() if kept(c)]
    options = subset.Options()
    # The default features are those HarfBuzz applies unasked.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.legacy_kern = True
    options.symbol_cmap = True
    options.legacy_cmap = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    font.save(path)
    return len(codes)


def main(paths):
    for path in paths:
        print("%s: %d characters kept" % (path, cut(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
