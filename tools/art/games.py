"""Puzzle, particles, the two minigames and the tutorial pages."""
import math
import random

import cairo

import catparts as P
import cats
import ui
import world
from draw import (blit, circle, darker, ellipse, fill, fs, gloss, heart, lighter, lin_grad, mix,
                  poly, rad_grad, rrect, rounded_star, sparkle, star, stroke, surface, col, rgb)

PUZ_COLS, PUZ_ROWS, PUZ_TILE = 9, 10, 100


def puzzle_picture():
    """A family portrait: a crowd of cats on the castle lawn."""
    w, h = PUZ_COLS * PUZ_TILE, PUZ_ROWS * PUZ_TILE
    s, c = surface(w, h)
    sc = w / 1080.0
    c.save(); c.translate(0, h - 1920 * sc); c.scale(sc, sc)
    c.set_source_surface(world.background_back(0), 0, 0); c.paint()
    c.restore()
    rows = [((26, 12, 44, 1, 31), 190, 420), ((4, 38, 16, 19), 220, 545), ((2, 49, 30), 270, 690)]
    for picks, size, y in rows:
        gap = (w - size * len(picks)) / (len(picks) + 1)
        for k, i in enumerate(picks):
            x = gap + k * (size + gap)
            blit(c, cats.cat_surface(i), x, y + (k % 2) * 14, size, size)
    c.move_to(-10, 40); c.curve_to(250, 150, 650, 150, 910, 40)
    stroke(c, '#b8a8c8', 4)
    for k in range(12):
        t = (k + 0.5) / 12
        x, y = -10 + 920 * t, 40 + 110 * math.sin(t * math.pi) * 0.75 + 4
        poly(c, [(x - 22, y - 5), (x + 22, y - 5), (x, y + 42)])
        fs(c, world.ROOFS[k % 10], darker(world.ROOFS[k % 10], 0.4), 3)
    for x, y in ((120, 120), (780, 160), (460, 80), (300, 260), (640, 300)):
        sparkle(c, x, y, 18, '#ffffff')
    rrect(c, 3, 3, w - 6, h - 6, 20); stroke(c, '#ffffff', 6)
    return s


def puzzle_tile(k):
    """Cover tile k; the tiles together show a quilt of pastel squares with paw prints."""
    s, c = surface(PUZ_TILE, PUZ_TILE)
    col_, row = k % PUZ_COLS, k // PUZ_COLS
    colors = ['#ffd1e0', '#d6ecff', '#e4f7d6', '#fff1c9', '#e9ddff']
    cc = colors[(col_ + row * 2) % 5]
    rrect(c, 2, 2, PUZ_TILE - 4, PUZ_TILE - 4, 14)
    fs(c, cc, darker(cc, 0.3), 3)
    rrect(c, 10, 10, PUZ_TILE - 20, PUZ_TILE - 20, 10)
    c.set_dash([6, 5]); stroke(c, (1, 1, 1, 0.9), 2.5); c.set_dash([])
    ui.paw(c, 50, 52, 20, darker(cc, 0.15))
    return s


def particle(name):
    s, c = surface(64, 64)
    if name == 'confeti':
        c.save(); c.translate(32, 32); c.rotate(0.4)
        rrect(c, -18, -9, 36, 18, 4); fill(c, '#ffffff')
        c.restore()
    elif name == 'estrella':
        rounded_star(c, 32, 33, 28, 0.5); fs(c, '#ffe066', '#e0a820', 3)
        gloss(c, 26, 24, 5, 3, 0.7)
    elif name == 'destello':
        c.set_source(rad_grad(32, 32, 2, 30, [(0, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0))])); c.paint()
        sparkle(c, 32, 32, 28, '#ffffff')
    elif name == 'moneda':
        ui.coin(c, 32, 31, 27)
    elif name == 'diamante':
        ui.diamond(c, 32, 30, 28)
    elif name == 'corazon':
        heart(c, 32, 34, 20); fs(c, '#ff7fb0', '#c8345a', 3)
    return s


# ---------------------------------------------------------------- floating-cat minigame

BALLOON_COLORS = ['#ff8fb8', '#8fd6ff', '#ffe066', '#8fe08a', '#c8a0ff']


def floating_cat():
    """The cat with its paws up, holding the balloon strings (which meet at 150, 36)."""
    s, c = surface(cats.SIZE, cats.SIZE)
    look = dict(cats.CATS[0])
    look['wear'] = [('ears', _arms_up, {'fur': look['fur']})]
    look['eyes'] = 'sparkle'
    look['iris'] = '#ffab4f'
    look['mouth'] = 'open'
    c.save(); c.translate(0, 20); c.translate(150, 150); c.scale(0.85, 0.85); c.translate(-150, -150)
    cats.draw_cat(c, look)
    c.restore()
    return s


def _arms_up(c, fur):
    # In the cat's own coordinates; the head, drawn next, hides where the arms join the body.
    out = darker(fur, 0.55)
    for sx in (-1, 1):
        c.move_to(150 + sx * 44, 170); c.curve_to(150 + sx * 40, 80, 150 + sx * 30, 30, 150 + sx * 22, 0)
        stroke(c, out, 32)
        c.move_to(150 + sx * 44, 170); c.curve_to(150 + sx * 40, 80, 150 + sx * 30, 30, 150 + sx * 22, 0)
        stroke(c, fur, 23)
        ellipse(c, 150 + sx * 21, -8, 19, 21)
        fs(c, fur, out, 4.5)
        for dx in (-6, 6):
            c.move_to(150 + sx * 21 + dx, -24); c.line_to(150 + sx * 21 + dx, -14)
        stroke(c, out, 2)


def balloon(k):
    s, c = surface(120, 300)
    cc = BALLOON_COLORS[k % 5]
    c.move_to(60, 118); c.curve_to(50, 170, 70, 230, 60, 300); stroke(c, '#8a7a96', 2.5)
    ellipse(c, 60, 62, 48, 58); c.set_source(rad_grad(44, 40, 6, 70, [(0, lighter(cc, 0.5)), (1, cc)])); c.fill_preserve()
    stroke(c, darker(cc, 0.45), 4)
    poly(c, [(52, 124), (68, 124), (60, 114)]); fs(c, cc, darker(cc, 0.45), 3)
    gloss(c, 40, 38, 10, 16, 0.55)
    return s


def flame():
    s, c = surface(128, 128)
    c.move_to(64, 8); c.curve_to(90, 40, 112, 60, 108, 86); c.curve_to(104, 112, 84, 122, 64, 122)
    c.curve_to(44, 122, 24, 112, 20, 86); c.curve_to(18, 64, 40, 50, 44, 30); c.curve_to(52, 44, 56, 50, 60, 54)
    c.curve_to(62, 36, 60, 22, 64, 8); c.close_path()
    c.set_source(lin_grad(0, 8, 0, 122, [(0, '#ffb33c'), (1, '#ff5a4a')])); c.fill_preserve()
    stroke(c, '#c83a2a', 4)
    c.move_to(64, 52); c.curve_to(80, 70, 88, 84, 84, 98); c.curve_to(80, 112, 48, 112, 44, 98)
    c.curve_to(42, 84, 54, 76, 64, 52); c.close_path(); fill(c, '#ffe066')
    for x in (54, 74):
        ellipse(c, x, 96, 4, 6); fill(c, '#4a3450')
    return s


def sky():
    s, c = surface(1080, 1920)
    c.rectangle(0, 0, 1080, 1920)
    c.set_source(lin_grad(0, 0, 0, 1920, [(0, '#8fd0ff'), (0.7, '#d8f0ff'), (1, '#fff0f6')])); c.fill()
    rng = random.Random(7)
    for _ in range(14):
        world._cloud(c, rng.uniform(0, 1080), rng.uniform(60, 1800), rng.uniform(50, 120), (1, 1, 1, 0.85))
    world._hills(c, 1820, 30, '#b6e3a8', 3, 1080, 1920)
    return s


def stopwatch():
    """The round badge of a minigame's time bar: a stopwatch face, empty in the middle for the
    seconds left."""
    s, c = surface(200, 200)
    rrect(c, 86, 6, 28, 22, 6); fs(c, '#ffb3cf', '#c8507a', 4)
    for sx in (-1, 1):
        c.save(); c.translate(100 + sx * 62, 40); c.rotate(sx * 0.7)
        rrect(c, -10, -7, 20, 14, 5); fs(c, '#ffb3cf', '#c8507a', 3)
        c.restore()
    circle(c, 100, 112, 84); c.set_source_rgba(0.3, 0.2, 0.35, 0.22); c.fill()
    circle(c, 100, 106, 84)
    c.set_source(lin_grad(0, 22, 0, 190, [(0, '#bfe8ff'), (1, '#6fbff0')])); c.fill_preserve()
    stroke(c, '#3f88c0', 5)
    circle(c, 100, 106, 66); fs(c, '#fffaf4', '#3f88c0', 3)
    for k in range(12):
        a = k * math.pi / 6
        r0 = 56 if k % 3 else 50
        c.move_to(100 + r0 * math.sin(a), 106 - r0 * math.cos(a))
        c.line_to(100 + 62 * math.sin(a), 106 - 62 * math.cos(a))
        stroke(c, '#8fc4e8', 4 if k % 3 == 0 else 2.5)
    gloss(c, 70, 54, 18, 8, 0.45)
    return s


# ---------------------------------------------------------------- bubble minigame

BUBBLE_KINDS = ['pez', 'estambre', 'huella', 'raton', 'leche', 'corazon', 'estrella']


def bubble_shell():
    s, c = surface(200, 200)
    circle(c, 100, 100, 92)
    c.set_source(rad_grad(100, 100, 40, 94, [(0, (1, 1, 1, 0.08)), (0.8, (0.8, 0.9, 1, 0.35)), (1, (0.7, 0.85, 1, 0.8))]))
    c.fill_preserve()
    stroke(c, (1, 1, 1, 0.9), 4)
    c.arc(100, 100, 78, 3.6, 4.6); stroke(c, (1, 1, 1, 0.8), 8)
    circle(c, 148, 60, 7); fill(c, (1, 1, 1, 0.8))
    return s


def bubble_picture(kind):
    s, c = surface(120, 120)
    c.save(); c.translate(60, 60)
    if kind == 'pez':
        P.fish(c, 6, 0, 40, '#7fc4f2')
    elif kind == 'estambre':
        P.yarn(c, 4, -4, 36, '#ff7fb0')
    elif kind == 'huella':
        ui.paw(c, 0, 4, 44, '#b08df2')
    elif kind == 'raton':
        c.scale(1.6, 1.6); c.translate(-56, -266)
        cats.it_mouse(c, '#c8c0d8')
    elif kind == 'leche':
        c.scale(1.5, 1.5); c.translate(-53, -262)
        cats.it_milk(c, '#8fd6ff')
    elif kind == 'corazon':
        heart(c, 0, 4, 36); fs(c, '#ff5e8a', '#c8345a', 4)
        gloss(c, -16, -10, 7, 5, 0.6)
    elif kind == 'estrella':
        rounded_star(c, 0, 4, 46, 0.5); fs(c, '#ffe066', '#e0a820', 4)
    c.restore()
    return s


def bubble_wall():
    s, c = surface(64, 64)
    rrect(c, 2, 2, 60, 60, 20); fs(c, '#ffd1e8', '#e08ab0', 4)
    rrect(c, 10, 8, 44, 12, 6); c.set_source_rgba(1, 1, 1, 0.5); c.fill()
    return s


def bubble_background():
    s, c = surface(1080, 1920)
    c.rectangle(0, 0, 1080, 1920)
    c.set_source(lin_grad(0, 0, 0, 1920, [(0, '#e8d8ff'), (1, '#d0f0ff')])); c.fill()
    rng = random.Random(11)
    for _ in range(60):
        circle(c, rng.uniform(0, 1080), rng.uniform(0, 1920), rng.uniform(10, 60))
        c.set_source_rgba(1, 1, 1, rng.uniform(0.12, 0.35)); c.fill()
    return s


def play_area_frame():
    """The rim of the bubble play area, 9-slice with a border of 48: a soft candy-pink band with
    a dashed seam, open in the middle so the bubbles show through."""
    s, c = surface(192, 192)
    rrect(c, 6, 10, 180, 178, 44); c.set_source_rgba(0.3, 0.2, 0.35, 0.18)
    rrect(c, 30, 32, 132, 130, 26); c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD); c.fill()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(c, 6, 6, 180, 178, 44); rrect(c, 28, 28, 136, 134, 26)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.set_source(lin_grad(0, 6, 0, 184, [(0, '#ffd1e8'), (1, '#ffb3d4')])); c.fill()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(c, 6, 6, 180, 178, 44); stroke(c, '#e08ab0', 4)
    rrect(c, 28, 28, 136, 134, 26); stroke(c, '#e08ab0', 3)
    rrect(c, 17, 17, 158, 156, 35); c.set_dash([10, 8]); stroke(c, (1, 1, 1, 0.85), 3); c.set_dash([])
    return s


def restart_icon():
    """A round button with a curled arrow: play again."""
    s, c = surface(160, 160)
    circle(c, 80, 84, 68); c.set_source_rgba(0.3, 0.2, 0.35, 0.25); c.fill()
    circle(c, 80, 80, 68)
    c.set_source(lin_grad(0, 12, 0, 148, [(0, '#c8b4ff'), (1, '#9a7af2')])); c.fill_preserve()
    stroke(c, '#6a4ac0', 6)
    gloss(c, 58, 44, 20, 10, 0.35)
    for w, col_ in ((20, '#6a4ac0'), (12, '#ffffff')):
        c.arc(80, 82, 32, math.radians(-60), math.radians(215)); stroke(c, col_, w)
    poly(c, [(112, 34), (120, 70), (86, 58)]); fs(c, '#ffffff', '#6a4ac0', 4)
    return s


def target_frame():
    s, c = surface(260, 260)
    rrect(c, 8, 12, 244, 244, 40); c.set_source_rgba(0.3, 0.2, 0.35, 0.2); c.fill()
    rrect(c, 8, 6, 244, 244, 40); fs(c, '#fff8f2', '#e0a8c0', 7)
    rrect(c, 30, 28, 200, 200, 30); c.set_dash([12, 9]); stroke(c, '#ffb3cf', 4); c.set_dash([])
    for x, y in ((26, 24), (234, 24), (26, 232), (234, 232)):
        sparkle(c, x, y, 14, '#ffd45c')
    return s


def gift():
    s, c = surface(200, 200)
    rrect(c, 32, 84, 136, 100, 12); fs(c, '#ff8fb8', '#c8507a', 6)
    c.rectangle(88, 84, 24, 100); fill(c, '#ffe066')
    rrect(c, 24, 62, 152, 32, 10); fs(c, '#ffa8c8', '#c8507a', 6)
    c.rectangle(88, 62, 24, 32); fill(c, '#ffe066')
    P.bow(c, 100, 58, '#ffe066', 30)
    sparkle(c, 168, 40, 14, '#ffffff')
    return s


# ---------------------------------------------------------------- tutorial pages

def tutorial_page(k):
    s, c = surface(800, 640)
    rrect(c, 6, 6, 788, 628, 40); fs(c, '#fff8f2', '#e0a8c0', 6)
    if k == 0:
        # Two identical cats in their houses; one is dragged onto the other and they become the
        # next cat.
        house, back = world.house_surface(0), world.fondo_casa_surface()
        for x in (130, 470):
            blit(c, back, x, 40, 200, 200)
            blit(c, house, x, 40, 200, 200)
            blit(c, cats.cat_surface(1), x + 25, 85, 150, 150)
        c.move_to(230, 130); c.curve_to(300, 10, 500, 10, 560, 110)
        c.set_dash([14, 10]); stroke(c, '#ff8fb8', 8); c.set_dash([])
        poly(c, [(548, 86), (572, 126), (528, 116)]); fill(c, '#ff8fb8')
        ui.paw(c, 600, 200, 26, (1, 1, 1, 0.95))
        ui.paw(c, 600, 200, 22, '#ffb3cf')
        ui.arrow(c, 400, 300, 36, 'down', '#ffd45c')
        blit(c, back, 290, 350, 220, 220)
        blit(c, world.house_surface(0), 290, 350, 220, 220)
        blit(c, cats.cat_surface(2), 310, 392, 180, 180)
        for x, y, r in ((280, 380, 20), (530, 400, 16), (500, 340, 12), (260, 520, 12), (540, 540, 18)):
            sparkle(c, x, y, r, '#ffd45c')
    else:
        # A cat carried by the finger to the adoption basket, which waits with hearts for it.
        blit(c, cats.cat_surface(7), 70, 200, 260, 260)
        ui.paw(c, 280, 420, 26, (1, 1, 1, 0.95))
        ui.paw(c, 280, 420, 22, '#ffb3cf')
        c.move_to(320, 330); c.curve_to(390, 230, 470, 220, 530, 290)
        c.set_dash([14, 10]); stroke(c, '#ff8fb8', 8); c.set_dash([])
        poly(c, [(512, 270), (552, 312), (504, 306)]); fill(c, '#ff8fb8')
        blit(c, ui.icon('delete'), 520, 280, 220, 220)
        for x, y, r in ((560, 250, 14), (700, 260, 14), (640, 205, 17)):
            heart(c, x, y, r); fill(c, '#ff7fb0')
        for x, y, r in ((470, 470, 14), (740, 520, 12), (110, 170, 12)):
            sparkle(c, x, y, r, '#ffd45c')
    return s
