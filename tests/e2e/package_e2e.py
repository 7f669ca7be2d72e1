#!/usr/bin/env python3
"""End-to-end tests of the command line and of the installed program: `cmake --install` into a
temporary prefix and the .deb from `cpack -G DEB` unpacked with `dpkg-deb -x` (never installed
system-wide), each program run from an empty folder under Xvfb; the .deb as Debian judges it
(lintian, appstreamcli, desktop-file-validate) and as its documents read (the licences, the
changelog, the manual pages, the README's links); and the maintainer Debian would refuse.

    python3 package_e2e.py installed_from_empty_folder --binary build/corvelle --data data --build build

The .deb is the one in --packages (which ctest's fixture makes once for these tests), else one
made for the test; either is made from what the build holds, without building
(cmake/staged_package.cmake). CORVELLE_CMAKE and CORVELLE_CPACK name the cmake and cpack of the
build (else those on PATH).
"""

import configparser
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (FRAME_TIMEOUT, SKIP, Program, RunFolder, Xvfb, data_complete, expect, expect_equal, main,
                          wait_until)
from readme_links import dead_links

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The AppStream identifier, and the file AppStream wants it in.
APPSTREAM_ID = "org.example.corvelle"
METAINFO = ("metainfo", f"{APPSTREAM_ID}.metainfo.xml")
# The maintainer the tests give the packages they make (`cpack -D`), whatever the build folder
# found: the commit's author may well be one that Debian refuses (and cpack with it).
TEST_MAINTAINER = "Corvelle package tests <package-tests@corvelle.org>"
STAGED_PACKAGE = os.path.join(REPOSITORY, "cmake", "staged_package.cmake")
# Where Debian keeps the font's notice (fonts-dejavu-core, which the font's generator reads).
DEBIAN_FONT_COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright"
DEBIAN_FAST_FLOAT_COPYRIGHT = "/usr/share/doc/libfast-float-dev/copyright"

# The shipped init.txt: an 800 x 600 window.
SHIPPED_SIZE = (800, 600)
OWN_SETTINGS = "width=640\nheight=480\ncolorbit=24\nfullscreen=n\nlanguage=0\n"


def tool(variable, name):
    return os.environ.get(variable) or shutil.which(name) or name


def run_quietly(command, what):
    result = subprocess.run(command, capture_output=True, text=True, timeout=240)
    expect(result.returncode == 0, f"{what} exited with {result.returncode}: {result.stderr.strip()[-2000:]}")
    return result.stdout


def staged_package(build, generator, folder, maintainer=None):
    """Makes the build folder's package of `generator` (DEB, ZIP) in `folder`, as `cpack -G` makes
    it there, without building anything (cmake/staged_package.cmake), signed by `maintainer` when
    it is a .deb; returns the files made."""
    signed = [f"-DMAINTAINER={maintainer}"] if maintainer else []
    run_quietly([tool("CORVELLE_CMAKE", "cmake"), f"-DBUILD={os.path.abspath(build)}", f"-DGENERATOR={generator}",
                 f"-DOUTPUT={folder}", *signed, "-P", STAGED_PACKAGE], f"the {generator} package of {build}")
    return sorted(os.listdir(folder))


def no_display_env():
    return {key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}


def check_words(executable, data_folder=None):
    """--version and --help alone: their text on standard output, nothing on standard error, exit 0,
    and no display needed: opening a window here would end with 1. The help names the installed
    `data_folder` the program reads, or, with none, says that it reads the working folder's only."""
    with RunFolder(None, None) as empty:
        for word, start in (("--version", "corvelle "), ("--help", "Usage: corvelle")):
            with Program(empty, env=no_display_env(), executable=executable, arguments=[word]) as program:
                expect_equal(program.wait(), 0, f"exit code of {word}")
                expect(program.stdout.startswith(start), f"{word} printed {program.stdout!r}")
                expect_equal(program.stderr, "", f"standard error of {word}")
                if word == "--version":
                    expect_equal(program.stdout.count("\n"), 1, f"lines printed by {word}")
                else:
                    folders = " ".join(program.stdout.split())
                    says = f"the installed data folder, {data_folder}." if data_folder else \
                        "data/ in the working folder only: this program has no installed data folder"
                    expect(says in folders, f"{word} does not say '{says}': {program.stdout!r}")
        expect_equal(empty.files(), [], "files left by --version and --help")


def runs_its_window(x, folder, size, executable=None, arguments=()):
    """Starts the program, waits for its window of `size`, lets it draw a few frames with no box
    up, then ends it with Escape and expects exit code 0."""
    with Program(folder, x, executable=executable, arguments=arguments) as program:
        window = x.wait_for_window("Corvelle")
        expect_equal(x.geometry(window)[2:], size, "client size")
        with x.input(window) as keys:
            keys.frames(2)
        expect(program.running(), f"the program ended by itself: {program.stderr!r}")
        expect_equal([name for _, name in x.windows() if name and name != "Corvelle"], [], "other windows")
        x.press(window, "Escape", until=lambda: not program.running())
        expect_equal(program.wait(), 0, "exit code after Escape")


def command_line(args):
    check_words(os.path.abspath(args.binary))
    if not data_complete(args.data):
        return SKIP
    # Any other command line is ignored: the program runs as without one.
    for arguments in (["--version", "--help"], ["-v"], ["--help", "extra"]):
        with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, OWN_SETTINGS) as run:
            runs_its_window(x, run, (640, 480), arguments=arguments)
    return None


class Installed:
    """`cmake --install` of the build folder into a temporary prefix, removed afterwards."""

    def __init__(self, build):
        self.build = build
        self.prefix = None

    def __enter__(self):
        self.prefix = tempfile.mkdtemp(prefix="corvelle_prefix_")
        run_quietly([tool("CORVELLE_CMAKE", "cmake"), "--install", self.build, "--prefix", self.prefix],
                    "cmake --install")
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.prefix, ignore_errors=True)
        return False

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)


def check_layout(root, data_files, deb=False):
    """The programs, the data and the documents under the prefix `root`; the changelog, which
    its maintainer signs, only in the .deb."""
    for program in ("corvelle", "corvelle-bench"):
        path = os.path.join(root, "bin", program)
        expect(os.access(path, os.X_OK), f"no program {path}")
    data = os.path.join(root, "share", "corvelle", "data")
    expect_equal(sorted(os.listdir(data)), data_files, f"files in {data}")
    for part in (("doc", "corvelle", "README.md"), ("doc", "corvelle", "copyright"),
                 ("applications", "corvelle.desktop"),
                 ("man", "man6", "corvelle.6.gz"), ("man", "man6", "corvelle-bench.6.gz"), METAINFO,
                 ("icons", "hicolor", "32x32", "apps", "corvelle.png"),
                 ("icons", "hicolor", "256x256", "apps", "corvelle.png")):
        expect(os.path.isfile(os.path.join(root, "share", *part)), f"no {os.path.join('share', *part)}")
    changelog = os.path.join(root, "share", "doc", "corvelle", "changelog.gz")
    expect_equal(os.path.isfile(changelog), deb, f"whether there is a {changelog}")


def installed_from_empty_folder(args):
    with Installed(args.build) as installed:
        check_layout(installed.prefix, sorted(os.listdir(args.data)))
        executable = installed.path("bin", "corvelle")
        check_words(executable, installed.path("share", "corvelle", "data") + "/")
        with Xvfb(1024, 768) as x, RunFolder(None, None) as empty:
            runs_its_window(x, empty, SHIPPED_SIZE, executable=executable)
            expect_equal(empty.files(), [], "files left in the working folder")


def own_settings_beside_installed(args):
    """A data/ that holds only init.txt: its settings, everything else from the installed folder,
    and the screenshot in the working folder."""
    with Installed(args.build) as installed, Xvfb(1024, 768) as x, \
            RunFolder(None, None, OWN_SETTINGS) as run, \
            Program(run, x, executable=installed.path("bin", "corvelle")) as program:
        window = x.wait_for_window("Corvelle")
        expect_equal(x.geometry(window)[2:], (640, 480), "client size from the working folder's init.txt")
        with x.input(window) as keys:
            keys.frames(2)
        expect(program.running(), f"the program ended by itself: {program.stderr!r}")
        shot = os.path.join(run.path, "screen00.raw")
        # A tap, shorter than the auto-repeat's delay: one key-down, one file.
        x.tap(window, "s")
        wait_until(lambda: os.path.isfile(shot) and os.path.getsize(shot) == 640 * 480 * 3, FRAME_TIMEOUT,
                   "screen00.raw written")
        x.press(window, "Escape", until=lambda: not program.running())
        expect_equal(program.wait(), 0, "exit code after Escape")
        expect_equal(run.files(), ["data", "screen00.raw"], "files in the working folder")
        expect_equal(os.listdir(os.path.join(run.path, "data")), ["init.txt"], "files in its data/")
        expect_equal(sorted(os.listdir(installed.path("share", "corvelle", "data"))), sorted(os.listdir(args.data)),
                     "files in the installed data folder")


class BuiltDeb:
    """The .deb of the build folder, as `cpack -G DEB` makes it there: the one in `packages`, or
    one made in a temporary folder; unpacked with `dpkg-deb -x` into a temporary folder, which
    goes afterwards."""

    def __init__(self, build, packages=None):
        self.build = build
        self.packages = packages
        self.work = None

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="corvelle_deb_")
        folder = self.packages
        if not folder:
            folder = os.path.join(self.work, "made")
            staged_package(self.build, "DEB", folder, TEST_MAINTAINER)
        packages = [name for name in os.listdir(folder) if name.endswith(".deb")]
        expect_equal(len(packages), 1, f"packages in {folder}: {packages}")
        self.package = os.path.join(folder, packages[0])
        self.root = os.path.join(self.work, "root")
        run_quietly(["dpkg-deb", "-x", self.package, self.root], "dpkg-deb -x")
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    def field(self, name):
        return run_quietly(["dpkg-deb", "-f", self.package, name], "dpkg-deb -f").strip()

    def relations(self, name):
        return [entry.strip().split(" ")[0] for entry in self.field(name).split(",")]

    def path(self, *parts):
        return os.path.join(self.root, "usr", *parts)


def deb_from_empty_folder(args):
    if not shutil.which("dpkg-deb"):
        print("skipped: no dpkg-deb", file=sys.stderr)
        return SKIP
    with BuiltDeb(args.build, args.packages) as deb:
        depends = deb.relations("Depends")
        for needed in ("libsdl2-2.0-0", "libgl1", "libgl1-mesa-dri"):
            expect(needed in depends, f"{needed} missing from Depends: {depends}")
        # The programs compute what GLU gave them (matrices, mipmaps) themselves.
        expect("libglu1-mesa" not in depends, f"the package depends on GLU: {depends}")
        # The X server reads the core fonts, not the program: a desktop has them.
        expect("xfonts-base" not in depends, f"xfonts-base in Depends: {depends}")
        expect("xfonts-base" in deb.relations("Recommends"), "xfonts-base missing from Recommends")
        check_layout(deb.path(), sorted(os.listdir(args.data)), deb=True)
        executable = deb.path("bin", "corvelle")
        check_words(executable, deb.path("share", "corvelle", "data") + "/")
        with Xvfb(1024, 768) as x, RunFolder(None, None) as empty:
            runs_its_window(x, empty, SHIPPED_SIZE, executable=executable)
            expect_equal(empty.files(), [], "files left in the working folder")


def checked_tool(name):
    path = shutil.which(name)
    expect(path, f"{name} is not installed (scripts/install-deps.sh installs it)")
    return path


# How each checker marks an error or a warning: lintian and appstreamcli with a tag's level
# ("E: corvelle: ..."), desktop-file-validate after the file's name ("x.desktop: error: ...").
LEVELS = r"^[EW]: "
DESKTOP_LEVELS = r": (error|warning): "


def judged(command, what, findings_pattern):
    """Runs a checker; a failing exit or any line that `findings_pattern` finds fails the test,
    with those lines (or the whole output). Returns the output."""
    result = subprocess.run(command, capture_output=True, text=True, timeout=240)
    output = (result.stdout + result.stderr).strip()
    findings = [line for line in output.splitlines() if re.search(findings_pattern, line)]
    expect(result.returncode == 0 and not findings,
           f"{what} exited with {result.returncode} and found:\n" + "\n".join(findings or [output]))
    return output


def deb_judged_by_debian_tools(args):
    """lintian on the package (no error or warning at its default level; informational tags and
    overrides are shown), appstreamcli on the unpacked tree (the metadata, its file's name, the
    desktop entry it launches) and desktop-file-validate on the desktop entry."""
    lintian, appstream, desktop = (checked_tool(name) for name in
                                   ("lintian", "appstreamcli", "desktop-file-validate"))
    with BuiltDeb(args.build, args.packages) as deb:
        print(judged([lintian, "--fail-on", "error,warning", "--display-info", "--show-overrides",
                      deb.package], "lintian", LEVELS))
        judged([appstream, "validate-tree", "--no-net", "--explain", deb.root], "appstreamcli validate-tree", LEVELS)
        judged([desktop, deb.path("share", "applications", "corvelle.desktop")], "desktop-file-validate",
               DESKTOP_LEVELS)


def paragraphs(path):
    with open(path, encoding="utf-8") as f:
        return f.read().strip("\n").split("\n\n")


def dep5(path):
    """The stanzas of a machine-readable copyright file, each a dict of its fields; a field's
    continuation lines joined with line feeds, "." lines as blank ones."""
    stanzas = []
    with open(path, encoding="utf-8") as f:
        for block in f.read().strip("\n").split("\n\n"):
            fields, name = {}, None
            for line in block.split("\n"):
                if line.startswith(" ") and name:
                    fields[name] += "\n" + ("" if line.strip() == "." else line[1:])
                else:
                    name, _, value = line.partition(":")
                    fields[name] = value.strip()
            stanzas.append(fields)
    return stanzas


def licence_texts(args):
    """The licence texts in the repository, in the .deb and beside the installed data: the
    copyright file names both licences and the files each covers, quotes LICENSE and the font's
    notice word for word, and gives the copyright of fast_float, compiled into the programs; the
    notices are Debian's own for the font and for fast_float."""
    licence = paragraphs(os.path.join(REPOSITORY, "LICENSE"))
    font_notice = paragraphs(os.path.join(args.data, "font-licence.txt"))
    expect(licence[1].startswith("Copyright (c) ") and licence[1].endswith(" Corvelle developers"),
           f"the notice of LICENSE: {licence[1]!r}")
    with BuiltDeb(args.build, args.packages) as deb:
        stanzas = dep5(deb.path("share", "doc", "corvelle", "copyright"))
        expect_equal(stanzas[0].get("Format"), "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
                     "the copyright file's format")
        covered = {stanza["Files"]: (stanza["License"], stanza["Copyright"]) for stanza in stanzas if "Files" in stanza}
        expect_equal(covered, {"*": ("Expat", licence[1]),
                               "data/font.bmp data/font-licence.txt": ("bitstream-vera", font_notice[1])},
                     "files, licences and copyright of the copyright file")
        texts = {stanza["License"].split("\n")[0]: stanza["License"].partition("\n")[2]
                 for stanza in stanzas if "License" in stanza and "Files" not in stanza}
        expect_equal(texts, {"Expat": "\n\n".join(licence[2:]), "bitstream-vera": "\n\n".join(font_notice[2:])},
                     "the licence texts of the copyright file")
        # fast_float's code is compiled into the programs: its copyright lines, as Debian gives them,
        # stand in the header's comment, under the Expat licence quoted for Corvelle.
        debian = {stanza.get("Files"): stanza for stanza in dep5(DEBIAN_FAST_FLOAT_COPYRIGHT)}["*"]
        comment = [line.strip() for line in stanzas[0].get("Comment", "").split("\n")]
        fast_float = [line.strip() for line in debian["Copyright"].split("\n")]
        expect(" ".join(fast_float) in " ".join(comment) and "Expat" in debian["License"],
               f"the copyright file's comment lacks fast_float's copyright lines from {DEBIAN_FAST_FLOAT_COPYRIGHT}")
        with open(deb.path("share", "corvelle", "data", "font-licence.txt"), encoding="utf-8") as f, \
                open(os.path.join(args.data, "font-licence.txt"), encoding="utf-8") as g:
            expect(f.read() == g.read(), "the installed font notice differs from data/font-licence.txt")
    if os.path.isfile(DEBIAN_FONT_COPYRIGHT):
        debian = {stanza.get("Files"): stanza for stanza in dep5(DEBIAN_FONT_COPYRIGHT)}["*"]
        expect_equal(debian["License"].partition("\n")[2], "\n\n".join(font_notice[2:]),
                     f"the font's licence against {DEBIAN_FONT_COPYRIGHT}")
        expect_equal([line.strip() for line in debian["Copyright"].split("\n")], font_notice[1].split("\n"),
                     f"the font's copyright lines against {DEBIAN_FONT_COPYRIGHT}")


def rendered_page(page):
    """A manual page as man shows it (plain text), failing on anything man warns of."""
    result = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True, timeout=60,
                            env=dict(os.environ, LC_ALL="C", MANWIDTH="100", MANPAGER="cat", PAGER="cat"))
    expect(result.returncode == 0 and not result.stderr.strip(),
           f"man -l {page} exited with {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def help_options(executable):
    result = subprocess.run([executable, "--help"], capture_output=True, text=True, timeout=60, env=no_display_env())
    expect_equal(result.returncode, 0, f"exit code of {executable} --help")
    return sorted(set(re.findall(r"(?<![\w/+-])--?[a-z][a-z-]*", result.stdout)))


def deb_documents(args):
    """The changelog (this version's entry first, signed by the package's maintainer), the
    AppStream metadata's newest release and screenshots, the desktop entry's Slovak, and the
    manual pages: man shows them without a warning
    and finds them by name in the package's manual folder (as `man corvelle` once installed);
    each page has the sections a manual page has and names every option of its program's
    --help and the package's data folder."""
    checked_tool("man")
    with BuiltDeb(args.build, args.packages) as deb:
        version = deb.field("Version")
        with gzip.open(deb.path("share", "doc", "corvelle", "changelog.gz"), "rt", encoding="utf-8") as f:
            changelog = f.read().split("\n")
        expect(changelog[0].startswith(f"corvelle ({version}) "), f"newest changelog entry: {changelog[0]!r}")
        signature = next(line for line in changelog if line.startswith(" -- "))
        expect_equal(signature[4:].split("  ")[0], deb.field("Maintainer"), "who signs the changelog")
        expect_equal(deb.field("Maintainer"), TEST_MAINTAINER, "the maintainer given to cpack")
        metainfo = ElementTree.parse(deb.path("share", *METAINFO)).getroot()
        expect_equal(metainfo.findtext("id"), APPSTREAM_ID, "the AppStream identifier")
        releases = [release.get("version") for release in metainfo.iter("release")]
        expect_equal(releases[:1], [version], "newest release of the AppStream metadata")
        # Screenshots only where the build was told where the pictures are published.
        pictures = cache_value(args.build, "CORVELLE_PICTURES_URL")
        images = [image.text for image in metainfo.iter("image")]
        expect_equal(bool(images), bool(pictures), f"screenshots {images} with CORVELLE_PICTURES_URL '{pictures}'")
        expect(all(image.startswith(pictures) for image in images), f"screenshots {images} outside {pictures}")

        # The desktop entry in the program's two languages, English and Slovak.
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(deb.path("share", "applications", "corvelle.desktop"), encoding="utf-8")
        fields = entry["Desktop Entry"]
        untranslated = [key + "[sk]" for key in ("Name", "GenericName", "Comment", "Keywords")
                        if key in fields and not fields.get(key + "[sk]", "").strip()]
        expect_equal(untranslated, [], "the desktop entry's fields without their Slovak")

        data_folder = "/usr/share/corvelle/data/"
        for program in ("corvelle", "corvelle-bench"):
            page = deb.path("share", "man", "man6", f"{program}.6.gz")
            found = subprocess.run(["man", "-w", program], capture_output=True, text=True, timeout=60,
                                   env=dict(os.environ, MANPATH=deb.path("share", "man")))
            expect_equal(found.stdout.strip(), page, f"the page man finds for {program}")
            text = rendered_page(page)
            for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS"):
                expect(re.search(rf"^{section}$", text, re.MULTILINE), f"no section {section} in {page}")
            expect(re.search(rf"^ +{re.escape(program)} - \S", text, re.MULTILINE), f"the NAME line of {page}")
            words = set(re.findall(r"(?<![\w/+-])--?[a-z][a-z-]*", text))
            missing = [option for option in help_options(deb.path("bin", program)) if option not in words]
            expect_equal(missing, [], f"options of {program} --help missing from {page}")
            expect(data_folder in text, f"{page} does not name {data_folder}")


def cache_value(build, name):
    """A variable of the build folder's CMakeCache.txt, "" when it has none."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            if key.split(":")[0] == name:
                return value
    return ""


def readme_links(args):
    """Every relative link of the README leads somewhere, where it is read: in the repository, in
    the installed tree and in the .deb (the zips' tests check theirs)."""
    with Installed(args.build) as installed, BuiltDeb(args.build, args.packages) as deb:
        for where, readme in (("the repository", os.path.join(REPOSITORY, "README.md")),
                              ("the installed tree", installed.path("share", "doc", "corvelle", "README.md")),
                              ("the .deb", deb.path("share", "doc", "corvelle", "README.md"))):
            expect_equal(dead_links(readme), [], f"dead links of the README in {where}")


# (maintainer, refused): what Debian takes as a maintainer and what it does not.
MAINTAINERS = [
    ("Jane Doe <jane@corvelle.org>", False),
    ("Jane Doe <jane.doe+deb@mail.corvelle.co.uk>", False),
    ("Jane Doe <noreplies@corvelle.org>", False),           # a mailbox that only looks like one
    ("Jane Doe <jane@example.com>", True),
    ("Jane Doe <jane@lists.example.org>", True),
    ("Jane Doe <jane@example.net>", True),
    ("Jane Doe <jane@corvelle.example>", True),
    ("Jane Doe <jane@host.invalid>", True),
    ("Jane Doe <jane@build.test>", True),
    ("Jane Doe <jane@machine.localhost>", True),
    ("Jane Doe <jane@printer.local>", True),
    ("Jane Doe <jane@CORVELLE.EXAMPLE>", True),
    ("Jane Doe <noreply@corvelle.org>", True),
    ("Jane Doe <No-Reply@corvelle.org>", True),
    ("Jane Doe <do-not-reply+ci@corvelle.org>", True),
    ("Jane Doe <1234+jane@users.noreply.github.com>", True),
    ("Jane Doe <jane@localhost>", True),
    ("Jane Doe <jane@corvelle>", True),
    ("<jane@corvelle.org>", True),
    ("Jane Doe jane@corvelle.org", True),
]


def maintainer_check(addresses):
    """What cmake/maintainer_address.cmake says of each address: "" when accepted, else why not."""
    result = subprocess.run([tool("CORVELLE_CMAKE", "cmake"), f"-DADDRESSES={';'.join(addresses)}", "-P",
                             os.path.join(REPOSITORY, "cmake", "maintainer_address.cmake")],
                            capture_output=True, text=True, timeout=60)
    expect_equal(result.returncode, 0, f"cmake -P maintainer_address.cmake: {result.stderr}")
    verdicts = {}
    for line in result.stderr.splitlines():
        verdict, address, why = (line.split("\t") + ["", ""])[:3]
        verdicts[address] = why if verdict == "refused" else ""
    return verdicts


class SourceCopy:
    """The repository's files (tracked, or new and not ignored) as they stand now, copied into a temporary folder as a git
    repository of one commit by `author`, and configured there without tests or benchmarks (so
    nothing is built): a build folder of that commit, for the maintainer it finds."""

    def __init__(self, author, *options, env=None):
        self.author, self.options, self.env = author, options, env
        self.work = None

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="corvelle_source_")
        self.source = os.path.join(self.work, "source")
        self.build = os.path.join(self.work, "build")
        files = subprocess.run(["git", "-C", REPOSITORY, "ls-files", "-z", "--cached", "--others", "--exclude-standard"], capture_output=True, check=True,
                               timeout=60).stdout.decode().split("\0")
        for name in filter(None, files):
            if os.path.isfile(os.path.join(REPOSITORY, name)):
                os.makedirs(os.path.dirname(os.path.join(self.source, name)), exist_ok=True)
                shutil.copy2(os.path.join(REPOSITORY, name), os.path.join(self.source, name))
        git = ["git", "-C", self.source, "-c", "user.name=Corvelle tests", "-c", "user.email=tests@corvelle.org"]
        for command in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", "copy", f"--author={self.author}"]):
            run_quietly(git + command, f"git {command[0]}")
        self.configured = self.configure(*self.options)
        return self

    def configure(self, *options):
        return subprocess.run([tool("CORVELLE_CMAKE", "cmake"), "-S", self.source, "-B", self.build,
                               "-DCORVELLE_TESTS=OFF", "-DCORVELLE_BENCH=OFF", *options],
                              capture_output=True, text=True, timeout=240, env=self.env)

    def __exit__(self, *exc):
        shutil.rmtree(self.work, ignore_errors=True)
        return False


def maintainer_refused(args):
    """Debian's rules for a maintainer, address by address; a commit author at a reserved domain
    makes cpack stop before it packs anything, saying why and which variable to set; a
    CORVELLE_MAINTAINER that Debian refuses stops the configuration. The same configuration,
    given where the pictures are published, puts them in the AppStream metadata as screenshots."""
    verdicts = maintainer_check([address for address, _ in MAINTAINERS])
    wrong = [(address, verdicts.get(address)) for address, refused in MAINTAINERS
             if address not in verdicts or bool(verdicts[address]) != refused]
    expect_equal(wrong, [], "addresses judged wrongly (address, reason given)")

    author = "Jane Doe <jane@users.noreply.corvelle.example>"
    environment = {key: value for key, value in os.environ.items() if key not in ("DEBEMAIL", "DEBFULLNAME")}
    pictures = "https://corvelle.org/docs/pictures/"
    with SourceCopy(author, f"-DCORVELLE_PICTURES_URL={pictures}", env=environment) as copy:
        expect_equal(copy.configured.returncode, 0, f"configuring the copy: {copy.configured.stderr[-2000:]}")
        # CMake wraps its messages: they are read with their blanks as single spaces.
        warned = " ".join(copy.configured.stderr.split())
        expect(author in warned and "CORVELLE_MAINTAINER" in warned, f"the configuration's warning: {warned[-2000:]}")
        packages = os.path.join(copy.work, "packages")
        packed = subprocess.run([tool("CORVELLE_CPACK", "cpack"), "-G", "DEB", "--config",
                                 os.path.join(copy.build, "CPackConfig.cmake"), "-B", packages],
                                capture_output=True, text=True, timeout=240)
        said = packed.stdout + packed.stderr
        expect(packed.returncode != 0, f"cpack -G DEB made a package for {author}: {said[-2000:]}")
        for part in (author, ".example", "CORVELLE_MAINTAINER"):
            expect(part in " ".join(said.split()), f"cpack's refusal does not name {part}: {said[-2000:]}")
        made = [name for name in os.listdir(packages) if name.endswith(".deb")] if os.path.isdir(packages) else []
        expect_equal(made, [], "packages made")

        metainfo = os.path.join(copy.build, "packaging", f"{APPSTREAM_ID}.metainfo.xml")
        images = [image.text for image in ElementTree.parse(metainfo).getroot().iter("image")]
        expect_equal(images, [pictures + "blur_radial.png", pictures + "help_english.png"], "the screenshots")
        expect(all(os.path.isfile(os.path.join(REPOSITORY, "docs", "pictures", image[len(pictures):]))
                   for image in images), f"screenshots {images} that docs/pictures/ lacks")
        judged([checked_tool("appstreamcli"), "validate", "--no-net", "--explain", metainfo],
               "appstreamcli validate with screenshots", LEVELS)

        refused = copy.configure("-DCORVELLE_MAINTAINER=Jane Doe <jane@corvelle.test>")
        said = " ".join(refused.stderr.split())
        expect(refused.returncode != 0 and "CORVELLE_MAINTAINER" in said and ".test" in said,
               f"configuring with a refused CORVELLE_MAINTAINER: {refused.returncode}, {said[-2000:]}")


TESTS = {
    "command_line": command_line,
    "installed_from_empty_folder": installed_from_empty_folder,
    "own_settings_beside_installed": own_settings_beside_installed,
    "deb_from_empty_folder": deb_from_empty_folder,
    "deb_judged_by_debian_tools": deb_judged_by_debian_tools,
    "licence_texts": licence_texts,
    "deb_documents": deb_documents,
    "readme_links": readme_links,
    "maintainer_refused": maintainer_refused,
}

def add_arguments(parser):
    parser.add_argument("--packages", help="the folder holding the build's .deb (else one is made for the test)")


if __name__ == "__main__":
    sys.exit(main(TESTS, add_arguments))
