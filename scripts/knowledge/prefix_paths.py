#!/usr/bin/env python3
# Writes src/data/knowledge/{dangerous_paths,common_exe_names,common_file_names,common_shortcut_names}.txt from a fresh Wine prefix's folders and registry (Wine's own parts and everything below an uninstall entry left out), the mingw-w64 import libraries, the folders of knowledge/common_path_elems.txt and the hand-written Windows lists beside this script (windows_start_menu.txt, windows_system32_exes.txt, windows_class_keys.txt, windows_places.txt, windows_keys.txt): python3 scripts/knowledge/prefix_paths.py [WINEPREFIX] [MINGW_LIB]
import glob, os, re, sys

sys.path.insert(0, os.path.dirname(__file__))
import winereg
from canonical import canonical_key, canonical_path
from listfile import write_list

HERE = os.path.dirname(__file__)

# Parts of a Wine prefix that a Windows installation does not have.
WINE_ONLY = re.compile(r"wine|gecko|mono|deadbeef|borland|khronos|\\twain_64(\\|$)|winemenubuilder", re.I)
UNINSTALL = re.compile(r"\\uninstall\\", re.I)
# Tools that Wine adds under Windows' names but that no Windows has.
WINE_ONLY_FILES = {"winebrowser.exe", "winecfg.exe", "wineconsole.exe", "winedbg.exe", "winefile.exe",
                   "winemine.exe", "winepath.exe", "winevdm.exe", "winhelp.exe", "start.exe", "uninstaller.exe",
                   "plugplay.exe", "iexplore.exe.so"}
KEY_FILE_KINDS = (".exe", ".lnk")


def prefix_folders_and_files(prefix):
    drive = os.path.join(prefix, "drive_c")
    folders, files = set(), set()
    for root, dirs, names in os.walk(drive):
        rel = os.path.relpath(root, drive)
        windows_path = "c:\\" + ("" if rel == "." else rel.replace("/", "\\"))
        if WINE_ONLY.search(windows_path):
            dirs[:] = []
            continue
        # A winsxs component folder carries Wine's made-up hash; only the store's frame is Windows'.
        if re.search(r"\\winsxs\\[^\\]*_", windows_path, re.I):
            continue
        if rel != ".":
            folders.add(canonical_path(windows_path))
        for name in names:
            if name.lower() in WINE_ONLY_FILES or WINE_ONLY.search(name):
                continue
            files.add(canonical_path(windows_path + "\\" + name))
    return folders, files


def prefix_keys(prefix):
    keys = set()
    for hive, root in (("system.reg", "hkey_local_machine"), ("user.reg", "hkey_current_user")):
        for path, values in winereg.read_hive(os.path.join(prefix, hive)):
            if WINE_ONLY.search(path) or UNINSTALL.search(path + "\\") and not path.lower().endswith("\\uninstall"):
                continue
            key = canonical_key(root, path)
            # Every ancestor is Windows' too (the hive files list only keys with values).
            parts = key.split("\\")
            for n in range(2, len(parts) + 1):
                keys.add("\\".join(parts[:n]))
    return keys


def import_library_dlls(libdir):
    names = set()
    for lib in glob.glob(os.path.join(libdir, "lib*.a")):
        with open(lib, "rb") as f:
            data = f.read()
        for m in re.finditer(rb"([A-Za-z][A-Za-z0-9_\-]{1,40}\.(?:dll|drv|sys|ocx|cpl))\x00", data, re.I):
            names.add(m.group(1).decode("ascii").lower())
    return {n for n in names if not WINE_ONLY.search(n)}


def main():
    prefix = sys.argv[1] if len(sys.argv) > 1 else "/tmp/i14prefix"
    libdir = sys.argv[2] if len(sys.argv) > 2 else "/usr/x86_64-w64-mingw32/lib"
    folders, files = prefix_folders_and_files(prefix)
    with open(os.path.join(HERE, "..", "..", "src", "data", "knowledge", "common_path_elems.txt"), encoding="utf-8") as f:
        named = {canonical_path("c:\\" + line.strip()) for line in f if line.strip()}
    dangerous = folders | named | prefix_keys(prefix)
    # Windows' own keys below the machine root that every installation has, whatever Wine fills in.
    dangerous |= {"c:", "hkey_local_machine", "hkey_classes_root"}
    with open(os.path.join(HERE, "windows_class_keys.txt"), encoding="utf-8") as f:
        dangerous |= {"hkey_classes_root\\" + name for name in f.read().split()}
    # Windows' own places that a fresh prefix lacks: folders in their canonical
    # form, keys written canonical already; their parents are Windows' too.
    with open(os.path.join(HERE, "windows_places.txt"), encoding="utf-8") as f:
        places = [canonical_path(line.strip()) for line in f if line.strip()]
    with open(os.path.join(HERE, "windows_keys.txt"), encoding="utf-8") as f:
        places += [line.strip() for line in f if line.strip()]
    for place in places:
        parts = place.split("\\")
        dangerous |= {"\\".join(parts[:n]) for n in range(2, len(parts) + 1)}
    write_list("dangerous_paths.txt", {d for d in dangerous if len(d) > 2})

    system32 = "c:\\windows\\system32\\"
    dlls = {system32 + n for n in import_library_dlls(libdir)}
    with open(os.path.join(HERE, "windows_system32_exes.txt"), encoding="utf-8") as f:
        known_exes = {system32 + name for name in f.read().split()}
    exes = {f for f in files if f.endswith(".exe")} | known_exes
    write_list("common_exe_names.txt", exes)
    with open(os.path.join(HERE, "windows_start_menu.txt"), encoding="utf-8") as f:
        entries = [line.strip() for line in f if line.strip()]
    # Windows puts them in the machine-wide and in the user's Start menu.
    menu = {canonical_path(root + "\\microsoft\\windows\\start menu\\programs\\" + e)
            for e in entries for root in ("c:\\programdata", "c:\\users\\x\\appdata\\roaming")}
    write_list("common_shortcut_names.txt", {f for f in files if f.endswith(".lnk")} | menu)
    write_list("common_file_names.txt", {f for f in files | dlls if not f.endswith(KEY_FILE_KINDS)})


if __name__ == "__main__":
    main()
