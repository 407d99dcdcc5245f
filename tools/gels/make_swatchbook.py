#!/usr/bin/env python3
"""Writes the gel catalogue resources/documents/SwatchbookDocument.xml.

The filter books come from the colour-filter data set recorded in SOURCE.md beside this
tool; our own pool "ZQ colors" is written here. Every other name and colour is taken from
the data as it stands: an entry whose code does not fit its book's key form, or whose
colour is not three whole numbers from 0 to 255, is left out and listed on stderr.

    python3 tools/gels/make_swatchbook.py [DATA_FOLDER] [--output FILE]

DATA_FOLDER defaults to ../shared/data/gels relative to the repository root. The output
is UTF-16 (little-endian, with a byte-order mark), the same bytes for the same data.
"""

import argparse
import json
import re
import sys
from pathlib import Path
from xml.sax.saxutils import escape

REPO_ROOT = Path(__file__).resolve().parents[2]
DEFAULT_DATA = REPO_ROOT / ".." / "shared" / "data" / "gels"
DEFAULT_OUTPUT = REPO_ROOT / "resources" / "documents" / "SwatchbookDocument.xml"

# Our own pool, written as the program has always shipped it.
ZQ_COLORS = [
    ("White", "1", "1.0", "1.0", "1.0"),
    ("Red", "2", "1.0", "0.0", "0.0"),
    ("Orange", "3", "1.0", "0.5", "0.0"),
    ("Yellow", "4", "1.0", "1.0", "0.0"),
    ("Fern Green", "5", "0.5", "1.0", "0.0"),
    ("Green", "6", "0.0", "1.0", "0.0"),
    ("Sea Green", "7", "0.0", "1.0", "0.5"),
    ("Cyan", "8", "0.0", "1.0", "1.0"),
    ("Lavender", "9", "0.0", "0.5", "1.0"),
    ("Blue", "10", "0.0", "0.0", "1.0"),
    ("Violet", "11", "0.5", "0.0", "1.0"),
    ("Magenta", "12", "1.0", "0.0", "1.0"),
    ("Pink", "13", "1.0", "0.0", "0.5"),
]


class Book:
    """One pool of the catalogue: where its entries come from and how its keys look.

    pattern matches the code in the data; its group "n" holds the number and the optional
    group "x" a letter suffix kept in the key. key_format turns the number (and suffix)
    into the key the swatch picker shows; low and high bound the number.
    """

    def __init__(self, name, pattern=None, key_format=None, low=0, high=0, pad=None):
        self.name = name
        self.pattern = re.compile(pattern) if pattern else None
        self.key_format = key_format
        self.low = low
        self.high = high
        self.pad = pad

    def key_for(self, code):
        if not self.pattern:
            return None
        m = self.pattern.fullmatch(code)
        if not m:
            return None
        digits = m.group("n")
        # Codes such as R06 are the same filter as the book's R006; a code with more
        # digits than the key form holds is another book's and stays out.
        if self.pad is not None:
            if len(digits) > self.pad:
                return None
            digits = digits.zfill(self.pad)
        number = int(digits)
        if not (self.low <= number <= self.high):
            return None
        suffix = m.groupdict().get("x") or ""
        return self.key_format.format(n=digits, x=suffix)


# The pools in the order the program lists them.
BOOKS = [
    Book("ZQ colors"),
    Book("CalColor", r"R(?P<n>\d{4})", "{n}", 4215, 4990),
    Book("Cinegel", r"R(?P<n>\d{4})", "{n}", 3000, 3809),
    Book("Cinelux"),
    Book("E Colour", r"E(?P<n>\d{3,4})", "E{n}", 2, 5499),
    Book("GamColor", r"G(?P<n>\d{3})(?P<x>X?)", "{n}{x}", 100, 995),
    Book("Gel", r"AP(?P<n>\d{4})", "AP{n}", 1050, 8900),
    Book("Lee", r"L(?P<n>\d{3})", "{n}", 2, 799),
    Book("Poly Colour"),
    Book("Roscolux", r"R(?P<n>\d{1,3})", "R{n}", 0, 398, pad=3),
    Book("Storaro Selection", r"R(?P<n>\d{4})", "{n}VS", 2001, 2010),
    Book("SuperGel", r"R(?P<n>\d{1,3})", "SG{n}", 0, 398, pad=3),
]

# Which entries of the data belong to which pool: (file, selector).
# filters.json keys each filter by code and names one brand; rosco-raw.json lists the
# Rosco filters with all the books each one is sold in.
SOURCES = {
    "CalColor": ("filters", "Roscolux"),
    "Cinegel": ("rosco", "Cinegel"),
    "E Colour": ("filters", "e-colour+"),
    "GamColor": ("filters", "GamColor"),
    "Gel": ("filters", "Apollo"),
    "Lee": ("filters", "Lee"),
    "Roscolux": ("filters", "Roscolux"),
    "Storaro Selection": ("rosco", None),
    "SuperGel": ("rosco", "Supergel"),
}


def fraction(value):
    """A colour part 0-255 as the catalogue's fraction of 1 ("0.0", "0.5019608", "1.0")."""
    text = f"{value / 255:.7f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def attr(value):
    return '"' + escape(value, {'"': "&quot;"}) + '"'


# Some names in the data carry the filter's transmission behind them ("Mustard %T = 64.0");
# it is a figure of the data, not part of the name.
TRANSMISSION_TAIL = re.compile(r"\s*%T\s*=\s*(?P<t>\d+(?:\.\d+)?)\s*$")


def clean_name(name, transmission):
    m = TRANSMISSION_TAIL.search(name)
    if not m:
        return name
    try:
        if abs(float(m.group("t")) - float(transmission) * 100) > 0.05:
            return name
    except (TypeError, ValueError):
        return name
    return name[:m.start()]


def whole_colour(rgb):
    """The three parts as ints, or None when the data's colour is not usable."""
    if not isinstance(rgb, (list, tuple)) or len(rgb) != 3:
        return None
    for part in rgb:
        if isinstance(part, bool) or not isinstance(part, int) or not 0 <= part <= 255:
            return None
    return tuple(rgb)


def load_entries(folder):
    """(file, code, name, rgb, brands) for every entry of both data files."""
    with open(folder / "filters.json", encoding="utf-8") as f:
        filters = json.load(f)["filters"]
    with open(folder / "rosco-raw.json", encoding="utf-8") as f:
        rosco = json.load(f)
    entries = []
    for code, v in filters.items():
        rgb = v.get("rgb") or {}
        name = v.get("name")
        if isinstance(name, str):
            name = clean_name(name, v.get("trans"))
        entries.append(("filters", code, name, [rgb.get("r"), rgb.get("g"), rgb.get("b")], [v.get("brand")]))
    for v in rosco:
        entries.append(("rosco", v.get("filter_id"), v.get("name"), v.get("rgb"), v.get("brand") or []))
    return entries


def sort_key(key):
    digits = re.search(r"\d+", key)
    return (int(digits.group()) if digits else 0, key)


def build_pools(entries, warn):
    pools = []
    placed = set()
    for book in BOOKS:
        if book.name == "ZQ colors":
            pools.append((book.name, list(ZQ_COLORS)))
            continue
        source = SOURCES.get(book.name)
        gels = {}
        if source:
            wanted_file, wanted_brand = source
            for file, code, name, rgb, brands in entries:
                if file != wanted_file or not isinstance(code, str):
                    continue
                if wanted_brand is not None and wanted_brand not in brands:
                    continue
                key = book.key_for(code)
                if key is None:
                    continue
                colour = whole_colour(rgb)
                if not isinstance(name, str) or not name.strip() or colour is None:
                    warn(f"{book.name}: {code} left out (no usable name or colour)")
                    continue
                if key in gels:
                    warn(f"{book.name}: {code} left out (key {key} already taken)")
                    continue
                gels[key] = (name, key) + tuple(fraction(c) for c in colour)
                placed.add((file, code))
        pools.append((book.name, [gels[k] for k in sorted(gels, key=sort_key)]))

    # What a book's source holds beyond the key forms (other product lines, special
    # codes) is named once, so that a change in the data does not go by unseen.
    for file, brand in sorted(set(s for s in SOURCES.values() if s[1])):
        unplaced = sorted({code for f, code, _, _, brands in entries
                           if f == file and brand in brands and (f, code) not in placed}, key=str)
        if unplaced:
            warn(f"{brand} ({file}): {len(unplaced)} codes in no pool: {' '.join(unplaced)}")
    return pools


def render(pools):
    lines = [
        '<?xml version="1.0" encoding="UTF-16"?>',
        '<ZQ xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'
        ' xsi:noNamespaceSchemaLocation="SwatchbookDocument.xsd"'
        ' major_vers="0" minor_vers="0" stream_vers="0">',
    ]
    for pool, gels in pools:
        if not gels:
            lines.append(f"  <GelPool name={attr(pool)}/>")
            continue
        lines.append(f"  <GelPool name={attr(pool)}>")
        for name, key, r, g, b in gels:
            lines.append(f"    <Gel name={attr(name)} key={attr(key)} r={attr(r)} g={attr(g)} b={attr(b)}/>")
        lines.append("  </GelPool>")
    lines.append("</ZQ>")
    return ("\n".join(lines) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data", nargs="?", type=Path, default=DEFAULT_DATA,
                        help="folder holding filters.json and rosco-raw.json")
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    args = parser.parse_args(argv)

    try:
        entries = load_entries(args.data)
    except (OSError, ValueError, KeyError, TypeError) as e:
        print(f"cannot read the gel data in {args.data}: {e}", file=sys.stderr)
        return 1

    pools = build_pools(entries, lambda message: print(message, file=sys.stderr))
    text = render(pools)
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))

    for pool, gels in pools:
        print(f"{len(gels):5d}  {pool}")
    print(f"{sum(len(g) for _, g in pools):5d}  gels in {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
