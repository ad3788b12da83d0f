#!/usr/bin/env python3
"""The driver of the real Vellumo window, worked through xdotool as a user
would, and the shape every scripted run shares.

The host, started with VELLUMO_TEST_PROBE=FILE, keeps FILE up to date with
the visible widgets and where they are on the screen (see host/TestProbe.h);
every step waits, by polling that file or projects.json, for what it needs.

A step raises Skip when this build does not have its controls yet, and
Failure for anything else, which ends the run with status 1.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

# A sanitizer build runs several times slower: its tests set this to stretch
# every wait alike.
SLOWDOWN = float(os.environ.get("VELLUMO_RUN_SLOWDOWN", "1"))
TIMEOUT = 30.0 * SLOWDOWN
POLL = 0.1
SHOTS = ("finance-dark.png", "mail-light.png")


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def xdotool(*args):
    subprocess.run(("xdotool",) + tuple(str(a) for a in args), check=True)


class Vellumo:
    """One run of the program on a home folder of its own."""

    def __init__(self, binary, home):
        self.binary = binary
        self.home = home
        self.probe = os.path.join(home, "probe.json")
        self.process = None

    @property
    def projects_file(self):
        return os.path.join(self.home, "Documents", "vellumo", "projects.json")

    def start(self):
        env = dict(os.environ)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "VELLUMO_TEST_PROBE": self.probe,
        })
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        env.pop("QT_QPA_PLATFORM", None)
        if os.path.exists(self.probe):
            os.remove(self.probe)
        self.process = subprocess.Popen([self.binary], env=env)

    def quit(self):
        """Closes the window as its close button does and waits for the exit."""
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not end after its window closed")
        if code != 0:
            raise Failure("the program ended with status %d" % code)

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # What is on the screen.

    def widgets(self):
        if self.process.poll() is not None:
            raise Failure("the program ended early with status %d" % self.process.returncode)
        try:
            with open(self.probe, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return []

    def find_all(self, **match):
        return [w for w in self.widgets() if matches(w, match)]

    def wait_for(self, what, timeout=TIMEOUT, **match):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.find_all(**match)
            if found:
                return found[0]
            time.sleep(POLL)
        raise Failure("no %s on the screen after %.0f s" % (what, timeout))

    def click_until(self, what, target, expected, tries=4):
        """Clicks `target` until `expected` shows and stays: a click during a
        page change or before a window is ready is not taken. A late answer
        to one click must not meet the next, which would land on what the
        first opened (a sheet's dimmed edge closes the sheet)."""
        for _ in range(tries):
            click(self.wait_for(what, **target))
            try:
                self.wait_for("what %s opens" % what, timeout=4 * SLOWDOWN, **expected)
            except Failure:
                continue
            time.sleep(0.5)
            found = self.find_all(**expected)
            if found:
                return found[0]
        raise Failure("%s did nothing after %d clicks" % (what, tries))

    def wait_gone(self, what, timeout=TIMEOUT, **match):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.find_all(**match):
                return
            time.sleep(POLL)
        raise Failure("%s still on the screen" % what)

    # The project file.

    def projects(self):
        try:
            with open(self.projects_file, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return []

    def wait_saved(self, what, check):
        """Polls projects.json until `check(project)` holds for the project."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            for project in self.projects():
                if project.get("id") == self.project_id and check(project):
                    return project
            time.sleep(POLL)
        raise Failure("projects.json never showed " + what)


def matches(widget, match):
    for key, want in match.items():
        if key == "cls":
            if not widget["cls"].endswith(want):
                return False
        elif key == "inside":
            if want not in widget["path"]:
                return False
        elif key == "text_in":
            if widget["text"] not in want:
                return False
        elif widget.get(key) != want:
            return False
    return True


def inside(widget, area):
    x, y = centre(widget)
    return area["x"] <= x < area["x"] + area["w"] and area["y"] <= y < area["y"] + area["h"]


def shown_in(app, panel_class, widgets):
    """The widgets whose centre the panel shows (a rail or the column may
    have scrolled them out of view)."""
    panels = app.find_all(cls=panel_class)
    if not panels:
        return []
    return [w for w in widgets if inside(w, panels[0])]


def centre(widget):
    return widget["x"] + widget["w"] // 2, widget["y"] + widget["h"] // 2


def click(widget):
    x, y = centre(widget)
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", "1")


def drag(start, end, steps=12):
    xdotool("mousemove", "--sync", *start)
    xdotool("mousedown", "1")
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        xdotool("mousemove", "--sync", x, y)
        time.sleep(0.03)
    time.sleep(0.2)
    xdotool("mouseup", "1")


def type_text(text):
    xdotool("type", "--delay", "20", text)


def key(*names):
    xdotool("key", *names)


def select_tab(app, label):
    click(app.wait_for("the %s tab" % label, cls="InspectorTabButton", text=label))
    app.wait_for("the %s tab selected" % label, cls="InspectorTabButton", text=label, checked=True)


def scene(project, page_id):
    for s in project["scenes"]:
        if s["id"] == page_id:
            return s
    raise Failure("page %s is gone" % page_id)


def main(log, description, home_prefix, script, folders=()):
    """Runs `script(app, expect, optional)` on a fresh home folder whose
    Pictures hold the fixture shots, and returns the exit status.

    `optional(*steps)` runs each `step(app, expect)`, logging a Skip and
    going on; `expect` collects what the steps changed."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the home folder")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix=home_prefix)
    # The file dialog opens in the pictures folder, where the shots wait.
    pictures = os.path.join(home, "Pictures")
    os.makedirs(pictures)
    for folder in folders:
        os.makedirs(os.path.join(home, folder))
    for name in SHOTS:
        shutil.copy(os.path.join(args.fixtures, name), pictures)

    app = Vellumo(os.path.abspath(args.binary), home)
    expect = {}
    skipped = []

    def optional(*steps):
        for step in steps:
            try:
                step(app, expect)
            except Skip as skip:
                skipped.append(step.__name__)
                log("skipped %s: %s" % (step.__name__, skip))

    try:
        script(app, expect, optional)
    except Failure as failure:
        log("FAILED: %s (home folder kept in %s)" % (failure, home))
        app.kill()
        return 1
    finally:
        app.kill()
    if not args.keep:
        shutil.rmtree(home, ignore_errors=True)
    log("passed%s" % (" (skipped: %s)" % ", ".join(skipped) if skipped else ""))
    return 0
