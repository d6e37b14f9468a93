#!/usr/bin/env python3
"""Cascade oracle: css_dump --cascade against a reference cascade on tinycss2, cssselect and lxml.

Both read tests/fixtures/css/cascade.html and cascade.css. The reference reads the sheet with
tinycss2 (rules at the top level and inside @media blocks, whose queries it evaluates for the medium
and viewport width), matches each selector with cssselect's HTMLTranslator on lxml's tree, and gives
each property of each element the declaration that wins by importance, then specificity
(256a + 16b + c), then source order (the selector's, then the declaration's within its rule). Ours is
the last item per property of the element's weight list. The two are compared by the position of the
winning declaration's property name in the text, for a screen at 1024, 700 and 500 pixels and for
print.

The sheet keeps to what both count alike: no repeated universal rules, pseudo-elements, dynamic
states, inline styles, 16 or more classes, compounds with two conditions or negations (whose
argument the selector weight here leaves uncounted).
"""
import re
import subprocess
import sys

import cssselect
import lxml.html
import tinycss2

CONFIGURATIONS = [("screen", 1024), ("screen", 700), ("screen", 500), ("print", 1024)]


def line_starts(text):
    starts = [0]
    for i, c in enumerate(text):
        if c == "\n":
            starts.append(i + 1)
    return starts


def media_matches(prelude, medium, width):
    """Each comma-separated query: an optional medium and width features joined by "and"."""
    for query in prelude.split(","):
        words = query.strip().lower()
        ok = True
        for feature, value in re.findall(r"\(\s*([a-z-]+)\s*:\s*(\d+)px\s*\)", words):
            value = int(value)
            if feature == "min-width":
                ok = ok and width >= value
            elif feature == "max-width":
                ok = ok and width <= value
            else:
                ok = False
        media = re.sub(r"\([^)]*\)", "", words).replace("and", " ").split()
        if media and media[0] not in ("all", medium):
            ok = False
        if ok:
            return True
    return False


def read_rules(css):
    """(selector texts, declarations (name, important, offset)) per style rule with its media prelude."""
    starts = line_starts(css)
    rules = []

    def walk(nodes, media):
        for node in nodes:
            if node.type == "qualified-rule":
                selectors = [s.strip() for s in tinycss2.serialize(node.prelude).split(",")]
                declarations = []
                for d in tinycss2.parse_declaration_list(node.content, skip_whitespace=True, skip_comments=True):
                    if d.type != "declaration":
                        continue
                    offset = starts[d.source_line - 1] + d.source_column
                    assert css[offset - 1:].lower().startswith(d.lower_name), (d.lower_name, offset)
                    declarations.append((d.lower_name, d.important, offset))
                rules.append((selectors, declarations, media))
            elif node.type == "at-rule" and node.lower_at_keyword == "media":
                prelude = tinycss2.serialize(node.prelude)
                walk(tinycss2.parse_rule_list(node.content, skip_whitespace=True, skip_comments=True), prelude)

    walk(tinycss2.parse_stylesheet(css, skip_whitespace=True, skip_comments=True), None)
    return rules


def reference(root, elements, rules, medium, width):
    translator = cssselect.HTMLTranslator()
    position = {e: i for i, e in enumerate(elements)}
    best = [dict() for _ in elements]  # property -> (key, offset)
    selector_index = 0
    for selectors, declarations, media in rules:
        applies = media is None or media_matches(media, medium, width)
        for text in selectors:
            selector_index += 1
            if not applies:
                continue
            a, b, c = cssselect.parse(text)[0].specificity()
            weight = 256 * a + 16 * b + c
            for e in root.xpath(translator.css_to_xpath(text)):
                winners = best[position[e]]
                for order, (name, important, offset) in enumerate(declarations):
                    key = (important, weight, selector_index, order)
                    if name not in winners or key > winners[name][0]:
                        winners[name] = (key, offset)
    return [{name: offset for name, (_, offset) in winners.items()} for winners in best]


def ours(dump, html, css, medium, width):
    lines = subprocess.run([dump, "--cascade", html, css, medium, str(width)], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    result = []
    for line in lines:
        pairs = (item.split("=") for item in line.split())
        result.append({name: int(offset) for name, offset in pairs})
    return result


def main():
    dump, fixtures = sys.argv[1], sys.argv[2]
    html, css_path = fixtures + "/cascade.html", fixtures + "/cascade.css"
    with open(html, encoding="utf-8") as f:
        root = lxml.html.document_fromstring(f.read())
    elements = [e for e in root.iter() if isinstance(e.tag, str)]
    our_tags = subprocess.run([dump, "--tags", html], check=True, capture_output=True, text=True).stdout.split()
    if our_tags != [e.tag for e in elements]:
        print("the trees differ:", our_tags, [e.tag for e in elements])
        return 1
    with open(css_path, encoding="utf-8") as f:
        css = f.read()
    rules = read_rules(css)
    failures = compared = 0
    for medium, width in CONFIGURATIONS:
        expected = reference(root, elements, rules, medium, width)
        got = ours(dump, html, css_path, medium, width)
        if len(got) != len(expected):
            print(f"{medium} {width}: {len(got)} elements, expected {len(expected)}")
            return 1
        for i, (mine, theirs) in enumerate(zip(got, expected)):
            compared += len(theirs)
            if mine != theirs:
                failures += 1
                print(f"{medium} {width}: element {i} <{elements[i].tag}>: ours {mine}, reference {theirs}")
    declarations = sum(len(d) for _, d, _ in rules)
    print(f"{len(rules)} rules, {declarations} declarations, {len(elements)} elements, "
          f"{len(CONFIGURATIONS)} media: {compared} winners compared, {failures} elements differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
