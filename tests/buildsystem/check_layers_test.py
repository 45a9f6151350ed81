#!/usr/bin/env python3
"""The layer check finds what it is there to find, in a small tree of its own."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "check_layers.py"

FILES = {
    "platform/Status.h": "#pragma once\n",
    "platform/win32/Win32Thing.cpp": '#include <windows.h>\n#include "platform/Status.h"\n',
    "platform/fake/FakeThing.cpp": '#include "platform/fake/FakeThing.h"\n',
    "foundation/text/Text.h": '#include "platform/Status.h"\n#include <string>\n',
    "settings/Good.cpp": '#include "foundation/text/Text.h"\n#include "settings/Good.h"\n',
    "ui/window/win32/View.cpp": '#include <windows.h>\n#include "platform/win32/Win32Thing.h"\n',
    "app/main.cpp": '#include <windows.h>\n#include "ui/window/win32/View.h"\n',
    # Each line below is one fault.
    "foundation/text/Bad.cpp": '#include "engine/knowledge/Facts.h"\n',
    "settings/Bad.cpp": '#include <Windows.h>\n  #  include "platform/win32/Win32Thing.h"\n#include "ui/window/core/Form.h"\n',
    "engine/knowledge/Bad.cpp": '#include "platform/fake/FakeMachine.h"\n',
    "removal/Bad.cpp": '#include "settings/Good.h"\n#include "ui/translation/Trans.h"\n',
    "newlib/Unit.cpp": '#include "foundation/text/Text.h"\n',
}
EXPECTED = [
    "src/engine/knowledge/Bad.cpp:1: the program's code includes the fake machine's platform/fake/FakeMachine.h",
    "src/foundation/text/Bad.cpp:1: foundation includes engine/knowledge/Facts.h, which is not below it",
    "src/newlib/Unit.cpp: its folder has no layer in scripts/check_layers.py",
    "src/removal/Bad.cpp:2: removal includes ui/translation/Trans.h, which is not below it",
    "src/settings/Bad.cpp:1: portable code includes <windows.h>",
    "src/settings/Bad.cpp:2: portable code includes platform/win32/Win32Thing.h",
    "src/settings/Bad.cpp:3: settings includes ui/window/core/Form.h, which is not below it",
]


def main():
    with tempfile.TemporaryDirectory() as folder:
        src = pathlib.Path(folder) / "src"
        for name, text in FILES.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        run = subprocess.run([sys.executable, str(SCRIPT), str(src)], capture_output=True, text=True)
    lines = run.stdout.splitlines()
    if run.returncode != 1 or lines != EXPECTED:
        print("exit", run.returncode)
        print("\n".join(lines))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
