#!/usr/bin/env python3
# Writes src/data/knowledge/{interface_ids,clsids,app_ids}.txt from the COM declarations of the mingw-w64 headers and the class registrations of a fresh Wine prefix (Wine's own classes left out), with the executables of windows_app_id_exes.txt beside this script as AppIDs: python3 scripts/knowledge/com_ids.py [MINGW_INCLUDE] [WINEPREFIX]
# An id is stored as its 32 hex digits in lower case without braces and dashes,
# with the digits at both ends stripped, the form the engine compares; an AppID
# named by an executable keeps its name without the dot ("wuapihostexe").
import os, re, sys

sys.path.insert(0, os.path.dirname(__file__))
import winereg
from listfile import write_list

HEX = r"0x([0-9a-fA-F]+)"
DEFINE = re.compile(r"(?:DEFINE_GUID|__CRT_UUID_DECL)\(\s*(\w+)\s*," + r"\s*,".join([r"\s*" + HEX] * 11))
UUID_TEXT = re.compile(r'(MIDL_INTERFACE|DECLSPEC_UUID)\("([0-9a-fA-F-]{36})"\)\s*(\w*)')
GUID_KEY = re.compile(r"^\{([0-9a-fA-F-]{36})\}$")


def id_form(hex32):
    return hex32.lower().strip("0123456789")


def from_fields(fields):
    widths = [8, 4, 4] + [2] * 8
    return "".join(f"{int(v, 16):0{w}x}" for v, w in zip(fields, widths))


def from_text(guid):
    return guid.replace("-", "").lower()


def header_ids(include):
    iids, clsids = set(), set()
    for root, _, files in os.walk(include):
        for name in files:
            if not name.endswith((".h", ".idl")):
                continue
            with open(os.path.join(root, name), encoding="latin-1") as f:
                text = f.read()
            for m in DEFINE.finditer(text):
                symbol, hex32 = m.group(1), from_fields(m.groups()[1:])
                if symbol.startswith(("IID_", "DIID_")) or re.match(r"I[A-Z]", symbol):
                    iids.add(hex32)
                elif symbol.startswith("CLSID_"):
                    clsids.add(hex32)
            for m in UUID_TEXT.finditer(text):
                (iids if m.group(1) == "MIDL_INTERFACE" else clsids).add(from_text(m.group(2)))
    return iids, clsids


def prefix_ids(prefix):
    iids, clsids, appids = set(), set(), set()
    keys = winereg.read_hive(os.path.join(prefix, "system.reg"))
    # A class whose key or any subkey speaks of Wine is Wine's own, not Windows'.
    tainted = set()
    for path, values in keys:
        parts = path.lower().split("\\")
        if len(parts) >= 4 and winereg.mentions_wine(path, values):
            tainted.add("\\".join(parts[:5 if parts[1] == "wow6432node" else 4]))
    for path, values in keys:
        parts = path.split("\\")
        if len(parts) < 2 or parts[0].lower() != "software":
            continue
        rest = parts[1:]
        if rest and rest[0].lower() == "wow6432node":
            rest = rest[1:]
        if len(rest) != 3 or rest[0].lower() != "classes":
            continue
        kind, name = rest[1].lower(), rest[2]
        if path.lower() in tainted:
            continue
        m = GUID_KEY.match(name)
        if kind == "interface" and m:
            iids.add(from_text(m.group(1)))
        elif kind == "clsid" and m:
            clsids.add(from_text(m.group(1)))
        elif kind == "appid":
            if m:
                appids.add(from_text(m.group(1)))
            elif name.lower().endswith(".exe"):
                appids.add("exe:" + name.lower())
    return iids, clsids, appids


def write(name, hexes):
    words = set()
    for h in hexes:
        word = h[4:].replace(".", "") if h.startswith("exe:") else id_form(h)
        if len(word) >= 4:
            words.add(word)
    write_list(name, words)


def main():
    include = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/mingw-w64/include"
    prefix = sys.argv[2] if len(sys.argv) > 2 else "/tmp/i14prefix"
    h_iids, h_clsids = header_ids(include)
    p_iids, p_clsids, p_appids = prefix_ids(prefix)
    write("interface_ids.txt", h_iids | p_iids)
    write("clsids.txt", h_clsids | p_clsids)
    with open(os.path.join(os.path.dirname(__file__), "windows_app_id_exes.txt"), encoding="utf-8") as f:
        p_appids |= {"exe:" + line.strip().lower() for line in f if line.strip()}
    write("app_ids.txt", p_appids)


if __name__ == "__main__":
    main()
