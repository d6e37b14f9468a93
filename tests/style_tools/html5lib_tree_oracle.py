#!/usr/bin/env python3
"""The tree rules against html5lib: every row of tree_rules.txt marked "same" must give, parsed by
html5lib, the tree the row pins for the styled node (which test_style checks). Rows marked "ours"
are the builder's own departures from HTML and are only listed.

Row format (tab-separated): same|ours, the HTML, the tree written back as HTML. A HTML that starts
with "<html" is parsed as a document, anything else as the content of a body.

Usage: html5lib_tree_oracle.py tree_rules.txt
"""
import sys
import xml.etree.ElementTree as ET

import html5lib

VOID = {"br", "img", "link", "col", "hr", "frame", "input", "meta", "wbr"}


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write(element, out):
    """The element as the styled node's writer prints it: void elements as <x/>, no blanks."""
    out.append("<" + element.tag)
    for name, value in element.attrib.items():
        out.append(' %s="%s"' % (name, escape(value)))
    if element.tag in VOID and not len(element) and not element.text:
        out.append("/>")
    else:
        out.append(">")
        write_content(element, out)
        out.append("</%s>" % element.tag)
    if element.tail:
        out.append(escape(element.tail))


def write_content(element, out):
    if element.text:
        out.append(escape(element.text))
    for child in element:
        write(child, out)


def html5lib_tree(html):
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree", ET), namespaceHTMLElements=False)
    out = []
    if html.startswith("<html"):
        write(parser.parse(html), out)
    else:
        write_content(parser.parseFragment(html, container="body"), out)
    return "".join(out)


def main(path):
    failures = 0
    rows = 0
    with open(path, encoding="utf-8") as rules:
        for line in rules:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            kind, html, expected = line.split("\t")
            got = html5lib_tree(html)
            if kind == "same":
                rows += 1
                if got != expected:
                    failures += 1
                    print("DIFFERS %s\n  ours     %s\n  html5lib %s" % (html, expected, got))
            else:
                print("departure %s\n  ours     %s\n  html5lib %s" % (html, expected, got))
    print("%d rows compared, %d differ" % (rows, failures))
    return 1 if failures or not rows else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
