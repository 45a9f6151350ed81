# Reads the text hives of a Wine prefix (system.reg, user.reg): key paths and their values.
import re

KEY = re.compile(r'^\[(.*)\] \d+')


def unescape(text):
    return re.sub(r'\\(.)', r'\1', text)


def read_hive(path):
    """Every key of the hive in file order: (key path with single backslashes, {value name: raw data})."""
    keys = []
    current = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = KEY.match(line)
            if m:
                current = (unescape(m.group(1)), {})
                keys.append(current)
            elif current is not None and (line.startswith('"') or line.startswith("@")):
                name, _, data = line.partition("=")
                current[1][unescape(name.strip('"'))] = data
    return keys


def mentions_wine(key_path, values):
    text = key_path + " " + " ".join(f"{n} {d}" for n, d in values.items())
    return "wine" in text.lower()
