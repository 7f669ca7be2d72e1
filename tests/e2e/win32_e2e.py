#!/usr/bin/env python3
"""End-to-end tests of the Windows program (corvelle.exe) under Wine, each on an Xvfb of its own,
driven with xdotool like the Linux program's tests. Wine shows the program's windows and message
boxes as ordinary X windows named by their title or caption.

    python3 win32_e2e.py window_escape --binary build-win64/corvelle.exe --data data \\
        --build build-win64 --wine-prefix build-win64/wine-prefix.txt

--wine-prefix names the file that holds the path of the test run's Wine prefix (made by
tests/wine/wine_prefix.sh create). Each test works in a copy of that prefix, so that its Wine
desktop belongs to its own X server: one Wine server per prefix keeps one desktop, on the display
of the program that started it.
"""

import contextlib
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import types
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (FRAME_TIMEOUT, SKIP, Program, RunFolder, Xvfb, expect, expect_equal, main, switch_with_f1,
                          wait_until)
from keys_e2e import (a_let_go_d_pressed, ctrl_l_then_l_alone, help_let_go_after_f1, into_slow_frames,
                      max_shift_over_held_frames, quick_chord, screenshots_per_key_down, slow_chord,
                      switches_language_never_lighting)
from media_e2e import BEYOND_TEXTURE_LIMIT, one_bit_bmp
from package_e2e import REPOSITORY, staged_package
from package_notices import missing_notices
from readme_links import dead_links
from screenshot_e2e import read_bmp
from shell_e2e import DISPLAY_CAPTION, WINDOW_640, needs_scene

# Wine starts its own services in a fresh copy of the prefix before the program's first window.
START_TIMEOUT = 150


class WinePrefix:
    """A copy of the test run's Wine prefix in a temporary folder: hard links to its files, but
    registry files of its own (Wine writes those, always as new files). Use as a context manager;
    its Wine server is ended and the copy removed afterwards."""

    def __init__(self, state_file):
        self.state_file = state_file
        self.path = None

    def __enter__(self):
        try:
            with open(self.state_file) as f:
                template = f.readline().strip()
        except OSError:
            template = ""
        expect(template and os.path.isdir(os.path.join(template, "drive_c")),
               f"no Wine prefix named in {self.state_file} (run the test wine_prefix_create first)")
        self.path = os.path.join(tempfile.mkdtemp(prefix="corvelle_wine_e2e_"), "prefix")
        shutil.copytree(template, self.path, symlinks=True, copy_function=os.link)
        for name in os.listdir(template):
            if name.endswith(".reg"):
                os.remove(os.path.join(self.path, name))
                shutil.copy2(os.path.join(template, name), os.path.join(self.path, name))
        return self

    def env(self, xvfb):
        return dict(xvfb.env(), WINEPREFIX=self.path, WINEDEBUG="-all")

    def __exit__(self, *exc):
        if self.path:
            # Ended and waited for: the next copy's folder may get this one's inode number, and
            # with it the same server socket.
            for option in ("-k", "-w"):
                subprocess.run(["wineserver", option], env=dict(os.environ, WINEPREFIX=self.path),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
            shutil.rmtree(os.path.dirname(self.path), ignore_errors=True)
        return False


class WineProgram(Program):
    """The RunFolder's copy of the program, or `executable`, run by Wine in `prefix` on the Xvfb
    with the RunFolder as working folder."""

    def __init__(self, folder, xvfb, prefix, executable=None):
        super().__init__(folder, xvfb, env=prefix.env(xvfb), executable="wine",
                         arguments=[executable or folder.executable()])


@contextlib.contextmanager
def running(args, width, height, init_text):
    """The program under Wine on an Xvfb of the screen size, in a run folder with `init_text` and a
    copy of the Wine prefix: yields (xvfb, run folder, program), and ends them all afterwards."""
    with Xvfb(width, height) as x, RunFolder(args.binary, args.data, init_text) as run, \
            WinePrefix(args.wine_prefix) as prefix, WineProgram(run, x, prefix) as program:
        yield x, run, program


def first_window(x):
    """The program's window, once Wine has started its services and the program has opened it."""
    return x.wait_for_window("Corvelle", timeout=START_TIMEOUT)


def framed(x, window):
    """True for a window with a frame: under Wine without a window manager the X window is the
    client area, which a frame whose corner is at the screen's corner moves off (0, 0)."""
    left, top, _, _ = x.geometry(window)
    return (left, top) != (0, 0)


def quit_with_escape(x, window, program):
    x.press(window, "Escape", until=lambda: not program.running())
    expect_equal(program.wait(), 0, "exit code after Escape")


def some_frames(x, window):
    """Until the program has presented frames in its window, however long the first ones take."""
    with x.input(window) as keys:
        keys.frames(2)


def window_escape(args):
    if not needs_scene(args):
        return SKIP
    with running(args, 1024, 768, WINDOW_640) as (x, run, program):
        window = first_window(x)
        expect_equal(x.geometry(window)[2:], (640, 480), "client size")
        expect(framed(x, window), "the window has no frame")
        some_frames(x, window)
        expect(program.running(), "the program ended by itself")
        quit_with_escape(x, window, program)


def close_window(args):
    if not needs_scene(args):
        return SKIP
    # The close button: Wine turns the X request into the close command, and that into the
    # close message, which ends the loop like Escape.
    with running(args, 1024, 768, WINDOW_640) as (x, run, program):
        window = first_window(x)
        some_frames(x, window)
        x.close(window)
        expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code after closing the window")


def ctrl_l(args):
    if not needs_scene(args):
        return SKIP
    # Ctrl+L chords, quick ones (12 ms between the messages) and ones whose Ctrl a frame has seen
    # before L comes and Ctrl goes in the slow frames of fill-rate mode: each switches the
    # language on the status row, none the lighting.
    font = read_bmp(os.path.join(args.data, "font.bmp"))
    init = "width=800\nheight=600\ncolorbit=24\nfullscreen=n\n"
    with running(args, 1024, 768, init) as (x, run, program):
        window = first_window(x)
        with x.input(window) as keys:
            switches_language_never_lighting(x, keys, font, 6, quick_chord)
            into_slow_frames(keys)
            switches_language_never_lighting(x, keys, font, 4, slow_chord)
        quit_with_escape(x, window, program)


def at_slow_frames(body):
    """The test of `body(x, keys, font)` in an 800 x 600 window, whose fill-rate frames are slow."""
    def test(args):
        if not needs_scene(args):
            return SKIP
        font = read_bmp(os.path.join(args.data, "font.bmp"))
        with running(args, 1024, 768, "width=800\nheight=600\ncolorbit=24\nfullscreen=n\n") as (x, run, program):
            window = first_window(x)
            with x.input(window) as keys:
                body(x, keys, font)
            quit_with_escape(x, window, program)
    return test


def screenshot_per_key_down(args):
    if not needs_scene(args):
        return SKIP
    # S held 2 s with the X server's auto-repeat: a file for every frame after a key-down, more
    # than one and no more than the key-downs sent; a tap: one more.
    with running(args, 1024, 768, WINDOW_640) as (x, run, program):
        window = first_window(x)
        with x.input(window) as keys:
            screenshots_per_key_down(x, run, keys)
        quit_with_escape(x, window, program)


def help_through_f1(args):
    if not needs_scene(args):
        return SKIP
    # H held through F1 and let go in the full-screen window: no help box after (the screen has the
    # settings' size, in a mode of the default 16 bits, which Wine offers on it).
    font = read_bmp(os.path.join(args.data, "font.bmp"))
    with running(args, 800, 600, "width=800\nheight=600\nfullscreen=n\n") as (x, run, program):
        window = help_let_go_after_f1(x, run, first_window(x), font)
        quit_with_escape(x, window, program)


def font_beyond_texture_limit(args):
    if not needs_scene(args):
        return SKIP
    # A font wider than the driver's largest texture: its image box, then the Scene's, then the end.
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run, \
            WinePrefix(args.wine_prefix) as prefix:
        with open(os.path.join(run.path, "data", "font.bmp"), "wb") as f:
            f.write(one_bit_bmp(BEYOND_TEXTURE_LIMIT, 16))
        with WineProgram(run, x, prefix) as program:
            for caption, timeout in (("data/font.bmp", START_TIMEOUT), ("ERROR", 30)):
                box = x.wait_for_window(caption, timeout=timeout)
                x.key(box, "Return")
            expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code")
            expect(not x.windows("Corvelle"), "the render window is still open")


def question_return_yes(args):
    if not needs_scene(args):
        return SKIP
    # Without init.txt: 800 x 600 at 16 bits, full screen if the answer is Yes; the screen has
    # that size, so the mode exists.
    with running(args, 800, 600, None) as (x, run, program):
        box = x.wait_for_window("Start FullScreen?", timeout=START_TIMEOUT)
        expect(not x.windows("Corvelle"), "the window opened before the question was answered")
        x.key(box, "Return")
        window = x.wait_for_window("Corvelle")
        expect_equal(x.geometry(window), (0, 0, 800, 600), "full-screen window")
        quit_with_escape(x, window, program)


def refused_mode_yes(args):
    if not needs_scene(args):
        return SKIP
    # 640 x 480 full screen on a screen whose only mode is 1024 x 768.
    init = "width=640\nheight=480\nfullscreen=y\n"
    with running(args, 1024, 768, init) as (x, run, program):
        x.key(x.wait_for_window(DISPLAY_CAPTION, timeout=START_TIMEOUT), "Return")
        x.key(x.wait_for_window("Chyba"), "Return")  # Yes: go on in a window
        window = x.wait_for_window("Corvelle")
        expect_equal(x.geometry(window)[2:], (640, 480), "client size of the window instead of full screen")
        expect(framed(x, window), "the window instead of full screen has no frame")
        quit_with_escape(x, window, program)


def screenshot(args):
    if not needs_scene(args):
        return SKIP
    with running(args, 1024, 768, WINDOW_640) as (x, run, program):
        window = first_window(x)
        some_frames(x, window)
        path = os.path.join(run.path, "screen00.raw")
        wanted = 640 * 480 * 3
        x.tap(window, "s")  # shorter than the auto-repeat's delay: one key-down, one file
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) == wanted, FRAME_TIMEOUT,
                   "screen00.raw written")
        data = open(path, "rb").read()
        expect_equal(len(data), wanted, "size of screen00.raw")
        expect(max(data) > 200 and min(data) < 50, "screen00.raw holds no picture (one flat colour)")
        expect_equal([f for f in run.files() if f.startswith("screen")], ["screen00.raw"], "screenshot files")
        quit_with_escape(x, window, program)


def f1_switch(args):
    if not needs_scene(args):
        return SKIP
    # The screen has the settings size, so full screen is a mode it has.
    init = "width=800\nheight=600\nfullscreen=n\n"
    with running(args, 800, 600, init) as (x, run, program):
        window = first_window(x)
        expect(framed(x, window), "the first window has no frame")
        # The desktop keeps a framed window within the screen's size, so on a screen of the
        # settings size its client area is a little shorter; the switch back must give the same.
        first = x.geometry(window)

        window = switch_with_f1(x, window)
        expect_equal(x.geometry(window), (0, 0, 800, 600), "full-screen window after F1")
        window = switch_with_f1(x, window)
        expect_equal(x.geometry(window), first, "window after the second F1")
        expect(program.running(), "the program ended during the switches")
        quit_with_escape(x, window, program)


def repository_files(folder):
    """The files under the repository's `folder`, as paths from the repository's root with '/'."""
    found = []
    for root, _, files in os.walk(os.path.join(REPOSITORY, folder)):
        found += [os.path.relpath(os.path.join(root, f), REPOSITORY).replace(os.sep, "/") for f in files]
    return found


def zip_from_empty_folder(args):
    if not needs_scene(args):
        return SKIP
    # The zip as `cpack -G ZIP` makes it (made without building: other tests run the programs
    # meanwhile), unpacked into a folder whose name has diacritics, and its program started from
    # another, empty working folder (a shortcut's "Start in"): every file, the shipped settings (an
    # 800 x 600 window) included, comes from the data/ beside it.
    with tempfile.TemporaryDirectory(prefix="corvelle_zip_") as work:
        archives = [name for name in staged_package(args.build, "ZIP", work) if name.endswith(".zip")]
        expect_equal(len(archives), 1, f"zips made in {work}: {archives}")
        expect(re.fullmatch(r"corvelle-\d+\.\d+\.\d+-win64\.zip", archives[0]), f"zip name {archives[0]}")
        top = archives[0][:-len(".zip")] + "/"
        with zipfile.ZipFile(os.path.join(work, archives[0])) as archive:
            names = sorted(n for n in archive.namelist() if not n.endswith("/"))
            wanted = sorted([top + "README.md", top + "LICENSE.txt", top + "THIRD-PARTY-NOTICES.txt",
                             top + "corvelle.exe", top + "corvelle-bench.exe"] +
                            [top + "data/" + f for f in os.listdir(args.data)] +
                            [top + name for name in repository_files("docs")])
            expect_equal(names, wanted, "files in the zip")
            unpacked = os.path.join(work, "Programy \u010d\u00edtanie")
            archive.extractall(unpacked)
        # Where a user reads them: the README's links lead to what the zip holds, and the notices
        # are those of the runtimes linked into the programs.
        expect_equal(dead_links(os.path.join(unpacked, top, "README.md")), [], "dead links of the zip's README")
        expect_equal(missing_notices("windows", os.path.join(unpacked, top, "THIRD-PARTY-NOTICES.txt")), [],
                     "what the zip's notices lack")
        empty = types.SimpleNamespace(path=os.path.join(work, "empty"))
        os.mkdir(empty.path)
        with Xvfb(1024, 768) as x, WinePrefix(args.wine_prefix) as prefix, \
                WineProgram(empty, x, prefix, executable=os.path.join(unpacked, top, "corvelle.exe")) as program:
            window = first_window(x)
            expect_equal(x.geometry(window)[2:], (800, 600), "client size from the shipped settings")
            quit_with_escape(x, window, program)
        expect_equal(os.listdir(empty.path), [], "files left in the working folder")


def windows_path(path):
    """A path of this machine as Wine's programs see it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def on_a_terminal(command, env, timeout):
    """Runs `command` with a pseudo-terminal as its standard input, output and error, as a user's
    terminal window would, so that Wine gives the console program it runs a console of its own
    on that terminal. Returns the exit code and what the terminal showed, without the terminal's
    control sequences and carriage returns."""
    master, slave = pty.openpty()
    try:
        process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, env=env, close_fds=True)
    finally:
        os.close(slave)
    shown = b""
    deadline = time.monotonic() + timeout
    try:
        while True:
            ready, _, _ = select.select([master], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                process.kill()
                raise AssertionError(f"{command} still running after {timeout} s; the terminal showed {shown!r}")
            try:
                chunk = os.read(master, 4096)
            except OSError:  # every process that had the terminal has closed it
                break
            if not chunk:
                break
            shown += chunk
    finally:
        os.close(master)
    code = process.wait(timeout=max(1.0, deadline - time.monotonic()))
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", shown.decode("utf-8", "replace")).replace("\r", "")
    return code, text


def answers_reach_their_reader(args):
    """--version and --help where the user who asked reads them, though the program is a desktop
    one without a console of its own: in the output cmd.exe redirected; on the console of the
    program that started it without handles (as cmd.exe starts a desktop program), after the
    prompt that is already there; and in a box when it was started with no console at all (as
    from Explorer). The help names the data folder beside the program in Windows' separators."""
    program = windows_path(args.binary)
    data_folder = windows_path(os.path.dirname(args.binary)) + "\\data\\"
    with Xvfb(1024, 768) as x, WinePrefix(args.wine_prefix) as prefix:
        env = prefix.env(x)
        redirected = subprocess.run(["wine", "cmd", "/c", program, "--version"], capture_output=True, text=True,
                                    env=env, timeout=START_TIMEOUT * 2)
        expect_equal(redirected.returncode, 0, f"exit code of cmd /c {program} --version")
        answer = redirected.stdout.replace("\r", "")
        expect(re.fullmatch(r"corvelle \d+\.\d+\.\d+( \(commit [0-9a-f]+(-dirty)?\))?\n", answer),
               f"the redirected answer: {redirected.stdout!r}")

        for word, wanted in (("--version", answer.strip()), ("--help", "Usage: corvelle [--version | --help]")):
            code, shown = on_a_terminal(["wine", args.launcher, "console", program, word], env, START_TIMEOUT * 2)
            expect_equal(code, 0, f"exit code of {word} started from a console")
            expect(wanted in shown, f"{word} on the console that started it: {shown!r}, wanted {wanted!r}")
            if word == "--help":
                expect(data_folder in " ".join(shown.split()), f"--help does not name {data_folder}: {shown!r}")

        boxed = subprocess.Popen(["wine", args.launcher, "none", program, "--version"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            box = x.wait_for_window("Corvelle", timeout=START_TIMEOUT)
            x.press(box, "Return", until=lambda: boxed.poll() is not None)
            expect_equal(boxed.wait(timeout=FRAME_TIMEOUT), 0, "exit code after the answer's box")
        finally:
            if boxed.poll() is None:
                boxed.kill()
            boxed.wait()
        expect_equal(boxed.stdout.read(), b"", "standard output of a program started without one")


TESTS = {
    "answers_reach_their_reader": answers_reach_their_reader,
    "window_escape": window_escape,
    "close_window": close_window,
    "question_return_yes": question_return_yes,
    "refused_mode_yes": refused_mode_yes,
    "screenshot": screenshot,
    "f1_switch": f1_switch,
    "ctrl_l": ctrl_l,
    # Keys let go between two slow frames act no more in the second: M held 2 s changes the maximum
    # shift by what those frames give; A let go and D pressed is D alone, not the A+D stop; Ctrl+L,
    # Ctrl let go and L again is the language once and the lighting off.
    "max_shift_held": at_slow_frames(max_shift_over_held_frames),
    "a_then_d": at_slow_frames(lambda x, keys, font: a_let_go_d_pressed(x, keys)),
    "ctrl_l_then_l": at_slow_frames(ctrl_l_then_l_alone),
    "screenshot_per_key_down": screenshot_per_key_down,
    "help_through_f1": help_through_f1,
    "font_beyond_texture_limit": font_beyond_texture_limit,
    "zip_from_empty_folder": zip_from_empty_folder,
}


def add_arguments(parser):
    parser.add_argument("--wine-prefix", required=True,
                        help="the file that names the test run's Wine prefix (tests/wine/wine_prefix.sh)")
    parser.add_argument("--launcher", help="answer_launcher.exe, which starts a program as the desktop does")


if __name__ == "__main__":
    if not shutil.which("wine") or not shutil.which("wineserver"):
        print("skipped: wine is not installed", file=sys.stderr)
        sys.exit(SKIP)
    sys.exit(main(TESTS, add_arguments))
