#!/usr/bin/env python3
"""Checks the include lines of src/ against the layers of the build.

Portable code (anything outside a win32/ folder, and outside the program's
Windows-only entry in app/) includes nothing of a win32/ folder and no
<windows.h>; nothing but the fake machine itself includes platform/fake/ (the
program never links it); and every library folder includes only itself and the
libraries below it. Prints each offending line and exits 1 if there is one.

Usage: check_layers.py [src folder]
"""
import pathlib
import re
import sys

# Each folder of src/ with the folders its code may include besides its own,
# lowest first, as src/CMakeLists.txt links them. A folder not named here takes
# the rules of its nearest named parent; code in no named folder is a fault, so
# that a new library gets its line here.
LAYERS = {
    "platform": [],
    "foundation": ["platform"],
    "data": ["foundation", "platform"],
    # The build-machine tool computes translation key ids with the very routine
    # the program uses, so that the two cannot disagree.
    "data/generator": ["data", "foundation", "platform", "ui/translation"],
    "engine/knowledge": ["data", "foundation", "platform"],
    # The app model measures, resolves and reads through the discovery's
    # services (sizes, shortcuts, registry properties, text files), as the build
    # links it, while the discovery builds on the app model.
    "engine/discovery/helpers": ["engine/knowledge", "data", "foundation", "platform"],
    "engine/model": ["engine/discovery/helpers", "engine/knowledge", "data", "foundation", "platform"],
    "engine/discovery": ["engine/model", "engine/knowledge", "data", "foundation", "platform"],
    "settings": ["foundation", "platform"],
    # The removal reads the settings, never the user interface.
    "removal": ["engine/discovery", "engine/model", "engine/knowledge", "settings", "data", "foundation", "platform"],
    # The translation caches enter the engine's register of what a scan empties or keeps.
    "ui/translation": ["settings", "engine/knowledge", "data", "foundation", "platform"],
    "ui/startup": ["settings", "foundation", "platform"],
    "ui/applist": ["ui/controls", "ui/window", "ui/translation", "settings", "engine/model", "engine/discovery", "engine/knowledge", "data",
                   "foundation", "platform"],
    "ui/window": ["foundation", "platform"],
    "ui/controls": ["ui/window", "foundation", "platform"],
    # The window-free logic of the pages and the main window: no window code (the
    # fixer writes sizes as the list's rows show them).
    "tools": ["removal", "ui/applist", "ui/translation", "settings", "engine/discovery", "engine/model", "engine/knowledge", "data", "foundation",
              "platform"],
    # Shared form helpers: looks, pictures, screen measures, placement.
    "ui/formkit": ["ui/controls", "ui/window", "ui/translation", "settings", "foundation", "platform"],
    # The main window and its pages open each other, so they form one layer.
    "ui/mainwindow": ["ui/pages", "ui/formkit", "tools", "removal", "ui/applist", "ui/controls", "ui/window", "ui/translation", "ui/startup",
                      "settings", "engine/model", "engine/discovery", "engine/knowledge", "data", "foundation", "platform"],
    "ui/pages": ["ui/mainwindow", "ui/formkit", "tools", "removal", "ui/applist", "ui/controls", "ui/window", "ui/translation", "ui/startup",
                 "settings", "engine/model", "engine/discovery", "engine/knowledge", "data", "foundation", "platform"],
    "app": None,  # the program: everything
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(relative):
    parts = relative.split("/")
    for n in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:n])
        if folder in LAYERS:
            return folder
    return None


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def problems(src):
    found = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp", ".inc") or not file.is_file():
            continue
        relative = file.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer is None:
            found.append(f"src/{relative}: its folder has no layer in scripts/check_layers.py")
        portable = "/win32/" not in "/" + relative and not within(relative, "app")
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            where = f"src/{relative}:{number}: "
            if quote == "<":
                if portable and target.lower() == "windows.h":
                    found.append(where + "portable code includes <windows.h>")
                continue
            if portable and "/win32/" in "/" + target:
                found.append(where + f"portable code includes {target}")
            if within(target, "platform/fake") and not within(relative, "platform/fake"):
                found.append(where + f"the program's code includes the fake machine's {target}")
            if layer is None or LAYERS[layer] is None:
                continue
            allowed = [layer] + LAYERS[layer]
            # A folder's subfolders (search/, text/ of foundation) belong to it.
            if not any(within(target, folder) for folder in allowed) and "/" in target:
                found.append(where + f"{layer} includes {target}, which is not below it")
    return found


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "src"
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    found = problems(src)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
