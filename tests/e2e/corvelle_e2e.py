"""Helpers for end-to-end tests of the built corvelle program under its own Xvfb.

A test starts an X server of the size it needs, lays out a run folder (a copy of the program and of
data/, with the init.txt it wants), runs the program there and drives it like a user: it finds
windows by name, presses keys in them and closes them, then checks the exit code and the files.

    from corvelle_e2e import *

    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, "width=640\\nfullscreen=n\\n") as run:
        with Program(run, x) as program:  # killed on the way out if still running
            window = x.wait_for_window("Corvelle")
            x.press(window, "Escape")
            expect_equal(program.wait(), 0, "exit code")

Message boxes are top-level windows whose name is their caption; keys reach them only through
`key` (xdotool key --window), since there is no window manager to give them the focus. A box the
program could not show (it prints it on standard error instead: no X core fonts) fails the wait
for it at once, with that reason.

Nothing here waits a fixed time for the program: on a busy machine with a cold shader cache its
first frames take seconds, and any frame may. `Xvfb.input(window)` gives keys and mouse buttons
sent from the test's own X connection and counts the frames the program presents after them
(each buffer swap damages the window), so a test can wait until a frame that began after its keys
is on the screen:

        with x.input(window) as keys:
            keys.down("a", "d")      # held while the pictures are read: the model stands still
            keys.frames(2)           # two frames that saw both keys have been shown
            still = x.grab(window)

Exit codes of a test script: 0 passed, 1 failed (the reason on stderr), 77 skipped (registered as
SKIP_RETURN_CODE in tests/e2e.cmake).
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77

# How long a test waits for the frames it needs: the first frames compile their shaders (seconds
# with a cold cache on a busy machine), a fill-rate frame takes up to a second on two cores.
FRAME_TIMEOUT = 180


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


def expect_equal(actual, wanted, what):
    if actual != wanted:
        raise Failure(f"{what}: got {actual!r}, wanted {wanted!r}")


def wait_until(predicate, timeout, what, interval=0.1):
    """Polls `predicate` until it returns something true; returns that, or fails after `timeout` s."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def data_complete(data_dir):
    """True when data/ holds the files a Scene needs to load (font and model)."""
    return all(os.path.isfile(os.path.join(data_dir, name)) for name in ("font.bmp", "6kriz.dxf"))


REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VIRTUAL_DISPLAY = os.path.join(REPOSITORY, "scripts", "virtual-display.sh")


class Xvfb:
    """An X server of its own with the screen size a test needs (Xvfb offers exactly one display
    mode: its screen size), started through scripts/virtual-display.sh on a display number the
    server finds free itself. `options` go to Xvfb as they are. Use as a context manager."""

    def __init__(self, width, height, depth=24, options=()):
        self.width, self.height, self.depth = width, height, depth
        self.options = list(options)
        self.process = None
        self.display = None
        self.program = None  # the Program running on this server, whose boxes it waits for

    def __enter__(self):
        self.process = subprocess.Popen(
            ["bash", VIRTUAL_DISPLAY, f"{self.width}x{self.height}x{self.depth}", *self.options],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        # The server writes its display number once it accepts clients.
        ready, _, _ = select.select([self.process.stdout], [], [], 30)
        number = self.process.stdout.readline().decode().strip() if ready else ""
        if not number.isdigit():
            self.__exit__()
            raise Failure("Xvfb did not start")
        self.display = f":{number}"
        return self

    def __exit__(self, *exc):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process.stdout.close()
        return False

    def env(self):
        env = dict(os.environ, DISPLAY=self.display)
        for name in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        return env

    def run(self, *command):
        """Runs an X client on this display; returns its standard output as text."""
        try:
            result = subprocess.run(list(command), env=self.env(), capture_output=True, text=True, timeout=10)
        except subprocess.TimeoutExpired:
            return ""
        return result.stdout if result.returncode == 0 else ""

    def windows(self, name=None):
        """Visible top-level windows as a list of (id, name); only those named exactly `name` when
        given."""
        found = []
        for line in self.run("xwininfo", "-root", "-children").splitlines():
            match = re.match(r'\s+(0x[0-9a-f]+) (?:"(.*?)": |\(has no name\))', line)
            if not match:
                continue
            window, title = int(match.group(1), 16), match.group(2) or ""
            if name is not None and title != name:
                continue
            if "IsViewable" in self.run("xwininfo", "-id", str(window)):
                found.append((window, title))
        return found

    def wait_for_window(self, name, timeout=60, other_than=None):
        """The id of the one visible top-level window named `name` (and not `other_than`). Fails at
        once, saying why, when the program on this server printed a box instead of showing it."""
        def one():
            if self.program:
                self.program.check_boxes_shown()
            ids = [w for w, _ in self.windows(name) if w != other_than]
            return ids[0] if len(ids) == 1 else None
        return wait_until(one, timeout, f'a window named "{name}"')

    def wait_for_no_window(self, name, timeout=30):
        wait_until(lambda: not self.windows(name), timeout, f'no window named "{name}"')

    def wait_for_no_window_id(self, window, name, timeout=30):
        """Until the window `window` is no longer among the visible ones named `name`."""
        wait_until(lambda: window not in [w for w, _ in self.windows(name)], timeout,
                   f'window {window:#x} ("{name}") gone')

    def geometry(self, window):
        """(x, y, width, height) of the window's client area, (x, y) on the screen."""
        info = self.run("xwininfo", "-id", str(window))
        value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def resources(self, window):
        """The X resources of the client that made `window`, by type ("COLORMAP": count), as the
        server's X-Resource extension counts them."""
        return XResources(self.display).of_client(int(window))

    def grab(self, window):
        """The window's client area as the X server shows it, at its present size: a list of rows
        of RGB bytes, top row first."""
        _, _, width, height = self.geometry(window)
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.display.encode())
        expect(display, f"cannot open {self.display}")
        try:
            image = x11.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
            expect(image, "XGetImage failed")
            img = image.contents
            expect(img.bits_per_pixel == 32, f"{img.bits_per_pixel} bits per pixel")
            stride = img.bytes_per_line
            raw = ctypes.string_at(img.data, stride * img.height)
            rows = []
            for y in range(img.height):
                line = raw[y * stride:y * stride + 4 * img.width]
                row = bytearray(3 * img.width)
                row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]  # B G R x in memory
                rows.append(bytes(row))
            x11.XDestroyImage(image)
            return rows
        finally:
            x11.XCloseDisplay(display)

    def input(self, window, timeout=FRAME_TIMEOUT):
        """Keys, mouse buttons and the count of presented frames for the program's `window`, on an
        X connection of the test's own (class Input); use as a context manager."""
        return Input(self, window, timeout)

    def tap(self, window, key, milliseconds=12):
        """One press of `key` in `window` lasting `milliseconds`, shorter than the program's frames
        when they are long (fill-rate mode): xdotool waits half its --delay after each event. The
        release fails, unchecked, when the press closed the window."""
        subprocess.run(["xdotool", "key", "--delay", str(2 * milliseconds), "--window", str(window), key],
                       env=self.env(), stderr=subprocess.DEVNULL, timeout=10)

    def key(self, window, *keys):
        """Presses and releases each key (xdotool names: Escape, F1, Return, a, ...) in `window` at
        once: right for message boxes; the program's own keys want `press`."""
        # xdotool complains on stderr about the focus when there is no window manager; harmless.
        subprocess.run(["xdotool", "key", "--window", str(window), *keys], env=self.env(), check=True,
                       stderr=subprocess.DEVNULL, timeout=10)

    def press(self, window, key, until=None, hold=0.5, timeout=60):
        """Holds `key` down in `window`, for `hold` seconds or, when given, until `until()` returns
        something true (which is returned); the X server's auto-repeat starts after 660 ms. The
        release is lost when the press closed the window."""
        # xdotool sends to the focused window through XTEST, so the key is really held on the
        # server: a window that opens while it is down sees it down too.
        subprocess.run(["xdotool", "keydown", "--window", str(window), key], env=self.env(), check=True,
                       stderr=subprocess.DEVNULL, timeout=10)
        try:
            if until is None:
                time.sleep(hold)
                return None
            return wait_until(until, timeout, f"the effect of {key}")
        finally:
            # Also released on the server itself, for when the window is gone.
            for target in (["--window", str(window)], []):
                subprocess.run(["xdotool", "keyup", *target, key], env=self.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=10)

    def close(self, window):
        """Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW)."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

        display = x11.XOpenDisplay(self.display.encode())
        expect(display, f"cannot open {self.display}")
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = window
        event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)


class XResources:
    """A connection of its own to the X server that speaks the X-Resource extension (the core
    protocol and that extension's QueryClients and QueryClientResources, little-endian)."""

    def __init__(self, display):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(f"/tmp/.X11-unix/X{display.lstrip(':').split('.')[0]}")
        self.socket.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        expect(head[0] == 1, "the X server refused the connection")
        self._read(struct.unpack("<H", head[6:8])[0] * 4)
        name = b"X-Resource"
        self.socket.sendall(struct.pack("<BxHHxx", 98, 2 + 3, len(name)) + name + b"\0\0")
        answer = self._reply()
        expect(answer[8] == 1, "the X server has no X-Resource extension")
        self.major = answer[9]

    def _read(self, count):
        data = b""
        while len(data) < count:
            chunk = self.socket.recv(count - len(data))
            expect(chunk, "the X server closed the connection")
            data += chunk
        return data

    def _reply(self):
        while True:
            head = self._read(32)
            expect(head[0] != 0, f"X error {head[1]}")
            if head[0] == 1:
                return head + self._read(struct.unpack("<I", head[4:8])[0] * 4)

    def _pairs(self, answer):
        count = struct.unpack("<I", answer[8:12])[0]
        return [struct.unpack("<II", answer[32 + 8 * i : 40 + 8 * i]) for i in range(count)]

    def _atom(self, atom):
        self.socket.sendall(struct.pack("<BxHI", 17, 2, atom))
        answer = self._reply()
        return answer[32 : 32 + struct.unpack("<H", answer[8:10])[0]].decode()

    def of_client(self, xid):
        try:
            self.socket.sendall(struct.pack("<BBH", self.major, 1, 1))
            for base, mask in self._pairs(self._reply()):
                if xid & ~mask == base:
                    self.socket.sendall(struct.pack("<BBHI", self.major, 2, 2, base))
                    return {self._atom(kind): count for kind, count in self._pairs(self._reply())}
            return {}
        finally:
            self.socket.close()


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class _XDamageNotifyEvent(ctypes.Structure):
    """The head of Xdamage's XDamageNotifyEvent, up to the server's time of the damage."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong)]


def _x_libraries():
    """libX11, libXtst and libXdamage with the prototypes Input uses."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
    display, window = ctypes.c_void_p, ctypes.c_ulong
    for name, result, arguments in (
            ("XOpenDisplay", display, [ctypes.c_char_p]), ("XCloseDisplay", ctypes.c_int, [display]),
            ("XSync", ctypes.c_int, [display, ctypes.c_int]), ("XFlush", ctypes.c_int, [display]),
            ("XPending", ctypes.c_int, [display]), ("XConnectionNumber", ctypes.c_int, [display]),
            ("XNextEvent", ctypes.c_int, [display, ctypes.POINTER(_XEvent)]),
            ("XStringToKeysym", ctypes.c_ulong, [ctypes.c_char_p]),
            ("XKeysymToKeycode", ctypes.c_ubyte, [display, ctypes.c_ulong]),
            ("XGetInputFocus", ctypes.c_int, [display, ctypes.POINTER(window), ctypes.POINTER(ctypes.c_int)]),
            ("XQueryTree", ctypes.c_int, [display, window, ctypes.POINTER(window), ctypes.POINTER(window),
                                          ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_uint)]),
            ("XFree", ctypes.c_int, [ctypes.c_void_p]),
            ("XkbGetAutoRepeatRate", ctypes.c_int, [display, ctypes.c_uint, ctypes.POINTER(ctypes.c_uint),
                                                    ctypes.POINTER(ctypes.c_uint)]),
            ("XDefaultRootWindow", window, [display]),
            ("XQueryPointer", ctypes.c_int, [display, window, ctypes.POINTER(window), ctypes.POINTER(window)]
             + [ctypes.POINTER(ctypes.c_int)] * 4 + [ctypes.POINTER(ctypes.c_uint)])):
        function = getattr(x11, name)
        function.restype, function.argtypes = result, arguments
    xtst.XTestFakeKeyEvent.argtypes = [display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [display, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    damage.XDamageQueryExtension.argtypes = [display, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [display, window, ctypes.c_int]
    damage.XDamageSubtract.argtypes = [display, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    damage.XDamageDestroy.argtypes = [display, ctypes.c_ulong]
    x11.XSetErrorHandler.restype = ctypes.c_void_p
    x11.XSetErrorHandler.argtypes = [_ErrorHandler]
    return x11, xtst, damage


# Xlib's default handler ends the process on any error; once the program's window is gone (it
# ended, or F1 replaced it) requests about it fail, which is no failure of the test.
_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_x_errors = _ErrorHandler(lambda display, error: 0)


class Input:
    """Keys and mouse buttons for the program's window, and the frames it presents after them.

    Keys and buttons go through XTEST on this object's own X connection, which is synchronised
    after each of them, so the server has queued them for the program before anything counted
    afterwards. Frames are counted by the Damage extension: every buffer swap puts the new picture
    into the window, one damage report each (reports that come while the last is unread merge, so
    the count never runs ahead of the frames). `frames(n)` waits until n frames that began after
    the last key or button (or `mark()`) have been presented: the first report may still be the
    frame that was being drawn when the key came, so it waits for n + 1.

    Key names are X keysym names: "a", "space", "KP_Add", "Control_L", "Escape". Keys still held
    at the end are let go. A key pressed again is pressed at least 5 ms of the server's time after
    its release: SDL takes a release and a press of one key less than 2 ms apart for the
    keyboard's auto-repeat."""

    REPRESS_GAP = 0.005

    def __init__(self, xvfb, window, timeout=FRAME_TIMEOUT):
        self.xvfb, self.window, self.timeout = xvfb, window, timeout
        self.display = None
        self.holding = []
        self.released = {}  # key: time.monotonic() once the server had its release
        self.counted = 0
        self.presented = []  # time.monotonic() of each frame's report as it was read, counted or not
        self.damaged = []  # the X server's time of each of those reports, in milliseconds

    def __enter__(self):
        self.x11, self.xtst, self.xdamage = _x_libraries()
        self.x11.XSetErrorHandler(_ignore_x_errors)
        self.display = self.x11.XOpenDisplay(self.xvfb.display.encode())
        expect(self.display, f"cannot open {self.xvfb.display}")
        base, error = ctypes.c_int(), ctypes.c_int()
        expect(self.xdamage.XDamageQueryExtension(self.display, ctypes.byref(base), ctypes.byref(error)),
               "the X server has no Damage extension")
        self.damage_event = base.value  # XDamageNotify is the extension's first event
        self.damage = self.xdamage.XDamageCreate(self.display, self.window, 3)  # XDamageReportNonEmpty
        self.mark()
        return self

    def __exit__(self, *exc):
        if self.display:
            try:
                for key in list(reversed(self.holding)):
                    self._key(key, False)
                self.x11.XSync(self.display, 0)
            finally:
                self.xdamage.XDamageDestroy(self.display, self.damage)
                self.x11.XCloseDisplay(self.display)
                self.display = None
        return False

    def _has_focus(self):
        """True when keys go to the program's window: the keyboard focus is it or a window inside
        it, or follows the pointer (PointerRoot: Wine without a window manager) into it."""
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x11.XGetInputFocus(self.display, ctypes.byref(focus), ctypes.byref(revert))
        window = focus.value
        if window == 1:
            root, child = ctypes.c_ulong(), ctypes.c_ulong()
            numbers = [ctypes.c_int() for _ in range(4)]
            mask = ctypes.c_uint()
            self.x11.XQueryPointer(self.display, self.x11.XDefaultRootWindow(self.display), ctypes.byref(root),
                                   ctypes.byref(child), *[ctypes.byref(n) for n in numbers], ctypes.byref(mask))
            window = child.value
        while window > 1:  # 0 None, 1 PointerRoot
            if window == self.window:
                return True
            root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
            if not self.x11.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                       ctypes.byref(children), ctypes.byref(count)):
                return False
            if children:
                self.x11.XFree(children)
            window = parent.value
        return False

    def _key(self, name, press):
        keycode = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        expect(keycode, f"no key for {name!r}")
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1 if press else 0, 0)
        if press:
            self.holding.append(name)
        elif name in self.holding:
            self.holding.remove(name)

    def _sent(self):
        self.x11.XSync(self.display, 0)
        self.mark()

    def down(self, *keys):
        """Presses and holds the keys, in order, once the window has the keyboard focus."""
        wait_until(self._has_focus, self.timeout, "the keyboard focus in the program's window")
        for key in keys:
            if key in self.released:
                time.sleep(max(0.0, self.released.pop(key) + self.REPRESS_GAP - time.monotonic()))
            self._key(key, True)
        self._sent()

    def up(self, *keys):
        for key in keys:
            self._key(key, False)
        self.x11.XSync(self.display, 0)
        for key in keys:
            self.released[key] = time.monotonic()
        self._sent()

    def tap(self, key, frames=1):
        """A press held until `frames` frames have seen it, then let go: a user's short press."""
        self.down(key)
        self.frames(frames)
        self.up(key)

    def chord(self, keys, milliseconds=12):
        """The keys pressed in order and let go in the opposite order, `milliseconds` apart, as
        `xdotool key ctrl+l` gives them; no frame is waited for in between."""
        for key in keys:
            self.down(key)
            time.sleep(milliseconds / 1000)
        for key in reversed(keys):
            self.up(key)
            time.sleep(milliseconds / 1000)

    def burst(self, *steps):
        """Key messages in one quick run, with no wait for the focus between them: each step is
        (key, pressed) or a pause in seconds. A key pressed again wants a pause of more than 2 ms
        after its release (above)."""
        wait_until(self._has_focus, self.timeout, "the keyboard focus in the program's window")
        for step in steps:
            if isinstance(step, tuple):
                self._key(*step)
                self.x11.XSync(self.display, 0)
            else:
                time.sleep(step)
        self._sent()

    def button(self, number, press):
        """A mouse button pressed or let go where the pointer is."""
        self.xtst.XTestFakeButtonEvent(self.display, number, 1 if press else 0, 0)
        self._sent()

    def mark(self):
        """Counts frames from now on: reports already on their way are dropped."""
        self.x11.XSync(self.display, 0)
        self._drain(count=False)
        self.xdamage.XDamageSubtract(self.display, self.damage, 0, 0)
        self.x11.XSync(self.display, 0)
        self._drain(count=False)
        self.counted = 0

    def _drain(self, count=True):
        event = _XEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.damage_event:
                self.presented.append(time.monotonic())
                self.damaged.append(ctypes.cast(ctypes.byref(event), ctypes.POINTER(_XDamageNotifyEvent))
                                    .contents.timestamp)
                if count:
                    self.counted += 1
                self.xdamage.XDamageSubtract(self.display, self.damage, 0, 0)
                self.x11.XFlush(self.display)

    def frames(self, count=1, timeout=None, unless=None):
        """Waits until `count` frames that began after the last input have been presented, and
        returns True; or returns False as soon as `unless()` is true first."""
        timeout = self.timeout if timeout is None else timeout
        connection = self.x11.XConnectionNumber(self.display)
        end = time.monotonic() + timeout
        while True:
            self._drain()
            if self.counted >= count + 1:
                return True
            if unless and unless():
                return False
            if self.xvfb.program and not self.xvfb.program.running():
                raise Failure(f"the program ended while {count} frames were awaited")
            left = end - time.monotonic()
            if left <= 0:
                raise Failure(f"timed out after {timeout} s waiting for {count} frames "
                              f"({self.counted} presented)")
            select.select([connection], [], [], min(left, 0.5))

    def watch(self, seconds=None, until=None):
        """Reads the frames' reports as they come (so that `presented` holds when each was read)
        for `seconds`, or until `until()` is true, which it waits for at most the input's timeout."""
        connection = self.x11.XConnectionNumber(self.display)
        end = time.monotonic() + (self.timeout if seconds is None else seconds)
        while True:
            self._drain()
            if until and until():
                return
            left = end - time.monotonic()
            if left <= 0:
                if until:
                    raise Failure(f"timed out after {self.timeout} s waiting for a frame")
                return
            if self.xvfb.program and not self.xvfb.program.running():
                raise Failure("the program ended while its frames were watched")
            select.select([connection], [], [], min(left, 0.05))

    def presented_at(self):
        """When each report's frame was presented, in time.monotonic() seconds: the server's time of
        the damage, on the test's clock by the report that was read the soonest after it (the
        server's milliseconds wrap after 49 days, which no test lasts)."""
        if not self.damaged:
            return []
        offset = min(read - server / 1000 for read, server in zip(self.presented, self.damaged))
        return [server / 1000 + offset for server in self.damaged]

    def next_present(self):
        """Waits for the next frame's report and returns when it was read (time.monotonic())."""
        seen = len(self.presented)
        self.watch(until=lambda: len(self.presented) > seen)
        return self.presented[seen]

    def auto_repeat(self):
        """The X server's auto-repeat of a held key: (delay, interval), in seconds."""
        delay, interval = ctypes.c_uint(), ctypes.c_uint()
        expect(self.x11.XkbGetAutoRepeatRate(self.display, 0x100, ctypes.byref(delay), ctypes.byref(interval)),
               "the X server tells no auto-repeat rate")  # 0x100: XkbUseCoreKbd
        return delay.value / 1000, interval.value / 1000

    def shown(self, what, picture, timeout=None):
        """Waits until `picture()` (a grab, say) gives something true, looking again after every
        frame presented; returns it. For the first picture, however long the first frames take."""
        timeout = self.timeout if timeout is None else timeout
        end = time.monotonic() + timeout
        while True:
            value = picture()
            if value:
                return value
            left = end - time.monotonic()
            if left <= 0:
                raise Failure(f"timed out after {timeout} s waiting for {what}")
            self.mark()
            try:
                self.frames(0, timeout=left)
            except Failure:
                if self.xvfb.program and not self.xvfb.program.running():
                    raise


def switch_with_f1(xvfb, old, name="Corvelle"):
    """Taps F1 in the program's window `old` until the window goes, and returns the new one. Taps
    shorter than a frame, once the window draws: one press switches once, and no new window
    finds F1 still down however long the old one takes to go. The frame that sees the press is
    the window's last, so a window that presents two frames begun after a tap never got it
    (SDL holds the keyboard focus back for a moment after a display-mode change, and its keys of
    no window are dropped); then it is tapped again."""
    gone = lambda: old not in [w for w, _ in xvfb.windows(name)]
    with xvfb.input(old) as keys:
        keys.frames(1)
        while True:
            keys.down("F1")
            keys.up("F1")
            if not keys.frames(2, unless=gone):
                break
    return xvfb.wait_for_window(name, timeout=FRAME_TIMEOUT)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


def difference(a, b, top=0):
    """Mean absolute difference per colour byte of two pictures of one size (rows of RGB bytes, as
    Xvfb.grab gives them), from row `top` down."""
    expect(len(a) == len(b) and len(a[0]) == len(b[0]), "pictures of different sizes")
    total = sum(sum(abs(p - q) for p, q in zip(ra, rb)) for ra, rb in zip(a[top:], b[top:]))
    return total / ((len(a) - top) * len(a[0]))


class RunFolder:
    """A temporary folder holding a copy of data/ (unless `data_dir` is None) and of the program
    in bin/ (unless `binary` is None); data/init.txt is written from `init_text` (making data/),
    or removed when it is None. Use as a context manager; removed afterwards. The copy in bin/
    would look for an installed data folder in the run folder's own share/, which no test makes,
    so only the run folder's data/ is read."""

    def __init__(self, binary, data_dir, init_text=None):
        self.binary, self.data_dir, self.init_text = binary, data_dir, init_text
        self.path = None

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="corvelle_e2e_")
        if self.data_dir is not None:
            shutil.copytree(self.data_dir, os.path.join(self.path, "data"))
        if self.binary is not None:
            os.mkdir(os.path.join(self.path, "bin"))
            shutil.copy2(self.binary, self.executable())
        self.write_init(self.init_text)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False

    def write_init(self, text):
        path = os.path.join(self.path, "data", "init.txt")
        if text is None:
            if os.path.exists(path):
                os.remove(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", newline="") as f:
                f.write(text)

    def executable(self):
        return os.path.join(self.path, "bin", "corvelle")

    def files(self):
        return sorted(os.listdir(self.path))


# What the window-system layer prints in place of a message box it cannot show (platform.h).
BOX_NOT_SHOWN = "message box not shown"


class Program:
    """The program running in a RunFolder on an Xvfb (or with `env` of the test's own); the
    folder's own copy, or `executable` (an installed one) with the folder as working directory.
    Standard error is read as it comes, so a box printed instead of shown is noticed at once.
    `preexec` runs in the child before the program starts (to set a resource limit, say)."""

    def __init__(self, folder, xvfb=None, env=None, executable=None, arguments=(), preexec=None):
        command = [executable or folder.executable(), *arguments]
        self.process = subprocess.Popen(command, cwd=folder.path, env=env if env is not None else xvfb.env(),
                                        preexec_fn=preexec,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self._stdout_lines, self._stderr_lines = [], []
        self._readers = [threading.Thread(target=self._read, args=(stream, lines), daemon=True)
                         for stream, lines in ((self.process.stdout, self._stdout_lines),
                                               (self.process.stderr, self._stderr_lines))]
        for reader in self._readers:
            reader.start()
        if xvfb is not None:
            xvfb.program = self

    @staticmethod
    def _read(stream, lines):
        for line in stream:
            lines.append(line)

    @property
    def stdout(self):
        return "".join(self._stdout_lines)

    @property
    def stderr(self):
        return "".join(self._stderr_lines)

    def check_boxes_shown(self):
        """Fails when the program printed a message box on standard error instead of showing it."""
        for line in list(self._stderr_lines):
            if line.startswith(BOX_NOT_SHOWN):
                raise Failure("message box fell back to standard error: X core fonts missing? "
                              f"({line.strip()})")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()
        return False

    def running(self):
        return self.process.poll() is None

    def _finish(self):
        """Waits for the ended program's output to be read to its end."""
        self.process.wait()
        for reader in self._readers:
            reader.join(5)

    def wait(self, timeout=30):
        """The exit code; fails when the program has not ended within `timeout` s."""
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failure(f"the program did not end within {timeout} s")
        self._finish()
        return self.process.returncode

    def kill(self):
        """Ends the program and everything it started (a message box runs in a child)."""
        if self.running():
            for pid in [self.process.pid] + self.children():
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        self._finish()

    def children(self):
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                return [int(pid) for pid in f.read().split()]
        except OSError:
            return []

    def rss_kb(self):
        """Resident memory (VmRSS) in kilobytes."""
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS")


def main(tests, add_arguments=None):
    """Runs the test named on the command line; `tests` maps names to functions of the parsed
    arguments (binary, data, build, and those `add_arguments(parser)` adds). Prints the outcome;
    returns the exit code for ctest."""
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(tests))
    parser.add_argument("--binary", required=True, help="the built corvelle")
    parser.add_argument("--data", required=True, help="the data/ folder to copy")
    parser.add_argument("--build", help="the build folder, for the tests of the installed program")
    if add_arguments:
        add_arguments(parser)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwininfo"):
        if not shutil.which(tool):
            print(f"skipped: {tool} is not installed", file=sys.stderr)
            return SKIP
    # A ctest timeout terminates the script: unwind, so that the program, its Xvfb and its run
    # folder go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: terminated"))
    try:
        outcome = tests[args.test](args)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    except (OSError, subprocess.SubprocessError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    if outcome == SKIP:
        return SKIP
    print("passed")
    return 0
