#!/usr/bin/env python3
"""Checks every project #include against the allowed directions between folders.

Usage: check_includes.py [ROOT]. Prints each include that runs the wrong way and exits 1
if there is one. Run by CTest as the test `include_directions`.
"""

import pathlib
import re
import sys

# Who may include whom. A folder always includes itself; a folder not in the table may
# include nothing of the project. "player/*" means every room of the player.
ALLOWED = {
    "platform":           ["platform"],
    "platform/headless":  ["platform"],
    "platform/qt":        ["platform"],
    "platform/web":       ["platform"],
    "common":             ["platform"],
    "resources":          ["platform"],
    "player":             ["player/shell", "common", "platform", "platform/qt", "platform/web", "resources"],  # main.cpp, web_main.cpp
    "tools/brx":          ["player/*", "editor/*", "common", "platform", "platform/headless", "resources"],
    # The set-up game is written by the player's own saved-game code.
    "tools/demo_module":  ["player/*", "common", "platform"],
    "bench":              ["player/*", "editor/*", "platform/qt", "tools/demo_module", "common", "platform", "platform/headless", "resources"],
    "fuzz":               [],
    "editor":             ["editor/*", "common", "platform", "platform/qt", "resources"],  # main.cpp
    # What the editor's tests share; it drives the whole editor, as its tests do.
    "editor/test_support": ["editor/*", "common", "platform", "platform/headless", "resources"],
}

# The rooms of a program, top floor first. A room may include the rooms of the floors
# below its own (not those beside it), and its program's lower layers.
FLOORS = {
    "player": [
        ["shell"],
        ["history_view"],
        ["savegame", "replay", "reports", "combat", "cards"],
        ["map", "players", "comments", "history"],
        ["core"],
        ["playback"],
    ],
    "editor": [
        ["shell"],
        ["map", "units", "pools", "cards"],
        ["core"],
    ],
}
PROGRAM_LAYERS = {
    "player": ["common", "platform", "resources"],
    "editor": ["common", "platform", "resources"],
}

# Tests, fuzz targets and their support headers drive a whole program (through its window,
# headless or Qt): they may include any room of their own program and either backend.
TEST_FILE = re.compile(r"(_test\.cpp|_fuzz\.cpp|_test_support\.h|_test_rig\.h|test_support\.h)$")
TEST_EXTRAS = ["platform/headless", "platform/qt"]

# Only the Qt backend names Qt.
QT_INCLUDE = re.compile(r"#\s*include\s*<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>")
PROJECT_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
TOP_FOLDERS = ("common", "platform", "resources", "player", "editor", "tools", "bench", "fuzz")


def room_rules():
    rules = {}
    for program, floors in FLOORS.items():
        for level, rooms in enumerate(floors):
            below = [f"{program}/{r}" for lower in floors[level + 1:] for r in lower]
            for room in rooms:
                rules[f"{program}/{room}"] = below + PROGRAM_LAYERS[program]
    return rules


RULES = {**ALLOWED, **room_rules()}


def folder_of(path: str) -> str:
    """The longest folder of the table that holds `path` (a path relative to the root)."""
    parts = path.split("/")[:-1]
    if len(parts) >= 2 and parts[0] in FLOORS:
        # A room of a program counts only when the table names it.
        room = "/".join(parts[:2])
        return room if room in RULES else ""
    while parts:
        candidate = "/".join(parts)
        if candidate in RULES:
            return candidate
        parts.pop()
    return ""


def target_folder(include: str) -> str:
    parts = include.split("/")[:-1]
    if parts and parts[0] in ("player", "editor") and len(parts) >= 2:
        return "/".join(parts[:2])
    if parts[:2] in (["platform", "headless"], ["platform", "qt"], ["tools", "brx"], ["tools", "demo_module"]):
        return "/".join(parts[:2])
    return parts[0] if parts else ""


def allowed(source: str, target: str, test: bool) -> bool:
    if source == target:
        return True
    granted = list(RULES.get(source, []))
    if test:
        granted += TEST_EXTRAS
        program = source.split("/")[0]
        if program in FLOORS:
            granted.append(f"{program}/*")
    for g in granted:
        if g == target or (g.endswith("/*") and target.startswith(g[:-1])):
            return True
    return False


def check(root: pathlib.Path) -> list:
    faults = []
    for top in TOP_FOLDERS:
        base = root / top
        if not base.is_dir():
            continue
        for file in sorted(base.rglob("*")):
            if file.suffix not in (".h", ".cpp") or "testdata" in file.parts:
                continue
            rel = file.relative_to(root).as_posix()
            source = folder_of(rel)
            test = bool(TEST_FILE.search(file.name))
            for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                if QT_INCLUDE.match(line.strip()) and source != "platform/qt":
                    faults.append(f"{rel}:{number}: Qt is included outside platform/qt")
                    continue
                m = PROJECT_INCLUDE.match(line.strip())
                if not m or "/" not in m.group(1):
                    continue
                target = target_folder(m.group(1))
                if target.split("/")[0] not in TOP_FOLDERS:
                    continue
                if not source:
                    faults.append(f"{rel}:{number}: {rel} lies in no folder of the table")
                elif not allowed(source, target, test):
                    faults.append(f"{rel}:{number}: {source} may not include {m.group(1)}")
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run the wrong way")
        return 1
    print("include directions: all good")
    return 0


if __name__ == "__main__":
    sys.exit(main())
