#!/usr/bin/env python3
"""End-to-end tests of the command line and of the installed program: `cmake --install` into a
temporary prefix and the .deb from `cpack -G DEB` unpacked with `dpkg-deb -x` (never installed
system-wide), each program run from an empty folder under Xvfb.

    python3 package_e2e.py installed_from_empty_folder --binary build/corvelle --data data --build build

CORVELLE_CMAKE and CORVELLE_CPACK name the cmake and cpack of the build (else those on PATH).
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import SKIP, Program, RunFolder, Xvfb, data_complete, expect, expect_equal, main

# The shipped init.txt: an 800 x 600 window.
SHIPPED_SIZE = (800, 600)
OWN_SETTINGS = "width=640\nheight=480\ncolorbit=24\nfullscreen=n\nlanguage=0\n"


def tool(variable, name):
    return os.environ.get(variable) or shutil.which(name) or name


def run_quietly(command, what):
    result = subprocess.run(command, capture_output=True, text=True, timeout=240)
    expect(result.returncode == 0, f"{what} exited with {result.returncode}: {result.stderr.strip()[-2000:]}")
    return result.stdout


def no_display_env():
    return {key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}


def check_words(executable):
    """--version and --help alone: their text on standard output, nothing on standard error, exit 0,
    and no display needed: opening a window here would end with 1."""
    with RunFolder(None, None) as empty:
        for word, start in (("--version", "corvelle "), ("--help", "Usage: corvelle")):
            with Program(empty, env=no_display_env(), executable=executable, arguments=[word]) as program:
                expect_equal(program.wait(), 0, f"exit code of {word}")
                expect(program.stdout.startswith(start), f"{word} printed {program.stdout!r}")
                expect_equal(program.stderr, "", f"standard error of {word}")
                if word == "--version":
                    expect_equal(program.stdout.count("\n"), 1, f"lines printed by {word}")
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


def check_layout(root, data_files):
    for program in ("corvelle", "corvelle-bench"):
        path = os.path.join(root, "bin", program)
        expect(os.access(path, os.X_OK), f"no program {path}")
    data = os.path.join(root, "share", "corvelle", "data")
    expect_equal(sorted(os.listdir(data)), data_files, f"files in {data}")
    for part in (("doc", "corvelle", "README.md"), ("applications", "corvelle.desktop"),
                 ("icons", "hicolor", "32x32", "apps", "corvelle.png"),
                 ("icons", "hicolor", "256x256", "apps", "corvelle.png")):
        expect(os.path.isfile(os.path.join(root, "share", *part)), f"no {os.path.join('share', *part)}")


def installed_from_empty_folder(args):
    with Installed(args.build) as installed:
        check_layout(installed.prefix, sorted(os.listdir(args.data)))
        executable = installed.path("bin", "corvelle")
        check_words(executable)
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
        x.press(window, "s", until=lambda: os.path.isfile(shot) and os.path.getsize(shot) == 640 * 480 * 3)
        x.press(window, "Escape", until=lambda: not program.running())
        expect_equal(program.wait(), 0, "exit code after Escape")
        expect_equal(run.files(), ["data", "screen00.raw"], "files in the working folder")
        expect_equal(os.listdir(os.path.join(run.path, "data")), ["init.txt"], "files in its data/")
        expect_equal(sorted(os.listdir(installed.path("share", "corvelle", "data"))), sorted(os.listdir(args.data)),
                     "files in the installed data folder")


def deb_from_empty_folder(args):
    if not shutil.which("dpkg-deb"):
        print("skipped: no dpkg-deb", file=sys.stderr)
        return SKIP
    work = tempfile.mkdtemp(prefix="corvelle_deb_")
    try:
        run_quietly([tool("CORVELLE_CPACK", "cpack"), "-G", "DEB", "--config",
                     os.path.join(args.build, "CPackConfig.cmake"), "-B", work], "cpack -G DEB")
        packages = [name for name in os.listdir(work) if name.endswith(".deb")]
        expect_equal(len(packages), 1, f"packages made in {work}: {packages}")
        package = os.path.join(work, packages[0])
        depends = [entry.strip().split(" ")[0] for entry in
                   run_quietly(["dpkg-deb", "-f", package, "Depends"], "dpkg-deb -f").split(",")]
        for needed in ("libsdl2-2.0-0", "libgl1", "libglu1-mesa", "libgl1-mesa-dri", "xfonts-base"):
            expect(needed in depends, f"{needed} missing from Depends: {depends}")
        root = os.path.join(work, "root")
        run_quietly(["dpkg-deb", "-x", package, root], "dpkg-deb -x")
        check_layout(os.path.join(root, "usr"), sorted(os.listdir(args.data)))
        executable = os.path.join(root, "usr", "bin", "corvelle")
        check_words(executable)
        with Xvfb(1024, 768) as x, RunFolder(None, None) as empty:
            runs_its_window(x, empty, SHIPPED_SIZE, executable=executable)
            expect_equal(empty.files(), [], "files left in the working folder")
    finally:
        shutil.rmtree(work, ignore_errors=True)


TESTS = {
    "command_line": command_line,
    "installed_from_empty_folder": installed_from_empty_folder,
    "own_settings_beside_installed": own_settings_beside_installed,
    "deb_from_empty_folder": deb_from_empty_folder,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
