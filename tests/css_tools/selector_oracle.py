#!/usr/bin/env python3
"""Selector matching oracle: css_dump --match against lxml.html with cssselect's HTMLTranslator.

Both read tests/fixtures/css/match.html; the tag lists of the two trees must agree, then every
selector of match_selectors.txt and a seeded set of random selectors over the page's names must
match the same elements. Weights are compared with cssselect's specificity (256a + 16b + c) where
both count alike: no pseudo-elements, no negations, at most one attribute condition per compound.
The same selectors, and a few groups, as queries of the styled node (css_dump --query): the root's
GetJQueryList must find cssselect's elements in document order.
"""
import random
import re
import subprocess
import sys
import tempfile

import cssselect
import lxml.html

TAGS = ["li", "p", "div", "td", "a", "span", "ul", "h2", "*"]
CLASSES = [".a", ".b", ".item", ".note", ".main"]
CONDITIONS = ["[title]", "[title=one]", "[title~=y]", "[lang|=en]", "[title^=a]", "[title$=e]", "[title*=\"-\"]"]
PSEUDOS = [":first-child", ":last-child", ":only-child", ":nth-child(odd)", ":nth-child(even)", ":nth-child(2)"]
NEGATIONS = [":not(.a)", ":not([title])", ":not(:first-child)", ":not(#d1)"]
COMBINATORS = [" ", " > ", " + ", " ~ "]
# Queries of several selectors: the matches of all, each once, in document order.
GROUPS = ["p, li", "li.a, .note, ul > li", "span, a, div", "h2 + p, #d1, [title]"]


def random_compound(rng):
    parts = [rng.choice(TAGS)] if rng.random() < 0.7 else [""]
    if rng.random() < 0.3:
        parts.append(rng.choice(CLASSES))
    if rng.random() < 0.2:
        parts.append(rng.choice(CONDITIONS))
    if rng.random() < 0.2:
        parts.append(rng.choice(PSEUDOS))
    if rng.random() < 0.1:
        parts.append(rng.choice(NEGATIONS))
    text = "".join(parts)
    return text or "*"


def random_selectors(count):
    rng = random.Random(20)
    out = []
    for _ in range(count):
        compounds = [random_compound(rng) for _ in range(rng.randint(1, 4))]
        text = compounds[0]
        for compound in compounds[1:]:
            text += rng.choice(COMBINATORS) + compound
        out.append(text)
    return out


def dump_lines(dump, mode, html, selectors):
    """css_dump's output lines for the selectors, one a line, in mode --match or --query."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write("\n".join(selectors) + "\n")
        f.flush()
        return subprocess.run([dump, mode, html, f.name], check=True, capture_output=True,
                              text=True).stdout.splitlines()


def ours(dump, html, selectors):
    result = []
    for line in dump_lines(dump, "--match", html, selectors):
        if line == "-":
            result.append(None)
            continue
        weight, indexes = line.split("\t")
        result.append((int(weight), [int(i) for i in indexes.split()]))
    return result


def our_queries(dump, html, selectors):
    return [[int(i) for i in line.split()] for line in dump_lines(dump, "--query", html, selectors)]


def compare_queries(dump, html, root, position, selectors):
    """GetJQueryList from the root finds what cssselect finds, in document order."""
    translator = cssselect.HTMLTranslator()
    failures = 0
    for selector, got in zip(selectors, our_queries(dump, html, selectors)):
        expected = [position[e] for e in root.xpath(translator.css_to_xpath(selector))]
        if ":" in selector:
            expected = [i for i in expected if i != 0]  # the root element's only-child, as above
            got = [i for i in got if i != 0]
        if got != expected:
            print(f"query {selector!r}: ours {got}, cssselect {expected}")
            failures += 1
    return failures


def comparable_weight(selector):
    if ":not(" in selector or "::" in selector:
        return False
    return all(compound.count("[") <= 1 for compound in re.split(r"[ >+~]+", selector))


def main():
    dump, fixtures = sys.argv[1], sys.argv[2]
    html = fixtures + "/match.html"
    with open(html, encoding="utf-8") as f:
        root = lxml.html.document_fromstring(f.read())
    elements = [e for e in root.iter() if isinstance(e.tag, str)]
    our_tags = subprocess.run([dump, "--tags", html], check=True, capture_output=True,
                              text=True).stdout.split()
    if our_tags != [e.tag for e in elements]:
        print("the trees differ:", our_tags, [e.tag for e in elements])
        return 1
    position = {e: i for i, e in enumerate(elements)}
    with open(fixtures + "/match_selectors.txt", encoding="utf-8") as f:
        selectors = [line.strip() for line in f if line.strip()]
    selectors += random_selectors(300)

    translator = cssselect.HTMLTranslator()
    failures = 0
    for selector, got in zip(selectors, ours(dump, html, selectors)):
        xpath = translator.css_to_xpath(selector)
        expected = sorted(position[e] for e in root.xpath(xpath))
        if ":" in selector:
            # The root element is an only child of the document node here; cssselect gives it
            # first-child and last-child but not only-child.
            expected = [i for i in expected if i != 0]
            got = got and (got[0], [i for i in got[1] if i != 0])
        if got is None:
            print(f"{selector!r}: not read")
            failures += 1
            continue
        weight, indexes = got
        if indexes != expected:
            print(f"{selector!r}: ours {indexes}, cssselect {expected}")
            failures += 1
        if comparable_weight(selector):
            a, b, c = cssselect.parse(selector)[0].specificity()
            if weight != 256 * a + 16 * b + c:
                print(f"{selector!r}: weight {weight}, cssselect {256 * a + 16 * b + c}")
                failures += 1
    failures += compare_queries(dump, html, root, position, selectors + GROUPS)
    print(f"{len(selectors)} selectors, {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
