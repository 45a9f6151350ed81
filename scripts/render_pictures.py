#!/usr/bin/env python3
"""Renders the program's pictures from their vector sources in src/app/pictures.

    render_pictures.py SOURCE_DIR OUTPUT_DIR

Writes the logo in two sizes, the small title-bar logo, the wait animation
(light and dark, 96 and 128 pixels), the default program icon, the top bar's
icons, and the program's own icon. Needs rsvg-convert (librsvg2-bin) and
ImageMagick's convert.
"""
import os
import shutil
import subprocess
import sys
import tempfile

# The wait animation: frames per turn and the delay of each in 1/100 s.
SPINNER_FRAMES = 12
SPINNER_DELAY = 8
# Scheme backgrounds the animation is drawn on, and its dots.
SPINNER_SCHEMES = {"NM": ("#FFFFFF", "#28A0FF"), "DM": ("#181F2A", "#FF7A54")}
ICON_SIZES = (16, 24, 32, 48, 64, 256)


def svg_to_png(svg, png, width, height=None):
    args = ["rsvg-convert", "-w", str(width)]
    if height:
        args += ["-h", str(height)]
    subprocess.run(args + ["-o", png, svg], check=True)


def spinner(source, out, scheme, size, work):
    background, dots = SPINNER_SCHEMES[scheme]
    with open(source, encoding="utf-8") as f:
        template = f.read().replace("BACKGROUND", background).replace("DOTS", dots)
    frames = []
    for i in range(SPINNER_FRAMES):
        svg = os.path.join(work, f"spinner_{scheme}_{size}_{i:02}.svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(template.replace("STEP", str(i * 360 // SPINNER_FRAMES)))
        png = svg[:-4] + ".png"
        svg_to_png(svg, png, size, size)
        frames.append(png)
    subprocess.run(["convert", "-delay", str(SPINNER_DELAY), "-loop", "0", *frames, "-layers", "Optimize",
                    os.path.join(out, f"spinner_{scheme.lower()}_{size}.gif")], check=True)


def main():
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    src = lambda name: os.path.join(source, name)
    dst = lambda name: os.path.join(out, name)
    work = tempfile.mkdtemp()
    try:
        svg_to_png(src("logo.svg"), dst("logo400.png"), 400)
        svg_to_png(src("logo.svg"), dst("logo600.png"), 600)
        svg_to_png(src("badge.svg"), dst("logo_small.png"), 22)
        svg_to_png(src("badge.svg"), dst("logo_small48.png"), 44)
        svg_to_png(src("default_app.svg"), dst("default_app.png"), 48)
        for name in ("top_apptypes", "top_filters", "top_sort", "top_search"):
            svg_to_png(src(name + ".svg"), dst(name + ".png"), 24)
        for scheme in SPINNER_SCHEMES:
            for size in (96, 128):
                spinner(src("spinner.svg"), out, scheme, size, work)
        sizes = []
        for size in ICON_SIZES:
            png = os.path.join(work, f"icon_{size}.png")
            svg_to_png(src("badge.svg"), png, size)
            sizes.append(png)
        subprocess.run(["convert", *sizes, dst("sweepnova.ico")], check=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
