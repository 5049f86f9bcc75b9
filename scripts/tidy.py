#!/usr/bin/env python3
"""Runs clang-tidy with the project's short list (.clang-tidy) over the
Qt-free layers of the editor, using a build folder's compile commands.

A file is checked again only when it, a project header it includes or the
check list changed: a clean result is remembered under a hash of those in
the user's cache folder, so every clone on a machine shares it and a run
after a one-file change checks one file.

    scripts/tidy.py [build-folder]      (default: build)
"""
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys

LAYERS = ("platform", "frame", "engine", "layout", "formats")


def header_deps(build):
    """Object file -> the project files ninja recorded it includes."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":")[0]
            deps[current] = []
        elif current and line.strip():
            path = os.path.normpath(os.path.join(build, line.strip()))
            if not os.path.isabs(line.strip()):
                deps[current].append(path)
    return deps


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(root)
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    commands = json.load(open(os.path.join(build, "compile_commands.json")))
    deps = header_deps(build)
    cache = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "kest-tidy")
    os.makedirs(cache, exist_ok=True)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    checks = open(".clang-tidy", "rb").read()

    todo = []
    for entry in commands:
        source = os.path.relpath(entry["file"], root)
        parts = source.split(os.sep)
        if len(parts) < 3 or parts[0] != "editor" or parts[1] not in LAYERS or "qt" in parts:
            continue
        command = entry["command"].split()
        obj = command[command.index("-o") + 1] if "-o" in command else None
        digest = hashlib.sha256(version.encode() + checks)
        for path in [source] + sorted(set(deps.get(obj, [])) - {source}):
            if os.path.exists(path):
                digest.update(path.encode() + open(path, "rb").read())
        stamp = os.path.join(cache, digest.hexdigest())
        if not os.path.exists(stamp):
            todo.append((source, stamp))

    def check(item):
        source, stamp = item
        run = subprocess.run(["clang-tidy", "-p", build, "--quiet", source], capture_output=True, text=True)
        if run.returncode == 0:
            open(stamp, "w").close()
        return source, run.returncode, run.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for source, code, output in pool.map(check, todo):
            if code != 0:
                failed += 1
                print(output, end="")
    print(f"clang-tidy: {len(todo)} file(s) checked, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
