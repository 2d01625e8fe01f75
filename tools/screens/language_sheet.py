#!/usr/bin/python3
"""Headless screenshots of the castle in the six languages, on one contact sheet.

For each language a fresh game is started once (so its database exists), given some coins and
eight cats reached (so the shop lists several names), then played again by a script that picks
the language in the settings panel and photographs the settings panel, the main screen with the
extra menu open and the shop. The shots are scaled down onto one PNG, a column per language.

    tools/screens/language_sheet.py build/dev/app/quillmoor --out /tmp/languages.png
"""

import argparse
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

import cairo

# Column titles in Latin letters: cairo's own text drawing has no font fallback.
LANGUAGES = ["0 English", "1 Spanish", "2 Portuguese", "3 Arabic", "4 Russian", "5 Japanese"]
SHOTS = ["settings", "main", "shop"]

# A first start opens the settings panel by itself and, once it is closed, the tutorial.
PRELUDE = """wait 0.5
tap SettingsCloseButton
wait 0.4
tap TutorialNextButton
wait 0.2
tap TutorialCloseButton
wait 0.4
"""

SCRIPT = """wait 0.5
tap MenuButton
wait 0.4
tap SettingsButton
wait 0.6
tap LanguageDropdown
wait 0.2
tap LanguageDropdown/Option_{index}
wait 0.4
screenshot {dir}/settings.png
tap SettingsCloseButton
wait 0.7
tap MenuButton
wait 0.5
screenshot {dir}/main.png
tap MenuButton
wait 0.5
tap ShopButton
wait 0.6
screenshot {dir}/shop.png
"""


def run(binary, script_text, data_dir, assets):
    with tempfile.NamedTemporaryFile("w", suffix=".qms", delete=False) as f:
        f.write(script_text)
        path = f.name
    cmd = [binary, "--headless", "--script", path, "--data-dir", data_dir,
           "--clock", "2026-03-01T10:00:00Z", "--seed", "7"]
    if assets:
        cmd += ["--assets-dir", assets]
    env = dict(os.environ, LC_ALL="C")
    result = subprocess.run(cmd, env=env, capture_output=True, text=True)
    os.unlink(path)
    if result.returncode != 0:
        sys.exit("run failed (%d):\n%s" % (result.returncode, result.stderr))


def shoot(binary, index, work, assets, prelude, script):
    data = os.path.join(work, "data_%d" % index)
    shots = os.path.join(work, "shots_%d" % index)
    shutil.rmtree(data, ignore_errors=True)  # every language starts as a first run
    os.makedirs(data)
    os.makedirs(shots, exist_ok=True)
    run(binary, prelude, data, assets)
    db = sqlite3.connect(os.path.join(data, "QuillmoorDB.db"))
    db.execute("UPDATE MonedasJugador SET cantidadMoneda = 125000 WHERE idMoneda = 'GoldenCatCoin'")
    db.execute("UPDATE MonedasJugador SET cantidadMoneda = 480 WHERE idMoneda = 'DiamondCatCoin'")
    db.execute("UPDATE BitacoraLogro SET cantidad = 7 WHERE idBitacoraLogro = 'GatoMaximoDesbloqueado'")
    db.commit()
    db.close()
    run(binary, script.format(index=index, dir=shots), data, assets)
    return [os.path.join(shots, s + ".png") for s in SHOTS]


def sheet(columns, out, scale):
    w, h = int(1080 * scale), int(1920 * scale)
    gap, head = 16, 56
    width = gap + len(columns) * (w + gap)
    height = head + len(SHOTS) * (h + gap)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    cr = cairo.Context(surface)
    cr.set_source_rgb(0.16, 0.12, 0.24)
    cr.paint()
    for c, (name, paths) in enumerate(columns):
        x = gap + c * (w + gap)
        cr.set_source_rgb(1, 1, 1)
        cr.select_font_face("Noto Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        cr.set_font_size(30)
        ext = cr.text_extents(name)
        cr.move_to(x + (w - ext.width) / 2, 40)
        cr.show_text(name)
        for r, path in enumerate(paths):
            shot = cairo.ImageSurface.create_from_png(path)
            cr.save()
            cr.translate(x, head + r * (h + gap))
            cr.scale(scale, scale)
            cr.set_source_surface(shot, 0, 0)
            cr.get_source().set_filter(cairo.FILTER_GOOD)
            cr.paint()
            cr.restore()
    surface.write_to_png(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("binary", help="the quillmoor binary")
    ap.add_argument("--out", default="languages.png", help="the contact sheet to write")
    ap.add_argument("--assets-dir", default="", help="packaged assets (default: the binary's)")
    ap.add_argument("--scale", type=float, default=0.3, help="size of a shot on the sheet")
    ap.add_argument("--keep", default="", help="a folder to keep the full-size shots in")
    args = ap.parse_args()
    work = args.keep or tempfile.mkdtemp(prefix="qm-languages-")
    columns = []
    for i, name in enumerate(LANGUAGES):
        columns.append((name, shoot(args.binary, i, work, args.assets_dir, PRELUDE, SCRIPT)))
    sheet(columns, args.out, args.scale)
    print(args.out)


if __name__ == "__main__":
    main()
