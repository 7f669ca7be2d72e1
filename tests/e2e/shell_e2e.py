#!/usr/bin/env python3
"""End-to-end tests of the shell: the render window, the start-up question, closing, the F1
switch and the display-mode messages, on the built program under Xvfb.

    python3 shell_e2e.py window_escape --binary build/corvelle --data data
"""

import os
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (SKIP, FRAME_TIMEOUT, Failure, Program, RunFolder, Xvfb, data_complete, expect,
                          expect_equal, main, switch_with_f1)

WINDOW_640 = "width=640\nheight=480\ncolorbit=24\nfullscreen=n\nlanguage=0\n"
DISPLAY_CAPTION = "Chyba pri inicializacii grafickeho rezimu"


def needs_scene(args):
    """Tests that get as far as a running frame need the font and the model in data/."""
    if not data_complete(args.data):
        print(f"skipped: {args.data} has no font.bmp or 6kriz.dxf yet", file=sys.stderr)
        return False
    return True


def window_escape(args):
    if not needs_scene(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run, Program(run, x) as program:
        window = x.wait_for_window("Corvelle")
        _, _, width, height = x.geometry(window)
        expect_equal((width, height), (640, 480), "client size")
        with x.input(window) as keys:
            keys.frames(2)  # a few frames, and the program still runs
            keys.down("Escape")
            expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code after Escape")


def close_window(args):
    if not needs_scene(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run, Program(run, x) as program:
        window = x.wait_for_window("Corvelle")
        with x.input(window) as keys:
            keys.frames(2)
        x.close(window)
        expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code after closing the window")


def question(caption, init_text):
    def test(args):
        with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init_text) as run, Program(run, x) as program:
            box = x.wait_for_window(caption)
            expect(not x.windows("Corvelle"), "the window opened before the question was answered")
            x.key(box, "Escape")  # No: go on in a window
            window = x.wait_for_window("Corvelle")
            _, _, width, height = x.geometry(window)
            expect_equal((width, height), (800, 600), "client size of the window chosen by No")
            if data_complete(args.data):
                x.press(window, "Escape", until=lambda: not program.running())
                expect_equal(program.wait(), 0, "exit code")
    return test


def f1_twenty_times(args):
    if not needs_scene(args):
        return SKIP
    # The screen has the Settings size, so the full-screen mode exists.
    init = "width=800\nheight=600\ncolorbit=24\nfullscreen=n\n"
    with Xvfb(800, 600) as x, RunFolder(args.binary, args.data, init) as run, Program(run, x) as program:
        window = x.wait_for_window("Corvelle")

        def switch(old):
            return switch_with_f1(x, old)

        for _ in range(4):  # warm up the driver and the allocator
            window = switch(window)
        time.sleep(1)
        before = program.rss_kb()
        colormaps = x.resources(window).get("COLORMAP", 0)
        for _ in range(16):
            window = switch(window)
            expect(program.running(), "the program ended during the switches")
        time.sleep(1)
        after = program.rss_kb()
        expect_equal(len(x.windows("Corvelle")), 1, "windows after twenty switches")
        expect_equal(x.geometry(window)[2:], (800, 600), "client size")
        print(f"VmRSS {before} kB after 4 switches, {after} kB after 20")
        expect(after - before < 8 * 1024, f"memory grew from {before} kB to {after} kB over 16 switches")
        # Every window's colormap goes with the window: none is left on the X server per switch.
        expect_equal(x.resources(window).get("COLORMAP", 0), colormaps, "X colormaps after 16 more switches")
        x.press(window, "Escape", until=lambda: not program.running())
        expect_equal(program.wait(), 0, "exit code")


def f1_refused_mode(args):
    if not needs_scene(args):
        return SKIP
    # F1 from a window asks for full screen at 800 x 600, a mode this screen does not have.
    init = "width=800\nheight=600\nfullscreen=n\n"
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init) as run, Program(run, x) as program:
        window = x.wait_for_window("Corvelle")
        x.press(window, "F1", until=lambda: x.windows(DISPLAY_CAPTION))
        x.key(x.wait_for_window(DISPLAY_CAPTION), "Return")
        x.key(x.wait_for_window("Chyba"), "Return")  # Yes: go on in a window
        window = x.wait_for_window("Corvelle", other_than=window)
        expect_equal(x.geometry(window)[2:], (800, 600), "client size of the window instead of full screen")
        x.press(window, "Escape", until=lambda: not program.running())
        expect_equal(program.wait(), 0, "exit code")


def refused_mode_no(args):
    # 800 x 600 full screen on a screen whose only mode is 1024 x 768.
    init = "width=800\nheight=600\nfullscreen=y\n"
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init) as run, Program(run, x) as program:
        x.key(x.wait_for_window(DISPLAY_CAPTION), "Return")
        x.key(x.wait_for_window("Chyba"), "Escape")  # No: do not go on in a window
        x.key(x.wait_for_window("ERROR"), "Return")  # "Program se uzavrie."
        expect_equal(program.wait(), 0, "exit code")
        expect(not x.windows("Corvelle"), "a render window was opened")


def refused_mode_yes(args):
    init = "width=640\nheight=480\nfullscreen=y\n"
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init) as run, Program(run, x) as program:
        x.key(x.wait_for_window(DISPLAY_CAPTION), "Return")
        x.key(x.wait_for_window("Chyba"), "Return")  # Yes: go on in a window
        window = x.wait_for_window("Corvelle")
        _, _, width, height = x.geometry(window)
        expect_equal((width, height), (640, 480), "client size of the window instead of full screen")
        if data_complete(args.data):
            x.press(window, "Escape", until=lambda: not program.running())
            expect_equal(program.wait(), 0, "exit code")


def absurd_size(args):
    # The display has no such mode and the desktop refuses such a window: boxes, then exit 0.
    init = "width=-5\nheight=99999999999\nfullscreen=y\n"
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init) as run, Program(run, x) as program:
        x.key(x.wait_for_window(DISPLAY_CAPTION), "Return")
        x.key(x.wait_for_window("Chyba"), "Return")  # Yes: try a window
        x.key(x.wait_for_window("ERROR"), "Return")  # "Chyba pri tvorbe okna."
        expect_equal(program.wait(), 0, "exit code")


def absurd_colour_bits(args):
    # A window of a colour depth no surface offers: no pixel format, a box, then exit 0.
    init = "width=640\nheight=480\ncolorbit=999\nfullscreen=n\n"
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init) as run, Program(run, x) as program:
        x.key(x.wait_for_window("ERROR"), "Return")  # "Nejde nájst PixelFormat."
        expect_equal(program.wait(), 0, "exit code")
        expect(not x.windows("Corvelle"), "the render window is still open")


def interrupt(args):
    if not needs_scene(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run, Program(run, x) as program:
        with x.input(x.wait_for_window("Corvelle")) as keys:
            keys.frames(2)
        program.process.send_signal(signal.SIGINT)
        expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code after an interrupt")


def hang_up(args):
    # A closed terminal (SIGHUP) ends the program as a terminate signal does, the full-screen
    # window gone and the exit code 0 (the screen has the Settings size); started under nohup,
    # which ignores the hang-up, it runs on.
    if not needs_scene(args):
        return SKIP
    init = "width=800\nheight=600\ncolorbit=24\nfullscreen=y\n"
    with Xvfb(800, 600) as x, RunFolder(args.binary, args.data, init) as run:
        with Program(run, x) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            expect_equal(x.geometry(keys.window), (0, 0, 800, 600), "the full-screen window")
            keys.frames(2)
            program.process.send_signal(signal.SIGHUP)
            expect_equal(ends_within(program, FRAME_TIMEOUT, "SIGHUP while running"), 0, "exit code")
            x.wait_for_no_window("Corvelle", timeout=5)

        def nohup():
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
        with Program(run, x, preexec=nohup) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            keys.frames(2)
            program.process.send_signal(signal.SIGHUP)
            keys.mark()
            keys.frames(2)  # fails at once when the program ends
            program.process.send_signal(signal.SIGTERM)
            expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code after a terminate signal")


def ends_within(program, seconds, what):
    """The exit code of a program that must end within `seconds` of now; prints how long it took."""
    start = time.monotonic()
    code = program.wait(timeout=seconds)
    print(f"{what}: ended after {time.monotonic() - start:.3f} s")
    return code


def signal_during_boxes(args):
    # A terminate, interrupt or hang-up signal ends the program at once whatever box it shows,
    # with the box gone, the desktop mode back and the exit code of a Quit; at the start-up
    # question, and at a loader's box while a full-screen window is up (the screen has the
    # Settings size).
    full_screen = "width=800\nheight=600\ncolorbit=24\nfullscreen=y\n"
    cases = [
        (signal.SIGTERM, 1024, 768, None, "Start FullScreen?"),
        (signal.SIGINT, 800, 600, full_screen, "data/font.bmp"),
        (signal.SIGHUP, 800, 600, full_screen, "data/font.bmp"),
        (signal.SIGHUP, 1024, 768, None, "Start FullScreen?"),
    ]
    for number, width, height, init, caption in cases:
        with Xvfb(width, height) as x, RunFolder(args.binary, args.data, init) as run:
            font = os.path.join(run.path, "data", "font.bmp")
            if os.path.exists(font) and caption == "data/font.bmp":
                os.remove(font)
            with Program(run, x) as program:
                x.wait_for_window(caption)
                if init:
                    window = x.wait_for_window("Corvelle")
                    expect_equal(x.geometry(window)[2:], (width, height), "the full-screen window's size")
                program.process.send_signal(number)
                expect_equal(ends_within(program, 5, f"{number.name} at {caption!r}"), 0, "exit code")
                x.wait_for_no_window(caption, timeout=5)
                x.wait_for_no_window("Corvelle", timeout=5)


def kill_during_boxes(args):
    # A killed program cannot clean up, but its box (shown from a child process) and the render
    # window (whose X connection that child shares) must go with it.
    cases = [(None, "Start FullScreen?", []), (WINDOW_640, "data/font.bmp", ["Corvelle"])]
    for init, caption, others in cases:
        with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init) as run:
            font = os.path.join(run.path, "data", "font.bmp")
            if os.path.exists(font) and caption == "data/font.bmp":
                os.remove(font)
            with Program(run, x) as program:
                x.wait_for_window(caption)
                for other in others:
                    x.wait_for_window(other)
                box_process = program.children()
                program.process.kill()  # the program alone, not the box's process
                try:
                    program.process.wait(5)
                    for name in [caption] + others:
                        x.wait_for_no_window(name, timeout=5)
                finally:
                    # Left behind, it would also hold the program's output open for good.
                    for pid in box_process:
                        try:
                            os.kill(pid, signal.SIGKILL)
                        except ProcessLookupError:
                            pass


def unanswered_display():
    """An X display name with no server behind it: a number whose socket does not exist."""
    number = 54321
    while os.path.exists(f"/tmp/.X11-unix/X{number}"):
        number += 1
    return f":{number}"


def no_display(args):
    # Root shells, ssh and CI often have no XDG_RUNTIME_DIR: Wayland's probe must not add a line.
    # The one line says which it is: no display named at all, or one named that does not answer.
    runtime = tempfile.mkdtemp(prefix="corvelle_runtime_")
    silent = unanswered_display()
    try:
        for display, runtime_dir, says in ((None, None, "DISPLAY is not set"),
                                           (None, runtime, "DISPLAY is not set"),
                                           (silent, None, f"the X display '{silent}' (DISPLAY) does not answer")):
            with RunFolder(args.binary, args.data, WINDOW_640) as run:
                env = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
                if runtime_dir:
                    env["XDG_RUNTIME_DIR"] = runtime_dir
                if display:
                    env["DISPLAY"] = display
                with Program(run, env=env) as program:
                    what = f"DISPLAY {display or 'unset'}, XDG_RUNTIME_DIR {runtime_dir or 'unset'}"
                    expect_equal(program.wait(), 1, f"exit code without a display, {what}")
                    lines = program.stderr.splitlines()
                    expect(len(lines) == 1 and lines[0].startswith("corvelle: cannot open a display: ") and
                           says in lines[0], f"standard error without a display, {what}: {program.stderr!r}")
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def box_not_shown_reported(args):
    # An X server with only its built-in fonts is a machine without xfonts-base: the program prints
    # the start-up question instead of showing it, and waiting for the box says so.
    with Xvfb(1024, 768, options=["-fp", "built-ins"]) as x, RunFolder(args.binary, args.data, None) as run, \
            Program(run, x):
        try:
            x.wait_for_window("Start FullScreen?", timeout=20)
        except Failure as failure:
            expect("message box fell back to standard error: X core fonts missing?" in str(failure),
                   f"the wait failed for another reason: {failure}")
            return None
        print("skipped: message boxes show here even without X core fonts", file=sys.stderr)
        return SKIP


TESTS = {
    "window_escape": window_escape,
    "close_window": close_window,
    "question_english": question("Start FullScreen?", None),
    "question_slovak": question("Nastavenie obrazovky (pocas behu pomocou F1)", "language=1\nfullscreen=m\n"),
    "f1_twenty_times": f1_twenty_times,
    "f1_refused_mode": f1_refused_mode,
    "refused_mode_no": refused_mode_no,
    "refused_mode_yes": refused_mode_yes,
    "absurd_size": absurd_size,
    "absurd_colour_bits": absurd_colour_bits,
    "interrupt": interrupt,
    "hang_up": hang_up,
    "signal_during_boxes": signal_during_boxes,
    "kill_during_boxes": kill_during_boxes,
    "no_display": no_display,
    "box_not_shown_reported": box_not_shown_reported,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
