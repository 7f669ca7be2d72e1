#!/usr/bin/env python3
"""The third-party notices a package must carry for what its toolchain linked into it: each
library's section, with its copyright lines and its licence's whole text as the Debian packages
on this machine give them (compared word for word, whatever the line breaks).

    python3 package_notices.py windows|web NOTICES.txt    # prints what is missing; exit code 1 if any
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from package_e2e import dep5

MINGW = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
GCC = "/usr/share/doc/gcc-mingw-w64-base/copyright"
EMSCRIPTEN = "/usr/share/doc/emscripten/copyright"
MUSL = "/usr/share/emscripten/system/lib/libc/musl/COPYRIGHT"
APACHE = "/usr/share/common-licenses/Apache-2.0"
FAST_FLOAT = "/usr/share/doc/libfast-float-dev/copyright"


def words(text):
    return " ".join(text.split())


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def stanza(path, files):
    for fields in dep5(path):
        if files in fields.get("Files", "").split():
            return fields
    raise AssertionError(f"{path} has no stanza for {files}")


def licence_text(path, fields, name=None):
    """The text of the stanza's licence (or of `name`, one of its choices): its own, or the file's
    stand-alone paragraph of that name."""
    first, _, own = fields["License"].partition("\n")
    if name is None and own.strip():
        return own
    name = name or first.strip()
    for other in dep5(path):
        if "Files" not in other and other.get("License", "").partition("\n")[0].strip() == name:
            return other["License"].partition("\n")[2]
    raise AssertionError(f"{path} has no text of the licence {name}")


def from_dep5(path, files, name=None):
    fields = stanza(path, files)
    copyright_lines = [line.strip() for line in fields["Copyright"].split("\n") if line.strip()]
    return copyright_lines + [licence_text(path, fields, name)]


def between(path, start, end):
    text = read(path)
    text = text[text.index(start):]
    return text[:text.index(end)]


# Each package's sections: the title, and the texts (read from the machine's files) it must hold.
SECTIONS = {
    "windows": lambda: [
        ("mingw-w64 runtime", from_dep5(MINGW, "*")),
        ("winpthreads", from_dep5(MINGW, "mingw-w64-libraries/winpthreads/*") +
         from_dep5(MINGW, "mingw-w64-libraries/winpthreads/include/pthread.h")),
        ("GCC runtime libraries: libstdc++ and libgcc",
         [between(GCC, "The following runtime libraries are licensed", "The libbacktrace library"),
          between(GCC, "GCC RUNTIME LIBRARY EXCEPTION", "libquadmath/")]),
        ("fast_float", from_dep5(FAST_FLOAT, "*", "Expat")),
    ],
    "web": lambda: [
        ("emscripten runtime", from_dep5(EMSCRIPTEN, "*", "Expat")),
        ("musl", [read(MUSL)]),
        ("dlmalloc", from_dep5(EMSCRIPTEN, "system/lib/dlmalloc.c")),
        ("libc++, libc++abi and compiler-rt (LLVM)",
         from_dep5(EMSCRIPTEN, "system/lib/libcxx/*") + from_dep5(EMSCRIPTEN, "system/lib/libcxxabi/*") +
         from_dep5(EMSCRIPTEN, "system/lib/compiler-rt/*") + [read(APACHE)]),
        ("fast_float", from_dep5(FAST_FLOAT, "*", "Expat")),
    ],
}


def sections(text):
    """The notices file's sections by title: a title is a line underlined with '='."""
    found, title, body = {}, None, []
    lines = text.split("\n")
    for i, line in enumerate(lines):
        if i + 1 < len(lines) and re.fullmatch(r"=+", lines[i + 1]) and len(lines[i + 1]) == len(line):
            if title is not None:
                found[title] = "\n".join(body)
            title, body = line, []
        elif title is not None:
            body.append(line)
    if title is not None:
        found[title] = "\n".join(body)
    return found


def missing_notices(kind, path):
    """What the notices file at `path` lacks, one line each."""
    have = sections(read(path))
    missing = []
    for title, texts in SECTIONS[kind]():
        if title not in have:
            missing.append(f"no section '{title}' (sections: {sorted(have)})")
            continue
        body = words(have[title])
        for text in texts:
            if words(text) not in body:
                missing.append(f"section '{title}' lacks: {words(text)[:120]}...")
    return missing


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in SECTIONS:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    faults = missing_notices(sys.argv[1], sys.argv[2])
    for fault in faults:
        print(f"{sys.argv[2]}: {fault}")
    sys.exit(1 if faults else 0)
