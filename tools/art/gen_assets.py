#!/usr/bin/env python3
"""Writes every packaged picture, sound and font of the game into one assets folder.

Usage: gen_assets.py OUT_DIR [--contact PNG] [--jobs N]

The output is the same bytes on every run: all randomness is seeded and every task writes
its own files, so running the tasks in parallel changes nothing."""
import argparse
import multiprocessing
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cats  # noqa: E402
import editor  # noqa: E402
import games  # noqa: E402
import synth  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from draw import save  # noqa: E402
from sheet import write_placed_sheet, write_sheet  # noqa: E402

ICONS = ['shop', 'lucky', 'achievements', 'dailytasks', 'dailylogin', 'upgrades', 'album',
         'puzzle', 'minigames', 'settings', 'screenshot', 'diamondshop', 'editor', 'addslot',
         'menu', 'close', 'next', 'previous', 'delete', 'tutorial', 'save', 'share', 'gif']
PLAIN = ['moneda', 'diamante', 'badge', 'bloqueado', 'BOTONES_12', 'BOTONES_13',
         'caja_misteriosa', 'tap', 'ad_casa', 'ad_monedas', 'ad_diamantes', 'nuevo_gato',
         'nuevo_gato_relleno', 'sello', 'dia_casilla', 'album_marco', 'album_mascara',
         'info']
BARS = ['barra_fondo', 'barra_relleno', 'barra_relleno_verde', 'barra_relleno_azul',
        'barra_relleno_oro']
PARTICLES = ['confeti', 'estrella', 'destello', 'moneda', 'diamante', 'corazon']

FONTS = [
    ('/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf', 'NotoSans-Regular.ttf'),
    ('/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf', 'NotoSans-Bold.ttf'),
    ('/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf', 'NotoSansArabic-Regular.ttf'),
    ('/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf', 'NotoSansArabic-Bold.ttf'),
    ('/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf', 'VL-PGothic-Regular.ttf'),
]
OURS = ('Sprites', 'Audio', 'Fonts')
HERE = os.path.dirname(os.path.abspath(__file__))
LICENSES = os.path.join(HERE, '..', '..', 'assets', 'licenses')


def p(out, rel):
    return os.path.join(out, *rel.split('/'))


def task_cats(out):
    write_sheet(p(out, 'Sprites/AtlasGatos/Gatos'),
                [('Gatos_%d' % i, cats.cat_surface(i)) for i in range(50)], cols=10,
                cells=True)


def task_items(out, part):
    # One sheet of 150: in stored order Item_<cat>_<1..3>, cat by cat.
    if part != 0:
        return
    sprites = []
    for k in range(50):
        for j in (1, 2, 3):
            sprites.append(('Item_%d_%d' % (k, j), cats.item_surface(k, j)))
    write_sheet(p(out, 'Sprites/Items/Items'), sprites, cols=13, cells=True)


def task_houses(out):
    sprites = []
    for n in range(40):
        s = world.house_surface(n)
        save(s, p(out, 'Sprites/casa/casa_%d.png' % n))
        sprites.append(('casa_%d' % n, s))
    write_sheet(p(out, 'Sprites/casa/casa'), sprites, cols=10)


def task_castles(out):
    sprites = []
    for n in range(15):
        s = world.castle_surface(n)
        save(s, p(out, 'Sprites/castillo/castillo_%d.png' % n))
        sprites.append(('castillo_%d' % n, s))
    write_sheet(p(out, 'Sprites/castillo/castillo'), sprites, cols=5)


def task_background(out, n):
    back, front = world.background_back(n), world.background_front(n)
    write_sheet(p(out, 'Sprites/fondo/fondo_%d' % n),
                [('fondo_%d_0' % n, back), ('fondo_%d_1' % n, front)], cols=2, cells=True)
    # The list thumbnail: both layers, shrunk.
    import cairo
    from draw import surface, blit
    th, c = surface(216, 384)
    blit(c, back, 0, 0, 216, 384)
    blit(c, front, 0, 0, 216, 384)
    save(th, p(out, 'Sprites/fondo/thumbs/fondo_%d.png' % n))


def task_thumbs_sheet(out):
    import cairo
    sprites = []
    for n in range(15):
        sprites.append(('fondo_%d' % n,
                        cairo.ImageSurface.create_from_png(p(out, 'Sprites/fondo/thumbs/fondo_%d.png' % n))))
    write_sheet(p(out, 'Sprites/fondo/fondo'), sprites, cols=8)
    shutil.rmtree(p(out, 'Sprites/fondo/thumbs'))


def task_slot(out):
    save(world.fondo_casa_surface(), p(out, 'Sprites/Espacio/fondoCasa.png'))
    save(world.cama_surface(), p(out, 'Sprites/Espacio/cama.png'))
    save(world.slot_selection_surface(True), p(out, 'Sprites/Espacio/seleccionado.png'))
    save(world.slot_selection_surface(False), p(out, 'Sprites/Espacio/no_seleccionado.png'))
    save(world.number_plate_surface(), p(out, 'Sprites/Espacio/placa_numero.png'))


def task_ui(out):
    for name in ICONS:
        save(ui.icon(name), p(out, 'Sprites/UI/icon_%s.png' % name))
    save(ui.app_icon(), p(out, 'Sprites/UI/app_icon.png'))
    for name in PLAIN:
        save(ui.plain(name), p(out, 'Sprites/UI/%s.png' % name))
    # The coin and the diamond as the two-picture list the heads-up display uses.
    write_sheet(p(out, 'Sprites/UI/monedas'), [('moneda', ui.plain('moneda')),
                                               ('diamante', ui.plain('diamante'))], cols=2)
    write_sheet(p(out, 'Sprites/UI/sonido'), [('BOTONES_12', ui.plain('BOTONES_12')),
                                              ('BOTONES_13', ui.plain('BOTONES_13'))], cols=2)
    for name in ui.FRAMES:
        save(ui.frame(name), p(out, 'Sprites/UI/marco_%s.png' % name))
    for name in BARS:
        save(ui.bar(name), p(out, 'Sprites/UI/%s.png' % name))


def task_editor(out):
    d = 'Sprites/Editor/'
    for name in editor.NAMES:
        for on in (False, True):
            save(editor.category_button(name, on),
                 p(out, d + 'boton_%s_%s.png' % (name, 'on' if on else 'off')))
    save(editor.card(), p(out, d + 'casilla.png'))
    save(editor.swatch(), p(out, d + 'muestra.png'))
    save(editor.swatch_frame(), p(out, d + 'muestra_marco.png'))
    for kind in ('agregar', 'borrar', 'listo'):
        save(editor.round_button(kind), p(out, d + kind + '.png'))
    save(editor.remove_badge(), p(out, d + 'quitar.png'))
    for kind in ('saturacion', 'brillo'):
        save(editor.slider_track(kind), p(out, d + 'barra_%s.png' % kind))
    save(editor.knob(), p(out, d + 'perilla.png'))
    # The picker's gradient and handle keep their place among the interface pictures.
    save(editor.gradient(), p(out, 'Sprites/UI/gradiente.png'))
    save(editor.handle(), p(out, 'Sprites/UI/gradiente_manija.png'))


def task_capsules(out):
    write_sheet(p(out, 'Sprites/Capsulas/Capsulas'),
                [('capsula_%d' % k, ui.capsule(k)) for k in range(6)], cols=6)
    # The single capsules are the ones the reward panel shows large.
    for k in range(6):
        save(ui.capsule(k, 400), p(out, 'Sprites/Capsulas/capsula_%d.png' % k))
    save(ui.lucky_machine(), p(out, 'Sprites/Capsulas/maquina.png'))
    # Drawn at twice the icon size: the reward panel shows a won upgrade large.
    write_sheet(p(out, 'Sprites/Upgrades/Upgrades'),
                [('upgrade_%d' % k, ui.upgrade_icon(k, 320)) for k in range(3)], cols=3)
    for k in range(3):
        save(ui.upgrade_icon(k, 320), p(out, 'Sprites/Upgrades/upgrade_%d.png' % k))


def task_puzzle(out):
    save(games.puzzle_picture(), p(out, 'Sprites/Puzzle/puzzle.png'))
    save(ui.plain('pieza'), p(out, 'Sprites/Puzzle/pieza.png'))
    T = games.PUZ_TILE
    placed = [('pieza_%d' % k, games.puzzle_tile(k), (k % games.PUZ_COLS) * T,
               (k // games.PUZ_COLS) * T) for k in range(90)]
    write_placed_sheet(p(out, 'Sprites/Puzzle/piezas'), games.PUZ_COLS * T, games.PUZ_ROWS * T, placed)


def task_particles(out):
    for name in PARTICLES:
        save(games.particle(name), p(out, 'Sprites/Particulas/%s.png' % name))


def task_floating(out):
    d = 'Sprites/GatoFlotador/'
    save(games.floating_cat(), p(out, d + 'gato.png'))
    for k in range(5):
        save(games.balloon(k), p(out, d + 'globo_%d.png' % k))
    save(ui.plain('moneda'), p(out, d + 'moneda.png'))
    save(ui.plain('diamante'), p(out, d + 'diamante.png'))
    save(games.flame(), p(out, d + 'llama.png'))
    save(games.sky(), p(out, d + 'cielo.png'))
    save(games.stopwatch(), p(out, 'Sprites/Minijuegos/reloj.png'))


def task_bubbles(out):
    d = 'Sprites/Burbujas/'
    save(games.bubble_shell(), p(out, d + 'burbuja.png'))
    for kind in games.BUBBLE_KINDS:
        save(games.bubble_picture(kind), p(out, d + kind + '.png'))
    save(games.bubble_wall(), p(out, d + 'pared.png'))
    save(games.bubble_background(), p(out, d + 'fondo.png'))
    save(games.target_frame(), p(out, d + 'objetivo.png'))
    save(games.gift(), p(out, d + 'regalo.png'))
    save(games.play_area_frame(), p(out, d + 'marco_area.png'))
    save(games.restart_icon(), p(out, 'Sprites/Minijuegos/reiniciar.png'))


def task_tutorial(out):
    for k in range(2):
        save(games.tutorial_page(k), p(out, 'Sprites/Tutorial/tutorial_%d.png' % k))


def task_sound(out, name):
    synth.write_sound(p(out, 'Audio'), name)


def task_fonts(out):
    d = p(out, 'Fonts')
    os.makedirs(d, exist_ok=True)
    for src, dst in FONTS:
        shutil.copyfile(src, os.path.join(d, dst))
    for lic in sorted(os.listdir(LICENSES)):
        shutil.copyfile(os.path.join(LICENSES, lic), os.path.join(d, lic))


def _run(args):
    fn, out, extra = args
    globals()[fn](out, *extra)
    return fn


def tasks(out):
    t = [('task_cats', out, ()), ('task_houses', out, ()), ('task_castles', out, ()),
         ('task_slot', out, ()), ('task_ui', out, ()), ('task_editor', out, ()),
         ('task_capsules', out, ()),
         ('task_puzzle', out, ()), ('task_particles', out, ()), ('task_floating', out, ()),
         ('task_bubbles', out, ()), ('task_tutorial', out, ()), ('task_fonts', out, ()),
         ('task_items', out, (0,))]
    t += [('task_background', out, (n,)) for n in range(15)]
    t += [('task_sound', out, (name,)) for name in synth.SOUNDS]
    return t


def write_manifest(out):
    rows = []
    for root, _, files in os.walk(out):
        top = os.path.relpath(root, out).split(os.sep)[0]
        if top not in OURS:
            continue  # the assets folder may hold files that other build steps put there
        for f in files:
            full = os.path.join(root, f)
            rel = os.path.relpath(full, out).replace(os.sep, '/')
            rows.append((rel, os.path.getsize(full)))
    rows.sort()
    with open(os.path.join(out, 'manifest.txt'), 'w', encoding='utf-8', newline='\n') as f:
        for rel, size in rows:
            f.write('%s %d\n' % (rel, size))


def write_picture_index(out):
    # The size of every packaged picture, so the game names its sprites without opening a PNG
    # before it draws one. Written last: a picture changed afterwards is newer than this file,
    # and the game reads that one's header instead (so does it for one of another byte size).
    rows = []
    for root, _, files in os.walk(out):
        if os.path.relpath(root, out).split(os.sep)[0] not in OURS:
            continue
        for f in files:
            if not f.endswith('.png'):
                continue
            full = os.path.join(root, f)
            with open(full, 'rb') as png:
                head = png.read(24)
            if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
                continue
            width, height = struct.unpack('>II', head[16:24])
            rel = os.path.relpath(full, out).replace(os.sep, '/')
            rows.append((rel, width, height, os.path.getsize(full)))
    rows.sort()
    with open(os.path.join(out, 'pictures.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('# path width height bytes\n')
        for row in rows:
            f.write('%s %d %d %d\n' % row)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('--contact')
    ap.add_argument('--jobs', type=int, default=min(4, os.cpu_count() or 1))
    a = ap.parse_args()
    out = os.path.abspath(a.out)
    # Start clean so files of older generator versions never linger.
    for sub in OURS:
        shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
    os.makedirs(out, exist_ok=True)
    jobs = tasks(out)
    if a.jobs > 1:
        with multiprocessing.get_context('fork').Pool(a.jobs) as pool:
            for _ in pool.imap_unordered(_run, jobs):
                pass
    else:
        for j in jobs:
            _run(j)
    task_thumbs_sheet(out)
    write_manifest(out)
    write_picture_index(out)
    if a.contact:
        import contact
        contact.write(out, a.contact)


if __name__ == '__main__':
    main()
