#!/usr/bin/python3
"""Parses an HTML file as a browser does (html5lib, the HTML5 parsing
algorithm) and prints every parse error, one a line: "line:column code".

Exits 0 when there is none, 1 when there are, and 77 when html5lib is
missing. It runs with the system's own Python (see the first line): html5lib
comes as the Debian package python3-html5lib, built for that interpreter.
"""
import sys

try:
    import html5lib
except ImportError:
    print("html5lib is not installed (Debian: python3-html5lib)")
    sys.exit(77)


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    parser = html5lib.HTMLParser()
    parser.parse(data, transport_encoding="utf-8")
    for (line, column), code, _ in parser.errors:
        print(f"{line}:{column} {code}")
    return 1 if parser.errors else 0


if __name__ == "__main__":
    sys.exit(main())
