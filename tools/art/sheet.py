"""Sprite sheets: pictures packed on a grid, with the text index the resource loader reads."""
import math
import os

from draw import surface, save, blit


def write_sheet(path_noext, sprites, cols=None, pad=2, pivots=None, cells=False):
    """sprites: list of (name, surface) in stored order, all cells the size of the largest.

    Writes path_noext.png and path_noext.sheet ('name x y w h [px py]' per line). With cells,
    each sprite is also written alone as path_noext_cells/<name>.png, the same pixels as its
    rectangle of the sheet, so the loader decodes only the sprites a frame draws."""
    cw = max(s.get_width() for _, s in sprites)
    ch = max(s.get_height() for _, s in sprites)
    n = len(sprites)
    if cols is None:
        cols = max(1, min(n, int(4096 // (cw + pad))))
    rows = int(math.ceil(n / cols))
    W, H = cols * (cw + pad) - pad, rows * (ch + pad) - pad
    sheet, ctx = surface(W, H)
    lines = []
    for i, (name, s) in enumerate(sprites):
        x, y = (i % cols) * (cw + pad), (i // cols) * (ch + pad)
        blit(ctx, s, x, y)
        line = '%s %d %d %d %d' % (name, x, y, s.get_width(), s.get_height())
        if pivots and name in pivots:
            line += ' %.3f %.3f' % pivots[name]
        lines.append(line)
        if cells:
            save(s, os.path.join(path_noext + '_cells', name + '.png'))
    save(sheet, path_noext + '.png')
    with open(path_noext + '.sheet', 'w', encoding='utf-8', newline='\n') as f:
        f.write('# %d sprites, %dx%d cells\n' % (n, cw, ch))
        f.write('\n'.join(lines) + '\n')
    return sheet


def write_placed_sheet(path_noext, W, H, placed):
    """placed: list of (name, surface, x, y): sprites kept where they belong on the page."""
    sheet, ctx = surface(W, H)
    lines = []
    for name, s, x, y in placed:
        blit(ctx, s, x, y)
        lines.append('%s %d %d %d %d' % (name, x, y, s.get_width(), s.get_height()))
    save(sheet, path_noext + '.png')
    with open(path_noext + '.sheet', 'w', encoding='utf-8', newline='\n') as f:
        f.write('# %d sprites laid out in place on a %dx%d page\n' % (len(placed), W, H))
        f.write('\n'.join(lines) + '\n')
    return sheet
