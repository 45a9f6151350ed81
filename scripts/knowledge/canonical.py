# The engine's canonical comparison form of a path or key, as far as the lists
# made here need it: one profile "x", ProgramData as a profile folder, Roaming and
# LocalLow as Local, the Start menu and Desktop short forms, no "(x86)" and no
# Wow6432Node, the user hives and the classes keys on their common roots.
import re


def canonical_path(path):
    p = path.lower().replace("/", "\\").rstrip("\\")
    p = re.sub(r"\\+", r"\\", p)
    p = p.replace("\\program files (x86)", "\\program files")
    m = re.match(r"^c:\\(users|documents and settings)\\[^\\]+(\\|$)", p)
    if m:
        p = "c:\\users\\x" + p[m.end() - (1 if m.group(2) else 0):]
    elif re.match(r"^c:\\programdata(\\|$)", p):
        p = "c:\\users\\x" + p[len("c:\\programdata"):]
    p = re.sub(r"^c:\\users\\x\\appdata\\(roaming|locallow)(\\|$)", r"c:\\users\\x\\appdata\\local\2", p)
    for folder in ("start menu", "desktop"):
        long = "c:\\users\\x\\appdata\\local\\microsoft\\windows\\" + folder
        if p == long or p.startswith(long + "\\"):
            p = "c:\\users\\x\\" + folder + p[len(long):]
    if re.match(r"^c:\\windows\\(system|syswow64)(\\|$)", p):
        p = re.sub(r"^c:\\windows\\(system|syswow64)", r"c:\\windows\\system32", p)
    return p


def canonical_key(root, key):
    """root: 'hkey_local_machine' or 'hkey_current_user'; key below it."""
    k = key.lower().rstrip("\\")
    k = re.sub(r"(^|\\)wow6432node(?=\\|$)", "", k).lstrip("\\")
    k = k.replace("\\windows nt\\", "\\windows\\")
    if k.endswith("\\windows nt"):
        k = k[: -len("windows nt")] + "windows"
    k = re.sub(r"^system\\controlset\d+", r"system\\currentcontrolset", k)
    if k == "software\\classes" or k.startswith("software\\classes\\"):
        rest = k[len("software\\classes"):].lstrip("\\")
        return "hkey_classes_root" + ("\\" + rest if rest else "")
    return "hkey_local_machine" + ("\\" + k if k else "")
