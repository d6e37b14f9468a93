#!/usr/bin/env python3
"""Compares the CSS tokenizer (through css_dump) with tinycss2.

compare: seeded inputs from the subset where the tokenizer follows CSS Syntax (identifiers with
escapes and characters above U+00FF, strings without line breaks, hashes, numbers, table units
followed by a character that ends an identifier, percentages right after the number, comments,
blanks, punctuation, functions, unquoted url( ) must give the same kinds, texts and float32 values,
tinycss2's blocks flattened into open and close tokens.

corpus: every string of the css-parsing-tests files runs through css_dump, tokens and rules; the
run must not fail.
"""
import json
import os
import random
import struct
import subprocess
import sys
import tempfile

import tinycss2

CORPUS = "/usr/share/python-tinycss2-common/css-parsing-tests"
UNITS = ["px", "pt", "pc", "cm", "mm", "in", "em", "ex", "ms", "s", "deg", "rem", "vw", "vh"]
CLOSE = {"{": "}", "[": "]", "(": ")"}


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def ident(rng):
    first = rng.choice("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") if rng.random() < 0.8 else "一"
    rest = "".join(rng.choice("abcxyz-_019\u4e00\u00ff\u0100") for _ in range(rng.randrange(0, 6)))
    name = first + rest.replace("\u00ff", "")
    if rng.random() < 0.2:
        name += "\\%06x" % rng.choice([0x41, 0x4E00, 0x1F600]) + "z"
    if rng.random() < 0.1:
        name += "\\(" + "q"
    return name


def number(rng):
    whole = str(rng.randrange(0, 100000))
    text = whole
    if rng.random() < 0.4:
        text += "." + str(rng.randrange(0, 1000))
    if rng.random() < 0.15:
        text += "e" + rng.choice(["", "-", "+"]) + str(rng.randrange(0, 9))
    if rng.random() < 0.3:
        text = "-" + text
    return text


def fragment(rng, depth):
    kind = rng.randrange(12)
    if kind == 0:
        return ident(rng)
    if kind == 1:
        quote = rng.choice("'\"")
        content = "".join(rng.choice(["a", " ", "\\" + quote, "x\u4e00", "\\\\", "é"]) for _ in range(rng.randrange(0, 5)))
        return quote + content + quote
    if kind == 2:
        return "#" + ident(rng)
    if kind == 3:
        return number(rng)
    if kind == 4:
        return number(rng) + rng.choice(UNITS)
    if kind == 5:
        return number(rng) + "%"
    if kind == 6:
        return "/*" + rng.choice(["", " c ", "**", "/"]) + "*/"
    if kind == 7:
        return rng.choice([",", ":", ";", "!", "*", ">", "~", "=", "|", "^", "$", "/", "?", "&"])
    if kind == 8 and depth < 3:
        return rng.choice(["f", "rgb", "calc", "var"]) + "(" + body(rng, depth + 1) + ")"
    if kind == 9 and depth < 3:
        open_ = rng.choice("{[(")
        return open_ + body(rng, depth + 1) + CLOSE[open_]
    if kind == 10:
        return "url(" + rng.choice(["a.png", "x/y.gif?q=1", "data:z"]) + ")"
    return "@" + ident(rng)


def body(rng, depth):
    count = rng.randrange(1, 12 if depth == 0 else 5)
    return "".join(fragment(rng, depth) + rng.choice([" ", "\t", "\n ", "  "]) for _ in range(count))


def expected(nodes):
    out = []
    for n in nodes:
        t = n.type
        if t == "whitespace":
            out.append(("space", n.value, 0.0))
        elif t == "comment":
            out.append(("comment", n.value, 0.0))
        elif t == "ident":
            out.append(("ident", n.value, 0.0))
        elif t == "at-keyword":
            out.append(("at", "@" + n.value, 0.0))
        elif t == "hash":
            out.append(("hash", n.value, 0.0))
        elif t == "string":
            out.append(("string", n.value, 0.0))
        elif t == "url":
            out.append(("url", n.value, 0.0))
        elif t == "number":
            out.append(("number", n.representation, f32(n.value)))
        elif t == "percentage":
            out.append(("percentage", n.representation + "%", f32(n.value)))
        elif t == "dimension":
            out.append(("dimension", n.representation + n.unit, f32(n.value)))
        elif t == "literal":
            kind = n.value if n.value in ",:;" else "delim"
            out.append((kind, n.value, 0.0))
        elif t == "function":
            out.append(("function", n.name, 0.0))
            out.append(("(", "(", 0.0))
            out.extend(expected(n.arguments))
            out.append((")", ")", 0.0))
        elif t in ("() block", "[] block", "{} block"):
            out.append((t[0], t[0], 0.0))
            out.extend(expected(n.content))
            out.append((t[1], t[1], 0.0))
        else:
            out.append((t, "", 0.0))
    return out


def dump(tool, text):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".css", delete=False) as f:
        f.write(text)
        path = f.name
    try:
        result = subprocess.run([tool, path], capture_output=True, text=True, encoding="utf-8", check=True,
                                timeout=60)
    finally:
        os.unlink(path)
    return [(t["kind"], t["text"], f32(t["value"])) for t in map(json.loads, result.stdout.splitlines())]


def compare(tool):
    rng = random.Random(19)
    failures = 0
    tokens = 0
    for case in range(400):
        text = body(rng, 0).lstrip()
        ours = dump(tool, text)
        theirs = expected(tinycss2.parse_component_value_list(text))
        tokens += len(theirs)
        if ours != theirs:
            failures += 1
            if failures <= 5:
                print("case %d: %r" % (case, text))
                for i, (a, b) in enumerate(zip(ours, theirs)):
                    if a != b:
                        print("  token %d: ours %r, tinycss2 %r" % (i, a, b))
                        break
                else:
                    print("  lengths: ours %d, tinycss2 %d" % (len(ours), len(theirs)))
    print("%d of 400 inputs (%d tokens) differ" % (failures, tokens))
    return failures == 0


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, list):
        for item in node:
            yield from strings(item)


def corpus(tool):
    texts = []
    for name in sorted(os.listdir(CORPUS)):
        if name.endswith(".json"):
            with open(os.path.join(CORPUS, name), encoding="utf-8") as f:
                texts.extend(strings(json.load(f)[0::2]))
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for i, text in enumerate(texts):
            paths.append(os.path.join(folder, "%d.css" % i))
            with open(paths[-1], "w", encoding="utf-8", errors="surrogatepass") as f:
                f.write(text)
        subprocess.run([tool, "--sheet"] + paths, check=True, timeout=600)
    print("%d corpus texts read" % len(texts))
    return len(texts) > 0


if __name__ == "__main__":
    tool, mode = sys.argv[1], sys.argv[2]
    sys.exit(0 if (compare(tool) if mode == "compare" else corpus(tool)) else 1)
