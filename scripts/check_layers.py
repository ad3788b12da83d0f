#!/usr/bin/env python3
"""Refuses an include that reaches up or sideways between the layers.

Every library puts all of src/ on its include path, so the link lines alone
let a header-only file of a higher layer in: services could take a widget's
tokens, or the editor a home-screen part, and still build. This reads every
quoted include of src/, cli/ and host/ and checks it against the table below:
a folder may take its own files and those of the folders it lists.

Usage: scripts/check_layers.py [--quiet] [REPOSITORY]; exit status 1 names
each include that breaks the rule, with its file and line. Every build runs
it; --quiet says nothing when all is well.
"""

import os
import re
import sys

CORE = ("models", "data", "render")
SERVICES = CORE + ("services", "state")
DESIGN = CORE + ("ui/design", "ui/SceneView.h")
SHELL = DESIGN + ("ui/shell",)
SCREENS = SERVICES + SHELL + ("ui/parts",)

# What each folder may include besides its own files: the layers beneath it.
# The screens are siblings, apart from the editor, which hosts the panels;
# what more than one of them shows is in ui/parts.
MAY_TAKE = {
    "src/models": ("models",),
    "src/data": ("models", "data"),
    "src/render": CORE,
    "src/services": CORE + ("services",),
    "src/state": SERVICES,
    "src/ui/design": DESIGN,
    "src/ui/SceneView": DESIGN,
    "src/ui/shell": SHELL,
    "src/ui/parts": SERVICES + SHELL + ("ui/parts",),
    "src/ui/splash": SCREENS + ("ui/splash",),
    "src/ui/home": SCREENS + ("ui/home",),
    "src/ui/editor": SCREENS + ("ui/editor", "ui/panels"),
    "src/ui/panels": SCREENS + ("ui/panels",),
    "src/ui/app": SCREENS + ("ui/app", "ui/splash", "ui/home", "ui/editor", "ui/panels"),
    "cli": SERVICES,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".cpp")


def folder_of(path):
    """The entry of MAY_TAKE that rules the file at `path`, or None."""
    for folder in sorted(MAY_TAKE, key=len, reverse=True):
        if path == folder + ".h" or path == folder + ".cpp" or path.startswith(folder + "/"):
            return folder
    return None


def allowed(include, rules):
    # A name without a folder is the file's neighbour.
    if "/" not in include:
        return True
    return any(include == rule or include.startswith(rule + "/") for rule in rules)


def breaches(root):
    found = []
    for top in ("src", "cli", "host"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                ruled = folder_of(path)
                if ruled is None:
                    continue
                rules = MAY_TAKE[ruled]
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if match and not allowed(match.group(1), rules):
                            found.append('%s:%d: %s may not include "%s"' % (path, number, ruled, match.group(1)))
    return found


def main():
    arguments = sys.argv[1:]
    quiet = "--quiet" in arguments
    arguments = [a for a in arguments if a != "--quiet"]
    root = arguments[0] if arguments else os.path.join(os.path.dirname(__file__), "..")
    found = breaches(os.path.abspath(root))
    for line in found:
        print(line)
    if found:
        print("check-layers: %d includes reach above or beside their layer (see docs/architecture.md)" % len(found))
        return 1
    if not quiet:
        print("check-layers: every include stays in its layer or beneath it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
