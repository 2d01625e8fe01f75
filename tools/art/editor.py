"""The castle editor's pictures: category tabs, colour-target buttons, list cards, palette
swatches and their buttons, the slider tracks and knob of the colour picker, and the colour
gradient with its handle."""
import colorsys
import math

import cairo

from draw import (circle, darker, ellipse, fill, fs, gloss, lighter, lin_grad, poly, rrect,
                  sparkle, stroke, surface)
import ui

INK = '#4a3450'
TAB_W, TAB_H = 240, 130
TARGET = 120
SWATCH = 110
# The picker's gradient, drawn at the size it is shown so its pixels match the layout units;
# the handle is a seventh of its width.
GRAD_W, GRAD_H = 616, 224
HANDLE = GRAD_W // 7

# Off: the lilac of the editor bars; on: warm gold, so the open category stands out.
OFF, ON = '#c9b6f2', '#ffcf5a'


def _tile(c, w, h, color, r=34):
    rrect(c, 5, 8, w - 10, h - 12, r)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.28)
    c.fill()
    rrect(c, 5, 4, w - 10, h - 12, r)
    c.set_source(lin_grad(0, 4, 0, h - 8, [(0, lighter(color, 0.4)), (1, color)]))
    c.fill_preserve()
    stroke(c, darker(color, 0.45), 5)
    rrect(c, 18, 11, w - 36, (h - 12) * 0.26, (h - 12) * 0.13)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()


def _castle_glyph(c, x, y, s):
    """Three towers with pointed roofs and a flag on the middle one."""
    for dx, w, top, roof in ((-0.62, 0.34, -0.15, '#8fc0f2'), (0.62, 0.34, -0.15, '#8fc0f2'),
                             (0.0, 0.46, -0.55, '#ff9fbf')):
        x0, x1 = x + (dx - w / 2) * s, x + (dx + w / 2) * s
        rrect(c, x0, y + top * s, x1 - x0, (0.75 - top) * s, s * 0.06)
        fs(c, '#fff6f0', INK, 4)
        poly(c, [(x0 - s * 0.06, y + top * s), ((x0 + x1) / 2, y + (top - 0.45) * s),
                 (x1 + s * 0.06, y + top * s)])
        fs(c, roof, INK, 4)
    c.move_to(x, y - s * 1.0)
    c.line_to(x, y - s * 1.3)
    stroke(c, INK, 4)
    poly(c, [(x, y - s * 1.3), (x + s * 0.3, y - s * 1.2), (x, y - s * 1.1)])
    fs(c, '#ffd45c', INK, 3)
    rrect(c, x - s * 0.1, y + s * 0.35, s * 0.2, s * 0.4, s * 0.1)
    fill(c, '#c98a4a')


def _landscape_glyph(c, x, y, s):
    w, h = s * 2.2, s * 1.5
    x0, y0 = x - w / 2, y - h / 2
    c.save()
    rrect(c, x0, y0, w, h, s * 0.2)
    c.clip_preserve()
    c.set_source(lin_grad(0, y0, 0, y0 + h, [(0, '#bfe4ff'), (1, '#e8f6ff')]))
    c.fill()
    circle(c, x + w * 0.26, y0 + h * 0.3, s * 0.22)
    fill(c, '#ffe066')
    ellipse(c, x - w * 0.22, y0 + h * 0.3, s * 0.3, s * 0.13)
    fill(c, (1, 1, 1, 0.95))
    ellipse(c, x - w * 0.3, y0 + h * 1.05, w * 0.55, h * 0.5)
    fill(c, '#9ee08a')
    ellipse(c, x + w * 0.3, y0 + h * 1.1, w * 0.5, h * 0.45)
    fill(c, '#7fcf70')
    c.restore()
    rrect(c, x0, y0, w, h, s * 0.2)
    stroke(c, INK, 4)


def _palette_glyph(c, x, y, s):
    c.save()
    c.translate(x, y)
    c.new_path()
    c.move_to(s * 0.1, -s * 0.95)
    c.curve_to(s * 1.15, -s * 0.95, s * 1.25, s * 0.55, s * 0.35, s * 0.85)
    c.curve_to(-s * 0.05, s * 1.0, -s * 0.2, s * 0.55, -s * 0.55, s * 0.7)
    c.curve_to(-s * 1.2, s * 0.95, -s * 1.25, -s * 0.95, s * 0.1, -s * 0.95)
    c.close_path()
    circle(c, -s * 0.1, s * 0.45, s * 0.17)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fs(c, '#fff1d6', INK, 4)
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    for (px, py), color in zip(((-0.55, -0.2), (-0.2, -0.6), (0.3, -0.6), (0.65, -0.2),
                                (0.55, 0.3)),
                               ('#ff6b8a', '#ffd45c', '#6fd1c0', '#7fb2ff', '#b59af2')):
        circle(c, px * s, py * s, s * 0.17)
        fs(c, color, darker(color, 0.4), 3)
    c.restore()


def _bed_glyph(c, x, y, s):
    rrect(c, x - s, y - s * 0.1, s * 2, s * 0.7, s * 0.32)
    fs(c, '#bfe6ff', INK, 4)
    rrect(c, x - s * 0.8, y - s * 0.45, s * 0.8, s * 0.45, s * 0.2)
    fs(c, '#ffffff', INK, 4)
    for k in (-0.3, 0.25, 0.75):
        c.move_to(x + k * s, y + s * 0.15)
        c.line_to(x + k * s, y + s * 0.45)
    stroke(c, darker('#bfe6ff', 0.3), 3)


def _arch_glyph(c, x, y, s):
    """The house opening that the house-background colour fills."""
    rrect(c, x - s * 1.05, y - s * 0.95, s * 2.1, s * 1.9, s * 0.25)
    fs(c, '#ffd6e4', INK, 4)
    c.move_to(x - s * 0.6, y + s * 0.95)
    c.line_to(x - s * 0.6, y - s * 0.05)
    c.arc(x, y - s * 0.05, s * 0.6, math.pi, 2 * math.pi)
    c.line_to(x + s * 0.6, y + s * 0.95)
    c.close_path()
    fs(c, '#b8f0e0', INK, 4)
    sparkle(c, x + s * 0.2, y - s * 0.2, s * 0.22, '#ffffff')


GLYPHS = {
    'casa': lambda c, x, y: ui.house_glyph(c, x, y + 4, 40, '#ff9fbf'),
    'castillo': lambda c, x, y: _castle_glyph(c, x, y + 10, 46),
    'fondo': lambda c, x, y: _landscape_glyph(c, x, y, 38),
    'colores': lambda c, x, y: _palette_glyph(c, x, y, 44),
    'cama': lambda c, x, y: _bed_glyph(c, x, y + 6, 34),
    'fondoCasa': lambda c, x, y: _arch_glyph(c, x, y + 2, 32),
}


def category_button(name, on):
    """A tab (houses, castles, backgrounds, colours) or a colour-target button (bed, house
    background), in its normal or selected state."""
    w, h = (TARGET, TARGET) if name in ('cama', 'fondoCasa') else (TAB_W, TAB_H)
    s, c = surface(w, h)
    _tile(c, w, h, ON if on else OFF, 30 if w == TARGET else 34)
    GLYPHS[name](c, w / 2, (h - 8) / 2 + 2)
    if on:
        sparkle(c, w - 24, 24, 11, '#ffffff')
    return s


def card():
    """The frame of one entry of the item list."""
    s, c = surface(200, 200)
    rrect(c, 6, 10, 188, 184, 30)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.25)
    c.fill()
    rrect(c, 6, 6, 188, 184, 30)
    c.set_source(lin_grad(0, 6, 0, 190, [(0, '#fffaf4'), (1, '#f3e9ff')]))
    c.fill_preserve()
    stroke(c, '#b9a2e6', 5)
    return s


def swatch():
    """A palette swatch, plain white so the game's colour shows exactly."""
    s, c = surface(SWATCH, SWATCH)
    rrect(c, 10, 10, SWATCH - 20, SWATCH - 20, 24)
    fill(c, '#ffffff')
    return s


def swatch_frame():
    """Drawn over a swatch: its outline and a little shine, untinted."""
    s, c = surface(SWATCH, SWATCH)
    rrect(c, 10, 10, SWATCH - 20, SWATCH - 20, 24)
    stroke(c, (1, 1, 1, 0.95), 6)
    rrect(c, 6, 6, SWATCH - 12, SWATCH - 12, 28)
    stroke(c, darker('#b9a2e6', 0.3), 4)
    gloss(c, 36, 30, 14, 7, 0.45)
    return s


def round_button(kind):
    """Add (plus), delete mode (minus), leave delete mode (tick)."""
    color = {'agregar': '#6fd48a', 'borrar': '#ff8f9f', 'listo': '#8fc0f2'}[kind]
    s, c = surface(SWATCH, SWATCH)
    m = SWATCH / 2
    circle(c, m, m + 4, 46)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.25)
    c.fill()
    circle(c, m, m, 46)
    c.set_source(lin_grad(0, m - 46, 0, m + 46, [(0, lighter(color, 0.35)), (1, color)]))
    c.fill_preserve()
    stroke(c, darker(color, 0.45), 5)
    gloss(c, m - 16, m - 22, 14, 7, 0.4)
    if kind == 'agregar':
        segs = [((m, m - 22), (m, m + 22)), ((m - 22, m), (m + 22, m))]
    elif kind == 'borrar':
        segs = [((m - 22, m), (m + 22, m))]
    else:
        segs = None
    if segs:
        for a, b in segs:
            c.move_to(*a)
            c.line_to(*b)
            stroke(c, darker(color, 0.5), 16)
        for a, b in segs:
            c.move_to(*a)
            c.line_to(*b)
            stroke(c, '#ffffff', 10)
    else:
        pts = [(m - 20, m + 2), (m - 6, m + 16), (m + 20, m - 14)]
        poly(c, pts, close=False)
        stroke(c, darker(color, 0.5), 16)
        poly(c, pts, close=False)
        stroke(c, '#ffffff', 10)
    return s


def remove_badge():
    """The red cross in the corner of a swatch that deletes it."""
    s, c = surface(52, 52)
    circle(c, 26, 27, 21)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.3)
    c.fill()
    circle(c, 26, 25, 21)
    fs(c, '#ff5e7a', '#b8304a', 4)
    for a, b in (((18, 17), (34, 33)), ((34, 17), (18, 33))):
        c.move_to(*a)
        c.line_to(*b)
        stroke(c, '#ffffff', 6)
    return s


def slider_track(kind):
    """Saturation runs from grey to vivid, brightness from black to white."""
    w, h = 360, 56
    s, c = surface(w, h)
    if kind == 'saturacion':
        stops = [(0, '#a59fae'), (0.5, '#e48fb4'), (1, '#ff2f7a')]
    else:
        stops = [(0, '#000000'), (1, '#ffffff')]
    rrect(c, 4, 8, w - 8, h - 16, (h - 16) / 2)
    c.set_source(lin_grad(4, 0, w - 4, 0, stops))
    c.fill_preserve()
    stroke(c, (0.29, 0.2, 0.31, 0.55), 4)
    return s


def knob():
    s, c = surface(72, 72)
    circle(c, 36, 39, 28)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.3)
    c.fill()
    circle(c, 36, 36, 28)
    c.set_source(lin_grad(0, 8, 0, 64, [(0, '#ffffff'), (1, '#eee6fa')]))
    c.fill_preserve()
    stroke(c, '#8a72c0', 5)
    circle(c, 36, 36, 9)
    fill(c, '#c9b6f2')
    return s


def gradient(w=GRAD_W, h=GRAD_H):
    """Hue runs left (red) to right (red again); each column is white at the top, the full
    colour in the middle row and black at the bottom."""
    import numpy as np
    xs = np.arange(w) / (w - 1)
    ys = np.arange(h) / (h - 1)  # 0 at the top row
    hues = np.array([colorsys.hsv_to_rgb(min(x, 0.9999), 1, 1) for x in xs])[None, :, :]
    t = ys[:, None, None]
    top = 1 - (t / 0.5) * (1 - hues)   # white to full colour
    bottom = hues * (1 - (t - 0.5) / 0.5)  # full colour to black
    img = np.where(t <= 0.5, top, bottom)
    # The middle rows hold the pure colours exactly, so a tap on them picks them.
    mid = np.abs(ys - 0.5) <= 1.0 / (h - 1)
    img[mid, :, :] = hues[0]
    return ui._from_float(img)


def handle():
    """The ring that stands on the gradient."""
    s, c = surface(HANDLE, HANDLE)
    m = HANDLE / 2
    circle(c, m, m, m * 0.68)
    stroke(c, (0.29, 0.2, 0.31, 0.6), 13)
    circle(c, m, m, m * 0.68)
    stroke(c, '#ffffff', 7)
    return s


NAMES = ['casa', 'castillo', 'fondo', 'colores', 'cama', 'fondoCasa']
