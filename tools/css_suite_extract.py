#!/usr/bin/python3
"""Copies the sampled CSS test pages out of the shared archive into tests/css-suite/pages/, with every
file they load (style sheets, images, fonts, imported sheets, followed through the sheets too) and
nothing else, and the page list with each page's family (the archive's families.py) into
tests/css-suite/pages.tsv.

    /usr/bin/python3 tools/css_suite_extract.py ARCHIVE.tar.gz PAGES.txt

ARCHIVE.tar.gz and PAGES.txt are the shared render archive and its sample list; families.py lies beside
the archive. The suite's pages
never change once committed: a new sample goes beside the old one, it does not edit it.
"""
import os
import re
import shutil
import sys
import tarfile
import tempfile
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUITE = os.path.join(ROOT, "tests", "css-suite")

# What a page or sheet may load: attributes, url() and @import "…".
REFERENCES = [
    re.compile(rb"""(?:href|src|data)\s*=\s*["']?([^"'\s>]+)""", re.I),
    re.compile(rb"""url\(\s*["']?([^"')\s]+)""", re.I),
    re.compile(rb"""@import\s+["']([^"']+)""", re.I),
]
FOLLOWED = (".htm", ".html", ".xht", ".xhtml", ".css", ".svg")


def references(path):
    with open(path, "rb") as fh:
        data = fh.read()
    for pattern in REFERENCES:
        for match in pattern.finditer(data):
            url = match.group(1).decode("utf-8", "replace")
            if re.match(r"^[a-z][a-z0-9+.-]*:", url, re.I) or url.startswith(("#", "/")):
                continue
            url = urllib.parse.unquote(url.split("#", 1)[0].split("?", 1)[0])
            if url:
                yield url


def closure(render_dir, pages):
    """The pages and every local file they load, as paths relative to render_dir."""
    seen, todo = set(), list(pages)
    while todo:
        rel = todo.pop()
        if rel in seen:
            continue
        seen.add(rel)
        if not rel.lower().endswith(FOLLOWED):
            continue
        base = os.path.dirname(rel)
        for url in references(os.path.join(render_dir, rel)):
            target = os.path.normpath(os.path.join(base, url))
            if target.startswith("..") or not os.path.isfile(os.path.join(render_dir, target)):
                continue
            todo.append(target)
    return sorted(seen)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    archive, page_list = sys.argv[1:]
    with open(page_list) as fh:
        pages = [ln.strip() for ln in fh if ln.strip() and not ln.startswith("#")]
    with tempfile.TemporaryDirectory() as work:
        with tarfile.open(archive) as tar:
            # Plain files and folders only, each inside the work folder.
            members = [m for m in tar.getmembers() if (m.isfile() or m.isdir())
                       and not os.path.isabs(m.name) and ".." not in m.name.split("/")]
            tar.extractall(work, members)
        render_dir = os.path.join(work, "render")
        files = closure(render_dir, pages)
        out = os.path.join(SUITE, "pages")
        shutil.rmtree(out, ignore_errors=True)
        for rel in files:
            os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
            shutil.copyfile(os.path.join(render_dir, rel), os.path.join(out, rel))
    sys.path.insert(0, os.path.dirname(os.path.abspath(archive)))
    from families import family
    with open(os.path.join(SUITE, "pages.tsv"), "w") as fh:
        fh.write("# page\tfamily\n")
        for page in pages:
            fh.write(f"{page}\t{family(page)}\n")
    print(f"{len(pages)} pages, {len(files) - len(pages)} files they load, in {out}")


if __name__ == "__main__":
    main()
