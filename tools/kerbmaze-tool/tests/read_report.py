#!/usr/bin/env python3
"""Reads the index.html of kerbmaze-tool report with a strict parser and prints
its table as text: a line per body row, its cells' texts separated by tabs
(a backslash, tab or line feed inside a text written as \\\\, \\t, \\n),
then "links:" and the row's link and picture names. Exits 1, saying why, on
anything a strict reader refuses: an end tag that closes no open element, an
element left open, a reference that is not one of the five the page uses or
a numeric one, a byte outside ASCII, or any script, style attribute or event
handler attribute in the body."""
import re
import sys
from html.parser import HTMLParser

VOID = {"meta", "img", "br", "link"}
REFERENCE = re.compile(r"&(?:amp|lt|gt|quot|#39|#x[0-9A-F]+);")


class StrictReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.rows = []
        self.in_body_table = False
        self.cell = None
        self.errors = []

    def error_at(self, what):
        line, column = self.getpos()
        self.errors.append(f"line {line}, column {column}: {what}")

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            self.error_at("a script element")
        for name, _ in attrs:
            if name.startswith("on") or name == "style":
                self.error_at(f"attribute {name} on {tag}")
        if tag not in VOID:
            self.open.append(tag)
        if tag == "tbody":
            self.in_body_table = True
        elif tag == "tr" and self.in_body_table:
            self.rows.append({"cells": [], "links": []})
        elif tag == "td" and self.in_body_table:
            self.cell = []
        elif tag in ("a", "img") and self.in_body_table:
            for name, value in attrs:
                if name in ("href", "src"):
                    self.rows[-1]["links"].append(value)

    def handle_startendtag(self, tag, attrs):
        self.error_at(f"self-closing tag {tag}")

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.error_at(f"end tag {tag} closes no open element (open: {self.open})")
            return
        self.open.pop()
        if tag == "tbody":
            self.in_body_table = False
        elif tag == "td" and self.cell is not None:
            self.rows[-1]["cells"].append("".join(self.cell))
            self.cell = None
        elif tag == "li" and self.cell is not None:
            self.cell.append("|")

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)
        elif self.open and self.open[-1] in ("tr", "tbody", "table") and data.strip():
            self.error_at(f"text {data!r} outside a cell")


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def main():
    raw = open(sys.argv[1], "rb").read()
    try:
        source = raw.decode("ascii")
    except UnicodeDecodeError as error:
        print(f"not ASCII: {error}", file=sys.stderr)
        return 1
    for match in re.finditer(r"&[^;\s]*;?", source):
        if not REFERENCE.fullmatch(match.group(0)):
            print(f"reference {match.group(0)!r} at {match.start()}", file=sys.stderr)
            return 1
    reader = StrictReader()
    reader.feed(source)
    reader.close()
    if reader.open:
        reader.error_at(f"elements left open: {reader.open}")
    if reader.errors:
        print("\n".join(reader.errors), file=sys.stderr)
        return 1
    out = sys.stdout.buffer
    for row in reader.rows:
        out.write(("\t".join(escape(c) for c in row["cells"]) + "\n").encode("utf-8"))
        out.write(("links:" + " ".join(row["links"]) + "\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
