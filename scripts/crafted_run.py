#!/usr/bin/env python3
"""Starts the real Vellumo window on data folders that were made to hurt it:
projects files it cannot read, folders that are links, files that are not
files, repeated ids, names that differ only in case, a tiny image that claims
gigabytes. On each it waits for the home screen, notes the message shown, then
creates a project, goes back home, deletes that project through its menu and
quits, as a user would; afterwards every file that was in the data folder
(under its own name or set aside under another) and every file outside it
must still be there, byte for byte.

scripts/window_run.py holds the driver.
"""

import argparse
import hashlib
import json
import os
import shutil
import stat
import struct
import sys
import tempfile
import time
import zlib

from window_run import SLOWDOWN, Failure, Vellumo, centre, click, key, type_text, xdotool

PROJECT = "Crafted"
SHOT_A = "0c5b2a0e-1f3d-4c7a-9e2b-5d8f6a4b3c21"
SHOT_B = "7d9e1f2a-3b4c-4d5e-8f6a-1b2c3d4e5f60"


def log(message):
    print("crafted-run: " + message, flush=True)


def page(page_id, shot=None):
    scene = {"id": page_id, "background": {}, "template": {}, "text": {"headline": "Kept"}}
    if shot:
        scene["shotId"] = shot
    return scene


def project(project_id, name, *scenes):
    return {"id": project_id, "name": name, "scenes": list(scenes), "updatedAt": "2026-12-01T09:00:00.000Z"}


GOOD = [project("5e0f8a1b-2c3d-4e5f-9a0b-1c2d3e4f5a6b", "Kept project",
                page("8a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", SHOT_A),
                page("9b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e", SHOT_B))]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def with_shots(data, fixtures, ids=(SHOT_A, SHOT_B)):
    for shot, name in zip(ids, ("finance-dark.png", "mail-light.png")):
        os.makedirs(os.path.join(data, "shots"), exist_ok=True)
        shutil.copy(os.path.join(fixtures, name), os.path.join(data, "shots", shot + ".png"))


def outside_folder(outside):
    """A folder of someone else's files, as a link target."""
    write(os.path.join(outside, ".hidden"), "a hidden file")
    write(os.path.join(outside, "notes.txt"), "not Vellumo's")
    write(os.path.join(outside, "3f2e1d0c-9b8a-4765-8432-10fedcba9876.png"), "named like a shot")
    return outside


def png_bomb():
    """89 bytes: a PNG whose text chunk claims 0x7fffffff bytes."""
    def chunk(kind, body, length=None):
        size = len(body) if length is None else length
        return struct.pack(">I", size) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
    text = chunk(b"tEXt", b"Comment\0x", length=0x7FFFFFFF)
    return b"\x89PNG\r\n\x1a\n" + header + text + chunk(b"IEND", b"")


# The cases: each lays out a data folder (and perhaps a folder outside it)
# and says whether the window must show a message about it.

def stray_comma(data, outside, fixtures):
    with_shots(data, fixtures)
    write(os.path.join(data, "projects.json"), json.dumps(GOOD)[:-1] + ",]")
    return True


def newer_kind(data, outside, fixtures):
    with_shots(data, fixtures)
    projects = json.loads(json.dumps(GOOD))
    projects[0]["scenes"][0]["background"] = {"type": "pattern", "kind": 99}
    write(os.path.join(data, "projects.json"), json.dumps(projects))
    return True


def thumbs_link(data, outside, fixtures):
    with_shots(data, fixtures)
    write(os.path.join(data, "projects.json"), json.dumps(GOOD))
    os.symlink(outside_folder(outside), os.path.join(data, "thumbs"))
    return False


def shots_link(data, outside, fixtures):
    write(os.path.join(data, "projects.json"), json.dumps(GOOD))
    with_shots(outside, fixtures)
    outside_folder(os.path.join(outside, "shots"))
    os.symlink(os.path.join(outside, "shots"), os.path.join(data, "shots"))
    return False


def projects_fifo(data, outside, fixtures):
    os.makedirs(data)
    os.mkfifo(os.path.join(data, "projects.json"))
    return True


def thumb_fifo(data, outside, fixtures):
    with_shots(data, fixtures)
    write(os.path.join(data, "projects.json"), json.dumps(GOOD))
    os.makedirs(os.path.join(data, "thumbs"))
    os.mkfifo(os.path.join(data, "thumbs", SHOT_A + ".png"))
    return False


def projects_zero(data, outside, fixtures):
    os.makedirs(data)
    os.symlink("/dev/zero", os.path.join(data, "projects.json"))
    return True


def shot_zero(data, outside, fixtures):
    with_shots(data, fixtures, ids=(SHOT_B,))
    write(os.path.join(data, "projects.json"), json.dumps(GOOD))
    os.symlink("/dev/zero", os.path.join(data, "shots", SHOT_A + ".png"))
    return False


def repeated_ids(data, outside, fixtures):
    with_shots(data, fixtures)
    twice = GOOD + [project(GOOD[0]["id"], "Same id", page("1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f"))]
    write(os.path.join(data, "projects.json"), json.dumps(twice))
    return True


def ids_in_other_case(data, outside, fixtures):
    with_shots(data, fixtures)
    shutil.copy(os.path.join(fixtures, "finance-dark.png"), os.path.join(data, "shots", SHOT_A.upper() + ".png"))
    projects = json.loads(json.dumps(GOOD))
    projects[0]["scenes"][1]["shotId"] = SHOT_B.upper()
    write(os.path.join(data, "projects.json"), json.dumps(projects))
    return False


def tiny_bomb(data, outside, fixtures):
    with_shots(data, fixtures, ids=(SHOT_B,))
    write(os.path.join(data, "shots", SHOT_A + ".png"), png_bomb())
    write(os.path.join(data, "projects.json"), json.dumps(GOOD))
    return False


CASES = [stray_comma, newer_kind, thumbs_link, shots_link, projects_fifo, thumb_fifo, projects_zero, shot_zero,
         repeated_ids, ids_in_other_case, tiny_bomb]


# What was there.

def snapshot(root):
    """Every entry under `root`, links not followed: regular files by their
    digest, everything else by its kind."""
    entries = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            if stat.S_ISREG(info.st_mode):
                with open(path, "rb") as f:
                    entries[path] = hashlib.sha256(f.read()).hexdigest()
            elif stat.S_ISLNK(info.st_mode):
                entries[path] = "link to " + os.readlink(path)
            elif stat.S_ISFIFO(info.st_mode):
                entries[path] = "fifo"
    return entries


def project_ids(path):
    try:
        with open(path, encoding="utf-8") as f:
            return {project["id"] for project in json.load(f)}
    except (OSError, ValueError, TypeError, KeyError):
        return None


def saved_text(data):
    """Every projects file of the data folder, set-aside ones included."""
    text = ""
    for name in os.listdir(data):
        path = os.path.join(data, name)
        if name.startswith("projects") and name.endswith(".json") and os.path.isfile(path) \
                and not os.path.islink(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                text += f.read()
    return text


def lost(before, after, data, before_ids):
    """What of `before` is gone: a file in the data folder may have been set
    aside under another name there, but its bytes must remain; the projects
    file is the program's own to rewrite, as long as every project it held is
    still in a projects file."""
    # Whatever the data folder holds may move within it (set aside), but not
    # leave it: a regular file by its bytes, a link by its target, a FIFO as
    # a FIFO.
    kept_digests = {digest for path, digest in after.items() if path.startswith(data + os.sep)}
    projects_file = os.path.join(data, "projects.json")
    missing = []
    for path, what in before.items():
        if after.get(path) == what:
            continue
        if path.startswith(data + os.sep) and what in kept_digests:
            continue
        if path == projects_file and before_ids is not None:
            text = saved_text(data)
            if all(project_id in text for project_id in before_ids):
                continue
        if os.path.isdir(path) and not os.path.islink(path):
            continue
        missing.append(path)
    return missing


# The run.

def messages(app):
    return [w["text"] for w in app.find_all(cls="SnackBar") if w["text"]]


def create_and_delete(app, wants_message):
    home = app.wait_for("the home screen", timeout=60, cls="NewProjectButton")
    # A message comes once the home screen has taken over from the splash.
    seen = set()
    deadline = time.monotonic() + (8 if wants_message else 2)
    while time.monotonic() < deadline and not seen:
        seen.update(messages(app))
        time.sleep(0.1)
    name = app.click_until('"New project"', {"cls": "NewProjectButton"}, {"cls": "QLineEdit", "acc": "Project name"})
    click(name)
    key("ctrl+a")
    type_text(PROJECT)
    click(app.wait_for('"Create"', text="Create"))
    app.wait_for("the editor", cls="EditorTitle", text=PROJECT)
    seen.update(messages(app))
    # A click while the editor is still arriving is not taken.
    for _ in range(4):
        click(app.wait_for("the back button", cls="BackButton"))
        try:
            app.wait_gone("the editor", timeout=4, cls="EditorTitle")
            break
        except Failure:
            continue
    else:
        raise Failure("the back button did not lead home")
    for _ in range(4):
        x, y = centre(app.wait_for("the new project's tile", cls="ProjectTile", text=PROJECT))
        xdotool("mousemove", "--sync", x, y)
        xdotool("click", "3")
        try:
            # The right-click opens the tile's desktop menu at the pointer.
            app.wait_for('"Delete"', timeout=4 * SLOWDOWN, cls="QAction", text="Delete", enabled=True)
            time.sleep(0.3)
            click(app.wait_for('"Delete"', timeout=4 * SLOWDOWN, cls="QAction", text="Delete", enabled=True))
            app.wait_gone("the deleted project's tile", timeout=4, cls="ProjectTile", text=PROJECT)
            break
        except Failure:
            continue
    else:
        raise Failure("the project menu's Delete did not delete the project")
    seen.update(messages(app))
    del home
    # The prune runs after the delete; give it time before quitting.
    time.sleep(2)
    return seen


def run_case(case, binary, fixtures):
    home = tempfile.mkdtemp(prefix="vellumo-crafted-")
    data = os.path.join(home, "Documents", "vellumo")
    outside = os.path.join(home, "outside")
    os.makedirs(outside)
    wants_message = case(data, outside, fixtures)
    before = snapshot(home)
    projects_file = os.path.join(data, "projects.json")
    before_ids = project_ids(projects_file) if os.path.isfile(projects_file) else None
    app = Vellumo(binary, home)
    try:
        app.start()
        seen = create_and_delete(app, wants_message)
        app.quit()
    except Failure as failure:
        app.kill()
        return "%s (home folder kept in %s)" % (failure, home)
    problems = []
    after = snapshot(home)
    missing = lost(before, after, data, before_ids)
    if missing:
        problems.append("gone afterwards: " + ", ".join(os.path.relpath(p, home) for p in missing))
    written = [p for p in after if p.startswith(outside + os.sep) and p not in before]
    if written:
        problems.append("written outside the data folder: " + ", ".join(os.path.relpath(p, home) for p in written))
    if wants_message and not seen:
        problems.append("no message said what could not be read")
    log("%s: %s" % (case.__name__, "; ".join(sorted(seen)) or "no message"))
    if problems:
        return "; ".join(problems) + " (home folder kept in %s)" % home
    shutil.rmtree(home, ignore_errors=True)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--only", help="run only the case of this name")
    args = parser.parse_args()
    failed = 0
    for case in CASES:
        if args.only and case.__name__ != args.only:
            continue
        problem = run_case(case, os.path.abspath(args.binary), os.path.abspath(args.fixtures))
        if problem:
            failed += 1
            log("FAILED %s: %s" % (case.__name__, problem))
    log("passed" if not failed else "%d of %d cases failed" % (failed, len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
