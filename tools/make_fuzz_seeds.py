#!/usr/bin/python3
"""Writes the seed corpora of the image, font and CSS fuzz targets into fuzz/corpus/<target>/.

Run from the repository root with Debian's python3 (it needs python3-fonttools):
    /usr/bin/python3 tools/make_fuzz_seeds.py
Valid samples come from the test fixtures (made by tests/fixtures/gfx/make_fixtures.py) or are
built here byte by byte; each is followed by broken variants (cut short, fields out of range), so
that the fuzzers start from both the decoders' main paths and their error paths.
"""
import os
import shutil
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def fixture(*parts):
    with open(os.path.join(FIXTURES, *parts), "rb") as f:
        return f.read()


def write_corpus(target, seeds):
    """seeds: (name, bytes) pairs, numbered in order; the folder is made anew."""
    folder = os.path.join(CORPUS, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for number, (name, data) in enumerate(seeds):
        with open(os.path.join(folder, "%02d-%s" % (number, name)), "wb") as f:
            f.write(data)


def with_broken(name, data, field_offsets=()):
    """The sample, cut at half and after its first 8 bytes, and with each given 16-bit field at
    its largest value."""
    seeds = [(name, data), (name + "-half", data[: len(data) // 2]), (name + "-head", data[:8])]
    for offset in field_offsets:
        broken = bytearray(data)
        broken[offset : offset + 2] = b"\xff\xff"
        seeds.append(("%s-field%d" % (name, offset), bytes(broken)))
    return seeds


# --- images -------------------------------------------------------------------------------------


def png(width, height, rgba_rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def gif_frames(frames, frame_width):
    """A 1 x 1 two-colour GIF of frames frames, each frame_width (0 or 1) wide and 1 high."""
    data = bytes([2, 2, 0x44, 0x01, 0]) if frame_width else bytes([2, 1, 0x2C, 0])
    body = b"".join(bytes([0x2C, 0, 0, 0, 0, frame_width, 0, 1, 0, 0]) + data for _ in range(frames))
    return b"GIF89a" + bytes([1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 0, 0]) + body + b";"


def bmp_seeds():
    seeds = []
    for name in sorted(os.listdir(os.path.join(FIXTURES, "gfx"))):
        if not name.endswith(".bmp"):
            continue
        data = fixture("gfx", name)
        if name in ("bmp-palette-4.bmp", "bmp-rle8.bmp", "bmp-v4-32.bmp"):
            # 18: width, 22: height, 28: bits per pixel, 30: compression.
            seeds += with_broken(name[:-4], data, (18, 22, 28, 30))
        else:
            seeds.append((name[:-4], data))
    return seeds


def ico_seeds():
    seeds = []
    for name in sorted(os.listdir(os.path.join(FIXTURES, "gfx"))):
        if name.endswith(".ico"):
            # 4: image count, 14: size of the first image, 18: its offset.
            seeds += with_broken(name[:-4], fixture("gfx", name), (4, 14, 18))
    return seeds


def image_seeds():
    red, clear = b"\xff\x00\x00\xff", b"\x00\x00\x00\x00"
    seeds = with_broken("png", png(2, 2, [red + clear, clear + red]), (16, 20))
    for name in ("jpeg-grey.jpg", "jpeg-progressive.jpg", "gif-disposal.gif", "bmp-palette-4.bmp", "ico-png.ico"):
        seeds += with_broken(name.replace(".", "-"), fixture("gfx", name))
    seeds.append(("gif-zero-width-frame", gif_frames(1, 0)))
    seeds.append(("gif-many-frames", gif_frames(200, 1)))
    return seeds


# --- fonts --------------------------------------------------------------------------------------


def tiny_font(cff):
    from io import BytesIO

    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.t2CharStringPen import T2CharStringPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    glyphs = [".notdef", "A", "space"]
    builder = FontBuilder(1000, isTTF=not cff)
    builder.setupGlyphOrder(glyphs)
    builder.setupCharacterMap({0x41: "A", 0x20: "space"})

    def draw(pen):
        pen.moveTo((100, 0))
        pen.lineTo((500, 700))
        pen.lineTo((900, 0))
        pen.closePath()

    if cff:
        outlines = {}
        for glyph in glyphs:
            pen = T2CharStringPen(600, None)
            if glyph == "A":
                draw(pen)
            outlines[glyph] = pen.getCharString()
        builder.setupCFF("SeedSans", {"FullName": "Seed Sans"}, outlines, {})
    else:
        outlines = {}
        for glyph in glyphs:
            pen = TTGlyphPen(None)
            if glyph == "A":
                draw(pen)
            outlines[glyph] = pen.glyph()
        builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics({glyph: (600, 100) for glyph in glyphs})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Seed Sans", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    out = BytesIO()
    builder.save(out)
    return out.getvalue()


def font_seeds():
    # 4: the number of tables; 12 + 8: the first table's offset.
    seeds = with_broken("ttf", tiny_font(False), (4, 20))
    seeds += with_broken("otf-cff", tiny_font(True), (4, 20))
    seeds += with_broken("bdf", fixture("fonts", "TestBitmap.bdf"))
    return seeds


# --- CSS ----------------------------------------------------------------------------------------


def latin1(text):
    """The fuzz text format: a flag byte (0: Latin-1), then the text."""
    return b"\x00" + text.encode("latin-1")


def utf16(text):
    """The flag byte 1: UTF-16 code units, little-endian."""
    return b"\x01" + text.encode("utf-16-le")


CSS_TEXTS = [
    ("rules", "p { color: red; margin: 1em 2px } div > p.note, #main a:hover { padding: 0 }"),
    ("media", "@media print and (min-width: 600px) { p { display: none } } @media screen { a { color: #0f0 } }"),
    ("keyframes", "@keyframes k { from { left: 0 } 50%, 75% { left: 5px } to { left: 10px } } a { animation: k 1s }"),
    ("import-font-face", '@import url("x.css") screen; @font-face { font-family: "F"; src: url(f.ttf) }'),
    ("values", "b { background: linear-gradient(to top left, #eee 10%, rgba(0,0,0,.5)) no-repeat 0 0; "
     "border: 1px solid rgb(1 2 3); transform: translate(10px) rotate(45deg); box-shadow: inset 1px 2px 3px #000 }"),
    ("escapes-strings", 'q::before { content: "\\201C" "\\"" attr(x) } .\\31 a { font-family: \'A B\', serif }'),
    ("important-inline", "color: red !important; width: calc(100% - 2px); --var: { a b }"),
    ("comments", "/* a */ p /* b */ { /* c */ color: blue } /* unclosed"),
    ("unclosed", 'p { color: red; background: url(a.png'),
    ("stray-tokens", "}} ;; p { ; : red; color } @ { } <!-- p{} --> \\"),
    ("nested-braces", "a { b { c { d: e } } } [x=\"y\"] { } :not(p) { z: 1 }"),
]

SELECTOR_TEXTS = [
    ("structural", "li:first-child, li:last-child, li:only-child, li:nth-child(odd), p:nth-child(3) { a: 1 }"),
    ("combinators", "div p, div > p, h1 + p, h1 ~ p, ul ul li, * > * { a: 1 }"),
    ("attributes", "[title], [title=one], [title^=o], [title$=b], [title*=\"-\"], [title~=y], [lang|=en] { a: 1 }"),
    ("classes-ids", ".a.b, #d1.note, a.item:hover, div#x > .y { a: 1 }"),
    ("negations", "li:not(.first), p:not(#a), :not([x]), a:not(:hover)::before { a: 1 }"),
    ("pseudo-elements", "p::before, p:after, p::first-letter, a:link:visited:active:focus { a: 1 }"),
    ("broken", "p:nth-child(, .., #, [a=, :not(, > > p, ~ { a: 1 } :: { }"),
]


def css_seeds(texts):
    seeds = [(name, latin1(text)) for name, text in texts]
    seeds.append((texts[0][0] + "-utf16", utf16(texts[0][1] + " p::after { content: \"\u00e9\u4e2d\" }")))
    return seeds


def main():
    sheet = fixture("css", "sample.css").decode("utf-8")
    write_corpus("bmp_read", bmp_seeds())
    write_corpus("ico_read", ico_seeds())
    write_corpus("image_decode", image_seeds())
    write_corpus("font_load", font_seeds())
    write_corpus("css_parser", css_seeds(CSS_TEXTS) + [("sample-sheet", b"\x00" + sheet.encode("latin-1", "replace"))])
    selectors = fixture("css", "match_selectors.txt").decode("utf-8").split("\n")
    fixture_rules = ("fixture-selectors", " ".join(s + " { a: 1 }" for s in selectors if s))
    write_corpus("css_selectors", css_seeds(SELECTOR_TEXTS + [fixture_rules]))


if __name__ == "__main__":
    main()
