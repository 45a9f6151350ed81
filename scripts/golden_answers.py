#!/usr/bin/env python3
"""The engine's answers for a realistic mix of found items, kept as a golden file.

  golden_answers.py corpus          writes tests/golden/corpus.txt.xz (seeded, so
                                    the same every time)
  golden_answers.py record TOOL     writes tests/golden/answers.txt from TOOL's answers
  golden_answers.py check TOOL      fails, naming the items, when an answer changed
  golden_answers.py unpack FILE     writes the corpus as plain text (for the benchmarks)

TOOL is the sweepnova_golden_answers program: corpus lines on its input, one
answer line per item on its output. The golden file keeps one hash per block of
items, so that it stays small and still tells any changed answer and its block.
"""
import hashlib
import lzma
import random
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "tests" / "golden" / "corpus.txt.xz"
ANSWERS = ROOT / "tests" / "golden" / "answers.txt"
NAMES = ROOT / "scripts" / "appnames"

PROGRAM_COUNT = 6000
ITEM_COUNT = 100000
BLOCK = 100


def name_list(file):
    names = []
    for line in (NAMES / file).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#") or ":" in line:
            continue
        # "{2010|2016}" stands for each alternative.
        m = re.search(r"\{([^}]*)\}", line)
        for alt in m.group(1).split("|") if m else [None]:
            names.append(line if alt is None else line[: m.start()] + alt + line[m.end():])
    return names


def maker_products():
    pairs = []
    for line in (NAMES / "maker_products.txt").read_text(encoding="utf-8").splitlines():
        if line.startswith("#") or ":" not in line:
            continue
        maker, products = line.split(":", 1)
        for product in products.split(";"):
            product = product.strip().lstrip("^")
            if product:
                pairs.append((maker.strip(), product))
    return pairs


def title(text):
    return " ".join(w[:1].upper() + w[1:] for w in text.split(" "))


def spelled(rng, text):
    # As machines spell them: as written, all lower, all upper.
    k = rng.randrange(6)
    return text.lower() if k == 0 else text.upper() if k == 1 else text


class Program:
    def __init__(self, name, publisher, store):
        self.name = name
        self.publisher = publisher
        folder_vendor = publisher.split(" ")[0] if publisher else name.split(" ")[0]
        self.vendor = folder_vendor
        self.folder = name
        worded = [w for w in name.split(" ") if re.search("[A-Za-z]", w)]
        self.exe = re.sub(r"[^A-Za-z0-9]", "", worded[-1] if worded else name)[:12] or "app"
        self.package = ""
        if store:
            self.package = re.sub(r"[^A-Za-z0-9.]", "", (folder_vendor + "." + name.title()).replace(" ", ""))

    def line(self, rng):
        short = re.sub(r"\s+\d[\d.]*$", "", self.name)
        main_dir = f"c:\\program files\\{self.vendor}\\{self.folder}\\" if rng.random() < 0.8 else ""
        exe = main_dir + self.exe + ".exe" if main_dir else ""
        fields = [self.name, short, short.split(" ")[0], self.publisher, self.publisher.split(" ")[0].lower(),
                  main_dir, exe, self.name + ".lnk" if exe else "", exe, self.package, "", "", ""]
        return "P\t" + "\t".join(fields)


def make_programs(rng):
    pairs = maker_products()
    lists = {f: names for f in sorted(p.name for p in NAMES.glob("*.txt"))
             if f != "required_names.txt" and (names := name_list(f))}
    programs = []
    while len(programs) < PROGRAM_COUNT:
        k = rng.randrange(10)
        if k < 4:
            maker, product = rng.choice(pairs)
            programs.append(Program(title(f"{maker} {product}"), title(maker) + rng.choice(["", " Inc.", " Ltd"]), False))
        elif k < 5:
            name = rng.choice(lists["store_apps.txt"])
            programs.append(Program(title(name), title(name.split(" ")[0]) + " Corp", True))
        elif k < 6:
            name = rng.choice(lists["microsoft.txt"])
            programs.append(Program(title(name), "Microsoft Corporation", rng.random() < 0.3))
        else:
            file = rng.choice(sorted(lists))
            name = rng.choice(lists[file])
            version = rng.choice(["", "", " 2", " 3.1", " 10.2.1", " 2024"])
            programs.append(Program(title(name) + version, title(rng.choice(name.split(" "))) + " Software", False))
    return programs


GUIDS = None
STORE = None


def guid(rng):
    return rng.choice(GUIDS)


def item_of(rng, p, others):
    """One found item, in the spelling a scan meets, that names program p."""
    v, f, e = p.vendor, p.folder, p.exe
    word = rng.choice(["settings", "cache", "logs", "data", "plugins", "profiles", "updates", "bin", "lib", "resources"])
    n = rng.randrange(100)
    k = rng.randrange(16)
    if k == 0:
        return f"C:\\Program Files\\{v}\\{f}\\{e}.exe"
    if k == 1:
        return f"\"C:\\Program Files (x86)\\{v}\\{f}\\{word}\\{e}{n}.dll\" /S"
    if k == 2:
        return f"%ProgramFiles%\\{v}\\{f}\\{e}.exe"
    if k == 3:
        return f"C:\\Users\\User{n % 7}\\AppData\\Roaming\\{v}\\{f}\\{word}\\"
    if k == 4:
        return f"C:\\Users\\User{n % 7}\\AppData\\Local\\{f}\\{word}\\{e}.log"
    if k == 5:
        return f"C:\\ProgramData\\{v}\\{f}\\{word}.ini"
    if k == 6:
        return f"HKEY_CURRENT_USER\\Software\\{v}\\{f}\\{word}"
    if k == 7:
        return f"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\{v}\\{f}"
    if k == 8:
        return f"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{p.name}"
    if k == 9:
        return f"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{guid(rng)}"
    if k == 10:
        return f"HKEY_CLASSES_ROOT\\{e}.Document.{n % 20}\\shell\\open\\command"
    if k == 11:
        return f"HKEY_CLASSES_ROOT\\CLSID\\{guid(rng)}\\InprocServer32 : C:\\Program Files\\{v}\\{f}\\{e}.dll"
    if k == 12 and p.package:
        return f"C:\\Program Files\\WindowsApps\\{p.package}_{n}.2.3.0_x64__8wekyb3d8bbwe\\{e}.exe"
    if k == 12 or k == 13:
        pkg = p.package or rng.choice(STORE).package
        return f"C:\\Users\\User{n % 7}\\AppData\\Local\\Packages\\{pkg}_8wekyb3d8bbwe\\LocalState\\{word}"
    if k == 14:
        return f"C:\\Users\\User{n % 7}\\Desktop\\{p.name}.lnk"
    return f"C:\\Users\\User{n % 7}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\{f}\\{p.name}.lnk"


def item_of_none(rng):
    """Temp, shared and system items that name no program."""
    n = rng.randrange(10000)
    return rng.choice([
        f"C:\\Users\\User{n % 7}\\AppData\\Local\\Temp\\tmp{n:04X}.tmp",
        f"C:\\Windows\\Temp\\{n}\\setup.log",
        f"C:\\Program Files\\Common Files\\System\\msadc\\msadce{n % 10}.dll",
        f"C:\\Windows\\System32\\drivers\\etc\\hosts",
        f"C:\\Windows\\SysWOW64\\msvcp{n % 3 + 120}.dll",
        f"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Accessories\\",
        f"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.txt\\OpenWithProgids",
        f"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs\\.{n % 50}",
        f"C:\\Users\\Public\\Documents\\",
        f"C:\\$Recycle.Bin\\S-1-5-21-{n}\\",
    ])


def make_corpus():
    global GUIDS, STORE
    rng = random.Random(28)
    GUIDS = ["{%08X-%04X-%04X-%04X-%012X}" % (rng.getrandbits(32), rng.getrandbits(16), rng.getrandbits(16),
                                              rng.getrandbits(16), rng.getrandbits(48)) for _ in range(2000)]
    programs = make_programs(rng)
    STORE = [p for p in programs if p.package]
    lines = [p.line(rng) for p in programs]
    for _ in range(ITEM_COUNT):
        asked = rng.randrange(len(programs))
        k = rng.randrange(10)
        if k < 5:
            item = item_of(rng, programs[asked], programs)
        elif k < 8:
            item = item_of(rng, rng.choice(programs), programs)
        else:
            item = item_of_none(rng)
        lines.append(f"I\t{asked}\t{spelled(rng, item) if rng.random() < 0.2 else item}")
    CORPUS.parent.mkdir(parents=True, exist_ok=True)
    CORPUS.write_bytes(lzma.compress(("\n".join(lines) + "\n").encode("utf-8"), preset=9))


def answers(tool):
    corpus = lzma.decompress(CORPUS.read_bytes())
    out = subprocess.run([tool], input=corpus, stdout=subprocess.PIPE, check=True).stdout
    items = [line for line in corpus.decode("utf-8").splitlines() if line.startswith("I\t")]
    got = out.decode("utf-8").splitlines()
    if len(got) != len(items):
        sys.exit(f"{tool} answered {len(got)} of {len(items)} items")
    return items, got


def block_hashes(got):
    hashes = []
    for start in range(0, len(got), BLOCK):
        h = hashlib.blake2b(("\n".join(got[start:start + BLOCK]) + "\n").encode("utf-8"), digest_size=8)
        hashes.append(h.hexdigest())
    return hashes


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("corpus", "record", "check", "unpack"):
        sys.exit(__doc__)
    if sys.argv[1] == "corpus":
        make_corpus()
        return
    if sys.argv[1] == "unpack":
        Path(sys.argv[2]).parent.mkdir(parents=True, exist_ok=True)
        Path(sys.argv[2]).write_bytes(lzma.decompress(CORPUS.read_bytes()))
        return
    items, got = answers(sys.argv[2])
    hashes = block_hashes(got)
    if sys.argv[1] == "record":
        ANSWERS.write_text(f"# {len(items)} items, one hash per block of {BLOCK}: scripts/golden_answers.py\n" +
                           "\n".join(hashes) + "\n", encoding="utf-8")
        return
    kept = [line for line in ANSWERS.read_text(encoding="utf-8").splitlines() if not line.startswith("#")]
    changed = [b for b in range(max(len(kept), len(hashes)))
               if b >= len(kept) or b >= len(hashes) or kept[b] != hashes[b]]
    for b in changed[:5]:
        print(f"block {b} changed: items {b * BLOCK + 1} to {min((b + 1) * BLOCK, len(items))}; now:")
        for item, answer in list(zip(items, got))[b * BLOCK:(b + 1) * BLOCK]:
            print(f"  {item}\n    -> {answer}")
    if changed:
        sys.exit(f"{len(changed)} of {len(hashes)} blocks changed")
    print(f"{len(items)} answers unchanged")


if __name__ == "__main__":
    main()
