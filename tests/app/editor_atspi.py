#!/usr/bin/python3
"""Reads the editor of a running program over the AT-SPI bus, as a screen
reader does: finds the program by its application name, finds its editable
multi-line text object and prints what it reports, one line each:

    role <role name>
    states <state names ("multi-line"), space separated>
    caret <caret offset>
    count <character count>
    text <the whole text as a JSON string>

With --set-caret N the caret is first moved to offset N through the text
interface. Exits with 2 when the program or its editor is not (yet) on the
bus, so a caller can poll.

It runs with the system's own Python (see the first line): pyatspi comes as
the Debian package python3-pyatspi, built for that interpreter.
"""
import argparse
import json
import sys

import pyatspi

# Web content and other large subtrees hold no editor of ours.
SKIPPED_ROLES = {pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME, pyatspi.ROLE_INTERNAL_FRAME}
MAX_NODES = 400


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def is_editor(accessible):
    if accessible.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        return False
    states = accessible.getState()
    return states.contains(pyatspi.STATE_EDITABLE) and states.contains(pyatspi.STATE_MULTI_LINE)


def find_editor(app):
    """Breadth first, so the editor near the window's top is found before
    anything deep inside other widgets is walked."""
    queue = [app]
    seen = 0
    while queue and seen < MAX_NODES:
        accessible = queue.pop(0)
        seen += 1
        try:
            if accessible is not app and is_editor(accessible):
                return accessible
            if accessible.getRole() in SKIPPED_ROLES:
                continue
            for i in range(accessible.childCount):
                child = accessible.getChildAtIndex(i)
                if child is not None:
                    queue.append(child)
        except Exception:  # an object that went away while walking
            continue
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True, help="the application name on the bus")
    parser.add_argument("--set-caret", type=int, help="move the caret to this offset first")
    args = parser.parse_args()

    app = find_application(args.app)
    if app is None:
        print("no application named %s on the bus" % args.app)
        return 2
    editor = find_editor(app)
    if editor is None:
        print("no editable multi-line text in %s" % args.app)
        return 2
    text = editor.queryText()
    if args.set_caret is not None:
        text.setCaretOffset(args.set_caret)
    states = editor.getState().getStates()
    print("role", editor.getRoleName())
    print("states", " ".join(sorted(pyatspi.stateToString(s).replace(" ", "-") for s in states)))
    print("caret", text.caretOffset)
    print("count", text.characterCount)
    print("text", json.dumps(text.getText(0, -1)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
