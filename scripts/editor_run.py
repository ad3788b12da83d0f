#!/usr/bin/env python3
"""Drives the real Vellumo window through xdotool, as a user would.

The host, started with VELLUMO_TEST_PROBE=FILE, keeps FILE up to date with
the visible widgets and where they are on the screen (see host/TestProbe.h);
every step waits, by polling that file or projects.json, for what it needs.

A step whose controls this build does not have yet is reported as skipped,
and the final checks leave out what it would have changed; every other
failure ends the run with status 1.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30.0
POLL = 0.1
SHOTS = ("finance-dark.png", "mail-light.png")
PROJECT = "Scripted run"
RENAMED = "Renamed by the script"
# Phones by the names their chips show.
PHONES = {
    "iPhone 17 Pro Max": "iphone-17-pro-max",
    "iPhone 17 Pro": "iphone-17-pro",
    "iPhone 16 Pro": "iphone-16-pro",
    "iPhone 15": "iphone-15",
    "iPhone 14": "iphone-14",
    "iPhone SE": "iphone-se",
    "Pixel 9 Pro": "pixel-9-pro",
    "Galaxy S25 Ultra": "galaxy-s25-ultra",
    "Galaxy S24": "galaxy-s24",
}


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def log(message):
    print("editor-run: " + message, flush=True)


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
        """Clicks `target` until `expected` shows: a click during a page
        change or before a window is ready is not taken."""
        for _ in range(tries):
            click(self.wait_for(what, **target))
            try:
                return self.wait_for("what %s opens" % what, timeout=4, **expected)
            except Failure:
                continue
        raise Failure("%s did nothing after %d clicks" % (what, tries))

    def wait_gone(self, what, **match):
        deadline = time.monotonic() + TIMEOUT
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


# The steps. Each records what it changed in `expect`.

def create_project(app, expect):
    app.wait_for('"New project"', timeout=60, cls="NewProjectButton")
    name = app.click_until('"New project"', {"cls": "NewProjectButton"},
                           {"cls": "QLineEdit", "acc": "Project name"})
    click(name)
    key("ctrl+a")
    type_text(PROJECT)
    click(app.wait_for("a template set", cls="SetCard"))
    click(app.wait_for('"Create"', text="Create"))
    app.wait_for("the editor", cls="EditorTitle", text=PROJECT)
    app.project_id = None
    deadline = time.monotonic() + TIMEOUT
    while app.project_id is None and time.monotonic() < deadline:
        for project in app.projects():
            if project.get("name") == PROJECT:
                app.project_id = project["id"]
        time.sleep(POLL)
    if app.project_id is None:
        raise Failure("projects.json never listed the new project")
    project = app.wait_saved("the pages of the set", lambda p: len(p["scenes"]) > 2)
    expect["order"] = [s["id"] for s in project["scenes"]]
    log("created %r with %d pages" % (PROJECT, len(expect["order"])))


def import_shots(app, expect):
    select_tab(app, "Shot")
    time.sleep(0.3)
    buttons = app.find_all(cls="GhostButton", text_in=("Add screenshots", "Replace"))
    if not buttons:
        raise Skip("the Shot panel has no import button in this build")
    click(buttons[0])
    field = app.wait_for("the file dialog", cls="QLineEdit", name="fileNameEdit")
    click(field)
    key("ctrl+a")
    type_text(" ".join('"%s"' % name for name in SHOTS))
    key("Return")
    app.wait_gone("the file dialog", name="FileDialogPicker")
    first, second = expect["order"][0], expect["order"][1]

    def landed(project):
        shots = {s["id"]: s.get("shotId") for s in project["scenes"]}
        return shots.get(first) and shots.get(second) and shots[first] != shots[second]

    project = app.wait_saved("both screenshots on the first two pages", landed)
    expect["shots"] = {s["id"]: s["shotId"] for s in project["scenes"] if s["id"] in (first, second)}
    log("imported %d screenshots" % len(SHOTS))


def change_device(app, expect):
    select_tab(app, "Device")
    time.sleep(0.3)
    page = expect["order"][0]
    current = scene(app.wait_saved("the page", lambda p: True), page)["deviceId"]
    chips = [w for w in app.find_all(inside="DevicePanel", text_in=tuple(PHONES))
             if PHONES[w["text"]] != current]
    chips = shown_in(app, "DevicePanel", chips)
    if not chips:
        raise Skip("the Device panel has no device chips in this build")
    chips.sort(key=lambda w: (w["y"], w["x"]))
    name = chips[0]["text"]
    click(chips[0])
    app.wait_saved("the new device", lambda p: scene(p, page)["deviceId"] == PHONES[name])
    expect["device"] = (page, PHONES[name])
    log("device set to " + name)


def change_background_then_undo(app, expect):
    select_tab(app, "Backdrop")
    time.sleep(0.3)
    rings = shown_in(app, "BackgroundPanel", app.find_all(inside="BackgroundPanel", cls="SelectionRing"))
    rings.sort(key=lambda w: (w["y"], w["x"]))
    if len(rings) < 3:
        raise Skip("the Backdrop panel has no swatches in this build")
    page = expect["order"][0]
    before = app.wait_saved("the page", lambda p: True)
    seen = [json.dumps(scene(before, page)["background"], sort_keys=True)]
    for ring in rings[1:3]:
        click(ring)
        project = app.wait_saved(
            "a new background",
            lambda p: json.dumps(scene(p, page)["background"], sort_keys=True) not in seen)
        seen.append(json.dumps(scene(project, page)["background"], sort_keys=True))
    click(app.wait_for("the undo button", tip="Undo", enabled=True))
    app.wait_saved("the first background back after undo",
                   lambda p: json.dumps(scene(p, page)["background"], sort_keys=True) == seen[1])
    expect["background"] = (page, seen[1])
    log("background changed twice, the second change undone")


def reorder(app, expect):
    thumbs = app.find_all(inside="PageStrip", cls="Thumb")
    strips = app.find_all(cls="PageStrip")
    if not strips:
        raise Skip("this build has no page strip")
    strip = strips[0]
    if thumbs:
        thumbs.sort(key=lambda w: w["x"])
        start = centre(thumbs[0])
    else:
        start = (strip["x"] + 16 + 12, strip["y"] + strip["h"] // 2)
    # Just left of the add tile: past every page, so the page lands last.
    end = (strip["x"] + strip["w"] - 16 - 40 - 24, start[1])
    drag(start, end)
    order = expect["order"][1:] + expect["order"][:1]
    app.wait_saved("the first page moved to the end", lambda p: [s["id"] for s in p["scenes"]] == order)
    expect["order"] = order
    log("first page moved to the end")


def rename(app, expect):
    click(app.wait_for("the title", cls="EditorTitle"))
    field = app.wait_for("the rename field", cls="QLineEdit", name="projectName", focus=True)
    del field
    type_text(RENAMED)
    key("Return")
    app.wait_saved("the new name", lambda p: p["name"] == RENAMED)
    expect["name"] = RENAMED
    log("renamed to %r" % RENAMED)


def scene(project, page_id):
    for s in project["scenes"]:
        if s["id"] == page_id:
            return s
    raise Failure("page %s is gone" % page_id)


def check_stored(app, expect):
    projects = [p for p in app.projects() if p.get("id") == app.project_id]
    if len(projects) != 1:
        raise Failure("projects.json holds %d copies of the project" % len(projects))
    project = projects[0]
    problems = []
    if project["name"] != expect.get("name", PROJECT):
        problems.append("name is %r" % project["name"])
    if [s["id"] for s in project["scenes"]] != expect["order"]:
        problems.append("pages are in another order")
    for page, shot in expect.get("shots", {}).items():
        if scene(project, page).get("shotId") != shot:
            problems.append("page %s lost its screenshot" % page)
    if "device" in expect and scene(project, expect["device"][0])["deviceId"] != expect["device"][1]:
        problems.append("the device is not " + expect["device"][1])
    if "background" in expect:
        page, background = expect["background"]
        if json.dumps(scene(project, page)["background"], sort_keys=True) != background:
            problems.append("the background is not the one left after undo")
    if problems:
        raise Failure("after the restart " + "; ".join(problems))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the home folder")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="vellumo-run-")
    # The file dialog opens in the pictures folder, where the shots wait.
    pictures = os.path.join(home, "Pictures")
    os.makedirs(pictures)
    for name in SHOTS:
        shutil.copy(os.path.join(args.fixtures, name), pictures)

    app = Vellumo(os.path.abspath(args.binary), home)
    expect = {}
    skipped = []
    try:
        app.start()
        create_project(app, expect)
        for step in (import_shots, change_device, change_background_then_undo, reorder, rename):
            try:
                step(app, expect)
            except Skip as skip:
                skipped.append(step.__name__)
                log("skipped %s: %s" % (step.__name__, skip))
        app.quit()

        app.start()
        app.wait_for("the project on the home screen", timeout=60, cls="ProjectTile",
                     text=expect.get("name", PROJECT))
        check_stored(app, expect)
        app.quit()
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


if __name__ == "__main__":
    sys.exit(main())
