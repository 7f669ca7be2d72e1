#!/usr/bin/env python3
"""Checks that a document names only what the tree holds.

    python3 scripts/check-doc-names.py docs/architecture.md [more.md ...]

Every path the document writes (in code font or not: `shell/main_loop.cpp`, platform/sdl/,
effect/window_scene.h) must exist in the repository (but for those in the build folders, which a
build makes), and every name it writes in code font
(`pollEvents`, `Scene::drawFrame`, `WM_MOUSELEAVE`, `acts(keys, Control::Help)`) must occur as a
whole word in a tracked file outside docs/ and the README, so that a renamed function, a moved file
or a message a backend no longer handles shows up as a failure here instead of as a wrong map.
Fenced blocks are read as code font. Prints each unknown name with its line and exits with 1 when
there is one, 0 otherwise.
"""
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# A path: folders (a system header in angle brackets is not the tree's) and a file name with an extension, or a folder with its slash (shell/, tests/e2e/).
PATH = re.compile(r"(?<![\w./<-])((?:[A-Za-z0-9_.-]+/)+(?:[A-Za-z0-9_*.-]+\.[A-Za-z0-9]+)?)(?![\w/-])")
FILE_NAME = re.compile(r"^[A-Za-z0-9_-]+\.(?:cpp|h|py|js|html|cmake|sh|md|txt|json|rc|ico|in|manifest)$")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
CODE_SPAN = re.compile(r"`([^`]+)`")
# Names that are the language's or the shell's own, not the tree's.
KNOWN = {"true", "false", "nullptr", "const", "int", "bool", "void", "char", "float", "double"}


def tracked_files():
    listing = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True, check=False)
    if listing.returncode == 0:
        return [name for name in listing.stdout.decode().split("\0") if name]
    # An unpacked copy without git: everything outside the build folders.
    return [str(p.relative_to(ROOT)) for p in ROOT.rglob("*")
            if p.is_file() and not p.relative_to(ROOT).parts[0].startswith(("build", ".git"))]


def words_of_tree(files):
    words = set()
    for name in files:
        if name.startswith("docs/") or name.endswith(".md") or "/fixtures/" in name or "/corpus/" in name:
            continue
        try:
            text = (ROOT / name).read_text(encoding="utf-8", errors="replace")
        except (IsADirectoryError, FileNotFoundError):
            continue
        words.update(NAME.findall(text))
    return words


def path_exists(path, files, basenames):
    # The build folders (build/, build-web/page/, ...) are what a build makes, absent from a clone.
    if path.split("/")[0].startswith("build"):
        return True
    if "*" in path:
        return any(Path(name).match(path) for name in files)
    if (ROOT / path).exists():
        return True
    # A bare file name written with a path of its own folder only (sdl_keys.cpp after
    # platform/sdl/sdl_events.cpp) is found by its name.
    return "/" not in path.rstrip("/") and path in basenames


def code_parts(lines):
    """(line number, text, in code font) for every stretch of the document."""
    fenced = False
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            yield number, line, True
            continue
        last = 0
        for span in CODE_SPAN.finditer(line):
            yield number, line[last:span.start()], False
            yield number, span.group(1), True
            last = span.end()
        yield number, line[last:], False


def check(document, files, basenames, words):
    faults = []
    lines = (ROOT / document).read_text(encoding="utf-8").splitlines()
    for number, text, code in code_parts(lines):
        paths = [m.group(1) for m in PATH.finditer(text)]
        for path in paths:
            if not path_exists(path, files, basenames):
                faults.append(f"{document}:{number}: no such path: {path}")
        if not code:
            continue
        rest = PATH.sub(" ", text)
        for token in rest.split():
            if FILE_NAME.match(token.strip("(),;:.")):
                name = token.strip("(),;:.")
                if name not in basenames:
                    faults.append(f"{document}:{number}: no such file: {name}")
                rest = rest.replace(token, " ")
        for name in NAME.findall(rest):
            if len(name) > 1 and name not in KNOWN and name not in words:
                faults.append(f"{document}:{number}: not in the tree: {name}")
    return faults


def main(documents):
    files = tracked_files()
    basenames = {Path(name).name for name in files}
    words = words_of_tree(files)
    faults = []
    for document in documents:
        faults += check(document, files, basenames, words)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["docs/architecture.md"]))
