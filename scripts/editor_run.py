#!/usr/bin/env python3
"""Drives the real Vellumo window through xdotool, as a user would: creates a
project from a template set, imports two screenshots, changes a device and a
background, undoes, reorders, deletes a page with the Delete key and from its
menu and takes each back with "Undo" on the message, renames, changes a device
again and takes it back and brings it again with Ctrl+Z and Ctrl+Shift+Z,
drops two files on the page strip from a second program through XDND, pastes
that program's clipboard image and quits; then starts the program again and
checks every change in projects.json.

A step whose controls this build does not have yet is reported as skipped,
and the final checks leave out what it would have changed; every other
failure ends the run with status 1. scripts/window_run.py holds the driver.
"""

import json
import os
import select
import subprocess
import sys
import time

from window_run import (POLL, SHOTS, SLOWDOWN, TIMEOUT, Failure, Skip, centre, click, drag, key, main, scene,
                        select_tab, shown_in, type_text, xdotool)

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


def log(message):
    print("editor-run: " + message, flush=True)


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
    click(app.wait_for("the undo button", acc="Undo", enabled=True))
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


def page_thumbs(app):
    thumbs = app.find_all(inside="PageStrip", cls="PageThumb")
    thumbs.sort(key=lambda w: w["x"])
    return thumbs


def undo_from_message(app, what, order):
    """Clicks "Undo" on the message that says `what` and waits until the
    pages are back in `order`."""
    app.wait_for("the message %r" % what, cls="SnackBar", text=what)
    click(app.wait_for("Undo on the message", inside="SnackBar", cls="TextButton", text="Undo"))
    app.wait_saved("the deleted page back after Undo", lambda p: [s["id"] for s in p["scenes"]] == order)


def delete_page_then_undo(app, expect):
    order = expect["order"]
    if len(page_thumbs(app)) < 2:
        raise Skip("this build shows fewer than two page thumbnails")
    without = order[:1] + order[2:]

    def deleted(project):
        return [s["id"] for s in project["scenes"]] == without

    # The Delete key, with the strip focused by a click on the page.
    click(page_thumbs(app)[1])
    time.sleep(0.3)
    key("Delete")
    deadline = time.monotonic() + 3 * SLOWDOWN
    by_key = False
    while not by_key and time.monotonic() < deadline:
        by_key = any(p.get("id") == app.project_id and deleted(p) for p in app.projects())
        time.sleep(POLL)
    if not by_key:
        raise Failure("the Delete key deleted no page")
    undo_from_message(app, "Page 2 deleted", order)
    log("page 2 deleted with the Delete key and brought back with Undo")

    # The page's menu, at the pointer.
    x, y = centre(page_thumbs(app)[1])
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", "3")
    entry = app.wait_for("Delete page in the page's menu", cls="QAction", text="Delete page", enabled=True)
    time.sleep(0.3)
    click(entry)
    app.wait_saved("page 2 deleted from its menu", deleted)
    undo_from_message(app, "Page 2 deleted", order)
    log("page 2 deleted from its menu and brought back with Undo")


def rename(app, expect):
    click(app.wait_for("the title", cls="EditorTitle"))
    field = app.wait_for("the rename field", cls="QLineEdit", name="projectName", focus=True)
    del field
    type_text(RENAMED)
    key("Return")
    app.wait_saved("the new name", lambda p: p["name"] == RENAMED)
    expect["name"] = RENAMED
    log("renamed to %r" % RENAMED)


class DragSource:
    """The other program of a drag and a paste (tests/support/DragSource.cpp),
    on the same display: `files` are what a press on it drags; `clipboard`
    an image it puts on the clipboard and owns while it runs."""

    def __init__(self, files=(), clipboard=None):
        binary = os.environ.get("VELLUMO_DRAG_SOURCE", "")
        if not os.access(binary, os.X_OK):
            raise Skip("no drag source program (VELLUMO_DRAG_SOURCE)")
        args = [binary, "--at", "0,0"] + list(files)
        if clipboard:
            args += ["--clipboard", clipboard]
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, text=True)

    def line(self, prefix, timeout=TIMEOUT):
        """The next line it says that starts with `prefix`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stdout], [], [], POLL)
            if ready:
                said = self.process.stdout.readline()
                if not said:
                    raise Failure("the drag source ended with status %s" % self.process.wait())
                if said.startswith(prefix):
                    return said.split()
        raise Failure("the drag source never said %r" % prefix)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=TIMEOUT)


def pages_in_strip(app):
    thumbs = app.find_all(inside="PageStrip", cls="PageThumb")
    thumbs.sort(key=lambda w: w["x"])
    return thumbs


def drop_on_strip(app, expect):
    """Drags the two shots from the drag source between the first two pages
    of the strip, through XDND as from a file manager."""
    thumbs = pages_in_strip(app)
    if len(thumbs) < 2:
        raise Skip("the strip shows fewer than two pages")
    order = [s["id"] for s in app.wait_saved("the pages", lambda p: True)["scenes"]]
    source = DragSource(files=[os.path.join(app.home, "Pictures", name) for name in SHOTS])
    try:
        _, x, y, w, h = source.line("ready")
        start = (int(x) + int(w) // 2, int(y) + int(h) // 2)
        first, second = thumbs[0], thumbs[1]
        end = ((first["x"] + first["w"] + second["x"]) // 2, second["y"] + second["h"] // 2)
        xdotool("mousemove", "--sync", *start)
        xdotool("mousedown", "1")
        time.sleep(0.3 * SLOWDOWN)
        steps = 20
        for i in range(1, steps + 1):
            xdotool("mousemove", "--sync", start[0] + (end[0] - start[0]) * i // steps,
                    start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.04 * SLOWDOWN)
        time.sleep(0.5 * SLOWDOWN)
        xdotool("mouseup", "1")
        answer = source.line("dropped")
        if answer[1] != "copy":
            raise Failure("the strip refused the dragged files")

        def landed(project):
            ids = [s["id"] for s in project["scenes"]]
            return len(ids) == len(order) + 2 and ids[:1] == order[:1] and ids[3:] == order[1:]

        # The source stays until the pages land: a slow target asks it for
        # the dropped names after the drop, as XDND does.
        project = app.wait_saved("two new pages between the first two", landed)
    finally:
        source.stop()
    added = project["scenes"][1:3]
    if not all(page.get("shotId") for page in added):
        raise Failure("the dropped pages have no screenshots")
    expect["order"] = [s["id"] for s in project["scenes"]]
    expect.setdefault("shots", {}).update({page["id"]: page["shotId"] for page in added})
    log("dropped %d files between the first two pages" % len(SHOTS))


def paste_image(app, expect):
    """Puts an image on the clipboard from the other program, selects a page
    without a screenshot and presses Ctrl+V."""
    project = app.wait_saved("the pages", lambda p: True)
    empty = [i for i, page in enumerate(project["scenes"]) if not page.get("shotId")]
    thumbs = pages_in_strip(app)
    if not empty or empty[0] >= len(thumbs):
        raise Skip("no page without a screenshot in view")
    page = project["scenes"][empty[0]]["id"]
    source = DragSource(clipboard=os.path.join(app.home, "Pictures", SHOTS[1]))
    try:
        source.line("copied")
        click(thumbs[empty[0]])
        time.sleep(0.3 * SLOWDOWN)
        key("ctrl+v")
        project = app.wait_saved("the pasted screenshot on the page", lambda p: scene(p, page).get("shotId"))
    finally:
        source.stop()
    expect.setdefault("shots", {})[page] = scene(project, page)["shotId"]
    if [s["id"] for s in project["scenes"]] != expect["order"]:
        raise Failure("the paste changed the pages instead of filling one")
    log("pasted an image onto page %d" % (empty[0] + 1))


def devices(project):
    return {s["id"]: s["deviceId"] for s in project["scenes"]}


def undo_redo_by_keys(app, expect):
    select_tab(app, "Device")
    time.sleep(0.3)
    before = devices(app.wait_saved("the pages", lambda p: True))
    chips = [w for w in app.find_all(inside="DevicePanel", text_in=tuple(PHONES))
             if PHONES[w["text"]] not in before.values()]
    chips = shown_in(app, "DevicePanel", chips)
    if not chips:
        raise Skip("the Device panel has no device chip left to choose in this build")
    chips.sort(key=lambda w: (w["y"], w["x"]))
    name = chips[0]["text"]
    click(chips[0])
    changed = app.wait_saved("the device chosen before the keys",
                             lambda p: PHONES[name] in devices(p).values())
    page = next(id for id, device in devices(changed).items() if device == PHONES[name])
    key("ctrl+z")
    app.wait_saved("the device back after Ctrl+Z", lambda p: devices(p) == before)
    key("ctrl+shift+z")
    app.wait_saved("the device again after Ctrl+Shift+Z", lambda p: scene(p, page)["deviceId"] == PHONES[name])
    expect["device"] = (page, PHONES[name])
    log("device set to %s, undone with Ctrl+Z and redone with Ctrl+Shift+Z" % name)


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


def script(app, expect, optional):
    app.start()
    create_project(app, expect)
    optional(import_shots, change_device, change_background_then_undo, reorder, delete_page_then_undo, rename,
             undo_redo_by_keys)
    optional(drop_on_strip, paste_image)
    app.quit()

    app.start()
    app.wait_for("the project on the home screen", timeout=60, cls="ProjectTile", text=expect.get("name", PROJECT))
    check_stored(app, expect)
    app.quit()


if __name__ == "__main__":
    sys.exit(main(log, __doc__, "vellumo-run-", script))
