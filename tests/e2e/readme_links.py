#!/usr/bin/env python3
"""The relative links of a Markdown file as a reader follows them where the file lies: each link
and picture must lead to a file or folder beside it, and a link to a heading (#windows, or
docs/x.md#part) to a heading that exists, under the anchor GitHub and most viewers give it.

    python3 readme_links.py FOLDER/README.md ...    # prints each dead link; exit code 1 if any
"""

import os
import re
import sys
import unicodedata
import urllib.parse

# [text](target "title") and ![alt](target); [label]: target definitions.
INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def prose_lines(text):
    """The lines that Markdown reads as prose: fenced and indented code blocks left out, since
    they hold no links or headings."""
    lines, fenced, previous_blank = [], False, True
    for line in text.split("\n"):
        if re.match(r"^ {0,3}(```|~~~)", line):
            fenced = not fenced
            lines.append("")
            continue
        indented_code = previous_blank and re.match(r"^( {4}|\t)", line)
        if fenced or indented_code:
            lines.append("")
            # An indented block goes on while its lines stay indented.
            previous_blank = bool(indented_code)
            continue
        previous_blank = not line.strip()
        lines.append(line)
    return lines


def slug(heading):
    """GitHub's anchor of a heading: its text without code marks and link targets, lower case,
    without punctuation, spaces as hyphens."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading).replace("`", "")
    text = "".join(c for c in text.lower()
                   if c in " -_" or unicodedata.category(c)[0] in "LNM")
    return text.replace(" ", "-")


def anchors(path):
    found, counts = set(), {}
    with open(path, encoding="utf-8") as f:
        for line in prose_lines(f.read()):
            match = HEADING.match(line)
            if not match:
                continue
            base = slug(match.group(2))
            n = counts.get(base, 0)
            counts[base] = n + 1
            found.add(base if n == 0 else f"{base}-{n}")
    return found


def links(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for number, line in enumerate(prose_lines(text), 1):
        line = re.sub(r"`+[^`]*`+", "", line)  # code spans hold no links
        for match in INLINE.finditer(line):
            yield number, match.group(1)
        match = DEFINITION.match(line)
        if match:
            yield number, match.group(1)


def dead_links(path):
    """Each relative link of the Markdown file `path` that leads nowhere, as "line N: target:
    why"."""
    dead = []
    folder = os.path.dirname(os.path.abspath(path))
    for number, target in links(path):
        if not target or SCHEME.match(target) or target.startswith("//"):
            continue
        part, _, fragment = target.partition("#")
        destination = os.path.normpath(os.path.join(folder, urllib.parse.unquote(part))) if part else path
        if not os.path.exists(destination):
            dead.append(f"line {number}: {target}: no {os.path.relpath(destination, folder)} beside it")
        elif fragment and destination.endswith(".md") and os.path.isfile(destination):
            if urllib.parse.unquote(fragment).lower() not in anchors(destination):
                dead.append(f"line {number}: {target}: no heading with the anchor #{fragment}")
    return dead


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    failed = False
    for name in sys.argv[1:]:
        for entry in dead_links(name):
            print(f"{name}: {entry}")
            failed = True
    sys.exit(1 if failed else 0)
