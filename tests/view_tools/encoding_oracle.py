#!/usr/bin/env python3
"""Writes tests/fixtures/view/document/encodings.tsv: byte strings a document is loaded from, with
the text Python's codecs read from them, for the loader tests to compare with.

One case a line, tab-separated: name, loader ("file" or "stream"), the encoding and code page a
stream is given, the encoding the document must report, the bytes (hex) and the text of the element
with id "t" (hex of its UTF-8)."""
import pathlib

BODY = "é€ж😀"
CP1252 = bytes(b for b in range(0x80, 0xA0) if b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D))


def page(text):
    return "<p id=t>" + text + "</p>"


def case(name, data, loader, encoding, text, stream_encoding="heDefault", code_page=0):
    return "\t".join([name, loader, stream_encoding, str(code_page), encoding, data.hex(), text.encode("utf-8").hex()])


def t_of(decoded):
    return decoded[len("<p id=t>"):-len("</p>")]


def main():
    cases = []
    utf8 = page(BODY).encode("utf-8")
    for loader in ("file", "stream"):
        cases.append(case("UTF-8 with mark", b"\xef\xbb\xbf" + utf8, loader, "heUTF8", BODY))
        cases.append(case("UTF-16 LE", b"\xff\xfe" + page(BODY).encode("utf-16-le"), loader, "heUTF16", BODY))
        cases.append(case("UTF-16 BE", b"\xfe\xff" + page(BODY).encode("utf-16-be"), loader, "heUTF16", BODY))
        # A mark wins over the encoding the stream is given.
        cases.append(case("UTF-8 mark over UTF-16", b"\xef\xbb\xbf" + utf8, loader, "heUTF8", BODY,
                          "heUTF16"))
    # Without a mark, a file that is UTF-8 throughout is read as UTF-8; other bytes in the system code
    # page. A stream is read in the encoding it is given.
    cases.append(case("UTF-8 without mark", utf8, "file", "heUTF8", BODY))
    cases.append(case("UTF-8 without mark", utf8, "stream", "heUTF8", BODY))
    broken = page(BODY + "\xe9").encode("utf-8").replace("\xe9".encode("utf-8"), b"\xe9")
    cases.append(case("UTF-8 with a stray cp1252 byte", broken, "file", "heDefault", t_of(broken.decode("cp1252"))))
    cp1252 = b"<p id=t>" + CP1252 + b"</p>"
    cases.append(case("cp1252 80-9F", cp1252, "file", "heDefault", t_of(cp1252.decode("cp1252"))))
    cases.append(case("cp1252 80-9F", cp1252, "stream", "heANSI", t_of(cp1252.decode("cp1252")), "heANSI", 1252))
    cases.append(case("cp1252 80-9F as system page", cp1252, "stream", "heANSI", t_of(cp1252.decode("cp1252")),
                      "heANSI", 0))
    cases.append(case("UTF-16 LE without mark", page(BODY).encode("utf-16-le"), "stream", "heUTF16", BODY, "heUTF16"))
    # A meta charset reads a file's text again; a file declaring a single-byte page is read in it even
    # when its bytes are UTF-8 throughout, as browsers do; a stream decoded as UTF-8 stays as it was read.
    cyrillic = "<meta charset=windows-1251>" + page("жизнь")
    cp1251 = cyrillic.encode("cp1251")
    cases.append(case("meta charset windows-1251", cp1251, "file", "heANSI", "жизнь"))
    utf8_meta = cyrillic.encode("utf-8")
    cases.append(case("meta charset windows-1251 in UTF-8", utf8_meta, "file", "heANSI",
                      t_of(utf8_meta.decode("cp1251")[len("<meta charset=windows-1251>"):])))
    cases.append(case("meta charset windows-1251 in UTF-8", utf8_meta, "stream", "heUTF8", "жизнь"))
    out = pathlib.Path(__file__).resolve().parent.parent / "fixtures/view/document/encodings.tsv"
    out.write_text("\n".join(cases) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
