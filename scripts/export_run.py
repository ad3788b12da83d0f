#!/usr/bin/env python3
"""The whole job in the real Vellumo window, driven through xdotool.

A fresh home folder; a project from a template set; two screenshots from the
fixtures; a new background and caption; German added from the top bar's
language control and the headline typed in German; then the editor's Export
button, a second size on top of the project's own, the folder, and "Export".
Checks the written files (a folder per language, names, pixel sizes, RGB
without alpha, one per page, size and language, the German pages drawn
differently, and the manifest's size and hash of each), that `vellumo-cli
preflight` passes the folder as the stores would take it and that the window went back to the home screen with the
project and its translation saved.

Uses the driver of scripts/window_run.py (the probe file the host writes when
VELLUMO_TEST_PROBE is set) and the first steps of scripts/editor_run.py.
Steps whose controls this build does not have are reported as skipped; the
export and its checks are never skipped.
"""

import glob
import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import time

import window_run as run
from editor_run import PROJECT, create_project, import_shots
from window_run import Failure, Skip, click, key, type_text

SECOND_SIZE = ("preset-play-phone", "Play-phone", (1080, 1920))
OWN_SIZE = ("6-9-", (1290, 2796))
HEADLINE = "Exported by the script"
GERMAN = ("de-DE", "German", "Vom Skript exportiert")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGB = 2


def log(message):
    print("export-run: " + message, flush=True)


def change_background(app, expect):
    run.select_tab(app, "Backdrop")
    time.sleep(0.3)
    rings = [w for w in app.find_all(inside="BackgroundPanel", cls="SelectionRing") if w["y"] > 0]
    rings.sort(key=lambda w: (w["y"], w["x"]))
    if len(rings) < 2:
        raise Skip("the Backdrop panel has no swatches in this build")
    page = expect["order"][0]
    before = run.scene(app.wait_saved("the page", lambda p: True), page)["background"]
    click(rings[1])
    app.wait_saved("a new background", lambda p: run.scene(p, page)["background"] != before)
    log("background changed")


def change_caption(app, expect):
    run.select_tab(app, "Text")
    time.sleep(0.3)
    fields = [w for w in app.find_all(inside="TextPanel") if w["cls"].endswith("CaptionField")]
    if not fields:
        raise Skip("the Text panel has no caption field in this build")
    fields.sort(key=lambda w: (w["y"], w["x"]))
    click(fields[0])
    key("ctrl+a")
    type_text(HEADLINE)
    key("Tab")
    page = expect["order"][0]
    app.wait_saved("the new headline", lambda p: run.scene(p, page)["text"]["headline"] == HEADLINE)
    log("headline changed")


def add_language(app, expect):
    control = app.find_all(name="languageControl")
    if not control:
        raise Skip("the top bar has no language control in this build")
    code, name, headline = GERMAN
    click(control[0])
    time.sleep(0.5 * run.SLOWDOWN)
    # "&Add language…" answers its letter.
    key("a")
    app.wait_for("the language search", name="languageSearch")
    type_text(name)
    key("Return")
    app.wait_for("the language control showing %s" % name, name="languageControl", text=name)
    app.wait_saved("the project in %s" % name, lambda p: code in p.get("languages", []))
    run.select_tab(app, "Text")
    time.sleep(0.3)
    fields = [w for w in app.find_all(inside="TextPanel") if w["cls"].endswith("CaptionField")]
    fields.sort(key=lambda w: (w["y"], w["x"]))
    click(fields[0])
    type_text(headline)
    key("Tab")
    page = expect["order"][0]
    app.wait_saved("the German headline", lambda p: run.scene(p, page).get("translations", {})
                   .get(code, {}).get("headline") == headline)
    expect["languages"] = ["en-US", code]
    log("German added and its headline typed")


def export(app, expect):
    pages = len(expect["order"]) * len(expect.get("languages", ["en-US"]))
    click(app.wait_for('the "Export" button', cls="QPushButton", text="Export"))
    app.wait_for("the export sheet", name="exportSheet")
    # The sheet slides up: a click before it rests lands on whatever passes.
    click(wait_still(app, "the Play phone chip", name=SECOND_SIZE[0]))
    app.wait_for("the Play phone chip chosen", name=SECOND_SIZE[0], checked=True)
    app.wait_for("the folder chosen", cls="DestinationRow", text="Folder", checked=True)
    click(app.wait_for("the export button", name="exportButton", text="Export %d images" % (2 * pages)))
    # The preflight asks first when it finds what a store would refuse.
    time.sleep(0.5 * run.SLOWDOWN)
    if app.find_all(name="exportAnywayDialog"):
        click(app.wait_for('"Export anyway"', text="Export anyway"))
        log('"Export anyway" answered')
    # Ten full-size images take a while on a busy machine.
    app.wait_gone("the editor", timeout=300, cls="EditorTitle")
    app.wait_for("the project on the home screen", cls="ProjectTile")
    reports = [w for w in app.find_all(cls="SnackBar") if w["acc"].startswith("Exported ")]
    deadline = time.monotonic() + run.TIMEOUT
    while not reports and time.monotonic() < deadline:
        time.sleep(run.POLL)
        reports = [w for w in app.find_all(cls="SnackBar") if w["acc"].startswith("Exported ")]
    if not reports:
        raise Failure('no "Exported ..." message on the home screen')
    expect["report"] = reports[0]["acc"]
    log(expect["report"])


def wait_still(app, what, **match):
    """The widget once it has stayed in one place for two polls."""
    last = None
    deadline = time.monotonic() + run.TIMEOUT
    while time.monotonic() < deadline:
        found = app.wait_for(what, **match)
        where = (found["x"], found["y"])
        if where == last:
            return found
        last = where
        time.sleep(0.25)
    raise Failure("%s kept moving" % what)


def check_manifest(folder, wanted):
    """manifest.json names every image with its size, bytes and hash."""
    with open(os.path.join(folder, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    listed = {entry["path"]: entry for entry in manifest.get("files", [])}
    if sorted(listed) != sorted(wanted):
        raise Failure("the manifest lists %s" % sorted(listed))
    for path, (width, height) in wanted.items():
        entry = listed[path]
        with open(os.path.join(folder, path), "rb") as f:
            data = f.read()
        if (entry["width"], entry["height"], entry["bytes"]) != (width, height, len(data)) or \
                entry["sha256"] != hashlib.sha256(data).hexdigest():
            raise Failure("the manifest's entry for %s does not match the file" % path)


def preflight(app, folder):
    """`vellumo-cli preflight` passes the folder as the stores would take it."""
    cli = os.path.join(os.path.dirname(os.path.dirname(app.binary)), "cli", "vellumo-cli")
    if not os.path.exists(cli):
        raise Failure("no vellumo-cli beside the program at %s" % cli)
    done = subprocess.run([cli, "preflight", folder, "--json"], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise Failure("vellumo-cli preflight exited %d: %s%s" % (done.returncode, done.stdout, done.stderr))
    report = json.loads(done.stdout)
    if len(report.get("files", [])) == 0:
        raise Failure("vellumo-cli preflight found no images in %s" % folder)
    log("preflight: %d files, %d problems" % (len(report["files"]), len(report.get("problems", []))))


def check_files(app, expect):
    folders = glob.glob(os.path.join(app.home, "Downloads", "Vellumo", "*")) + \
        glob.glob(os.path.join(app.home, "Documents", "Vellumo", "*"))
    if len(folders) != 1:
        raise Failure("%d export folders: %s" % (len(folders), folders))
    folder = folders[0]
    slug = re.sub(r"[^a-z0-9]+", "-", PROJECT.lower()).strip("-")
    if not re.fullmatch(re.escape(slug) + r"-\d{8}-\d{6}", os.path.basename(folder)):
        raise Failure("the export folder is named %s" % os.path.basename(folder))
    if not expect["report"].endswith(" to " + folder):
        raise Failure("the message names another place: %s" % expect["report"])
    name = re.sub(r"\s+", "_", re.sub(r"[^A-Za-z0-9 _-]", "", PROJECT).strip()) or "Vellumo"
    languages = expect.get("languages", [])
    wanted = {}
    for language in languages or [""]:
        for label, size in (OWN_SIZE, SECOND_SIZE[1:]):
            for page in range(1, len(expect["order"]) + 1):
                wanted[os.path.join(language, "%s_%s_%02d.png" % (name, label, page))] = size
    found = sorted(os.path.relpath(os.path.join(d, f), folder)
                   for d, _, files in os.walk(folder) for f in files)
    if found != sorted(list(wanted) + ["manifest.json"]):
        raise Failure("the folder holds %s" % found)
    check_manifest(folder, wanted)
    preflight(app, folder)
    if languages:
        first = "%s_%s_01.png" % (name, OWN_SIZE[0])
        with open(os.path.join(folder, languages[0], first), "rb") as a, \
                open(os.path.join(folder, languages[1], first), "rb") as b:
            if a.read() == b.read():
                raise Failure("page 1 draws the same in %s and %s" % tuple(languages))
    for file, (width, height) in wanted.items():
        with open(os.path.join(folder, file), "rb") as f:
            head = f.read(26)
        if head[:8] != PNG_SIGNATURE:
            raise Failure("%s is not a PNG" % file)
        w, h, depth, colour = struct.unpack(">IIBB", head[16:26])
        if (w, h, depth, colour) != (width, height, 8, RGB):
            raise Failure("%s is %d x %d, depth %d, colour type %d" % (file, w, h, depth, colour))
    if "report" in expect and not expect["report"].startswith("Exported %d images" % len(wanted)):
        raise Failure("the message counts otherwise: %s" % expect["report"])
    project = [p for p in app.projects() if p.get("id") == app.project_id]
    if not project:
        raise Failure("projects.json lost the project")
    log("%d images in %s" % (len(wanted), folder))


def script(app, expect, optional):
    app.start()
    create_project(app, expect)
    optional(import_shots, change_background, change_caption, add_language)
    export(app, expect)
    check_files(app, expect)
    app.quit()


if __name__ == "__main__":
    sys.exit(run.main(log, __doc__, "vellumo-export-", script, folders=("Downloads",)))
