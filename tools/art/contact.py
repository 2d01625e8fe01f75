"""One overview picture of the generated art, for people to look at (not packaged)."""
import os

import cairo

from draw import blit, rrect, surface, fill


def _png(out, rel):
    return cairo.ImageSurface.create_from_png(os.path.join(out, *rel.split('/')))


def _sheet(out, rel):
    img = _png(out, rel + '.png')
    sprites = []
    with open(os.path.join(out, *rel.split('/')) + '.sheet', encoding='utf-8') as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            name, x, y, w, h = line.split()[:5]
            s, c = surface(int(w), int(h))
            c.set_source_surface(img, -int(x), -int(y))
            c.paint()
            sprites.append((name, s))
    return sprites


def _tinted(src, rgba):
    s, c = surface(src.get_width(), src.get_height())
    c.set_source_surface(src, 0, 0); c.paint()
    c.set_operator(cairo.OPERATOR_MULTIPLY)
    c.set_source_rgba(*rgba); c.mask_surface(src, 0, 0)
    return s


def write(out, path):
    W = 2000
    s, c = surface(W, 4200)
    c.set_source_rgb(0.96, 0.94, 0.98); c.paint()
    y = 10
    cats_ = _sheet(out, 'Sprites/AtlasGatos/Gatos')
    items = dict(_sheet(out, 'Sprites/Items/Items'))
    for i, (name, cs) in enumerate(cats_):
        x0, y0 = (i % 10) * 200, y + (i // 10) * 200
        blit(c, cs, x0, y0, 200, 200)
        for j in (1, 2, 3):
            blit(c, items['Item_%d_%d' % (i, j)], x0, y0, 200, 200)
    y += 1010
    fondo_casa = _png(out, 'Sprites/Espacio/fondoCasa.png')
    cama = _png(out, 'Sprites/Espacio/cama.png')
    bg = _tinted(fondo_casa, (0.816, 0.992, 0.945, 1))
    bed = _tinted(cama, (0.796, 0.969, 1.0, 1))
    castles = _sheet(out, 'Sprites/castillo/castillo')
    cat_list = [cs for _, cs in cats_]
    for n, (name, hs) in enumerate(_sheet(out, 'Sprites/casa/casa')):
        x0, y0 = (n % 20) * 100, y + 60 + (n // 20) * 190
        blit(c, bg, x0, y0, 100, 100)
        blit(c, bed, x0, y0, 100, 100)
        blit(c, hs, x0, y0, 100, 100)
        blit(c, cat_list[n % 50], x0 + 15, y0 + 22, 70, 70)
        # The ornament sits 224 units above the house centre in house space.
        if n < 15:
            cw, ch = 100, 100 * 200 / 256.0
            blit(c, castles[n][1], x0, y0 + 50 - 224 * 100 / 256.0 - ch / 2, cw, ch)
    y += 450
    for n, (name, th) in enumerate(_sheet(out, 'Sprites/fondo/fondo')):
        blit(c, th, (n % 15) * 132, y, 128, 228)
    y += 240
    row = []
    for f in sorted(os.listdir(os.path.join(out, 'Sprites', 'UI'))):
        if f.endswith('.png') and f not in ('gradiente.png', 'monedas.png', 'sonido.png'):
            row.append(_png(out, 'Sprites/UI/' + f))
    for sub in ('Editor', 'Capsulas', 'Upgrades', 'Particulas', 'Burbujas', 'GatoFlotador'):
        for f in sorted(os.listdir(os.path.join(out, 'Sprites', sub))):
            if f.endswith('.png') and not f[0].isupper() and f not in ('fondo.png', 'cielo.png'):
                row.append(_png(out, 'Sprites/%s/%s' % (sub, f)))
    for k, im in enumerate(row):
        x0, y0 = (k % 20) * 100, y + (k // 20) * 100
        sc = 90.0 / max(im.get_width(), im.get_height())
        blit(c, im, x0 + 5, y0 + 5, im.get_width() * sc, im.get_height() * sc)
    y += ((len(row) + 19) // 20) * 100 + 10
    blit(c, _png(out, 'Sprites/Puzzle/puzzle.png'), 0, y, 450, 500)
    tiles = _png(out, 'Sprites/Puzzle/piezas.png')
    blit(c, tiles, 460, y, 450, 500)
    half, hc = surface(900, 1000)
    hc.set_source_surface(_png(out, 'Sprites/Puzzle/puzzle.png'), 0, 0); hc.paint()
    for k, (name, t) in enumerate(_sheet(out, 'Sprites/Puzzle/piezas')):
        if k % 3:
            hc.set_source_surface(t, (k % 9) * 100, (k // 9) * 100); hc.paint()
    blit(c, half, 920, y, 450, 500)
    for k in range(2):
        blit(c, _png(out, 'Sprites/Tutorial/tutorial_%d.png' % k), 1380, y + k * 250, 300, 240)
    blit(c, _png(out, 'Sprites/UI/gradiente.png'), 1690, y, 300, 160)
    blit(c, _png(out, 'Sprites/GatoFlotador/cielo.png'), 1690, y + 170, 140, 250)
    blit(c, _png(out, 'Sprites/Burbujas/fondo.png'), 1840, y + 170, 140, 250)
    y += 510
    fr = _sheet(out, 'Sprites/fondo/fondo_0')
    blit(c, fr[0][1], 0, y, 270, 480); blit(c, fr[1][1], 280, y, 270, 480)
    blit(c, fr[0][1], 560, y, 270, 480); blit(c, fr[1][1], 560, y, 270, 480)
    y += 490
    final, fc = surface(W, y)
    fc.set_source_surface(s, 0, 0); fc.paint()
    final.write_to_png(path)
