"""Houses, castle ornaments, slot parts and the fifteen backgrounds."""
import math
import random

import catparts as P
from draw import (circle, darker, ellipse, fill, fs, gloss, heart, lighter, lin_grad, mix, poly,
                  rad_grad, rrect, rounded_star, sparkle, star, stroke, surface, col, rgb)

HOUSE = 256
WALLS = ['#ffd6e4', '#d6ecff', '#e4f7d6', '#fff1c9', '#e9ddff', '#ffe2cc', '#d2f4ee',
         '#f7d9f2', '#fbe9e9', '#e0e8f8']
ROOFS = ['#ff9fbf', '#8fc0f2', '#8ed68a', '#ffc95c', '#b59af2', '#ff9f7a', '#6fd1c0',
         '#e58fd6', '#f28a8a', '#8aa6e8']
# The opening where the cat sits: an arch open at the bottom.
OPEN_X, OPEN_W, OPEN_TOP, OPEN_BOT = 64, 128, 112, 246


def _arch(c, grow=0.0):
    x0, x1 = OPEN_X - grow, OPEN_X + OPEN_W + grow
    r = (x1 - x0) / 2
    c.move_to(x0, OPEN_BOT + grow)
    c.line_to(x0, OPEN_TOP + r)
    c.arc(x0 + r, OPEN_TOP + r - grow, r, math.pi, 2 * math.pi)
    c.line_to(x1, OPEN_BOT + grow)
    c.close_path()


def house_surface(n):
    wall, roofc = WALLS[n % 10], ROOFS[(n * 3 + n // 10) % 10]
    style = n // 10  # 0 pointed, 1 dome, 2 battlements, 3 mushroom
    s, c = surface(HOUSE, HOUSE)
    out = darker(wall, 0.55)
    # Walls with the opening cut out.
    rrect(c, 30, 92, 196, 158, 18)
    _arch(c, 0)
    c.set_fill_rule(1)
    fill(c, wall, True)
    stroke(c, out, 5)
    c.set_fill_rule(0)
    # Brick hints and a trim around the opening.
    rng = random.Random(n)
    for k in range(7):
        x = rng.choice((40, 196)) + rng.randint(0, 10)
        y = 110 + rng.randint(0, 110)
        rrect(c, x, y, 16, 8, 3)
        fill(c, darker(wall, 0.1))
    _arch(c, 7)
    stroke(c, lighter(roofc, 0.25), 9)
    _arch(c, 0)
    stroke(c, out, 3)
    # Small round windows on the side walls.
    for x in (47, 209):
        circle(c, x, 128, 11)
        fs(c, '#fffbe0', out, 3)
        c.move_to(x - 11, 128); c.line_to(x + 11, 128); c.move_to(x, 117); c.line_to(x, 139)
        stroke(c, out, 2)
    if style == 0:
        poly(c, [(14, 100), (128, 6), (242, 100)])
        fs(c, roofc, darker(roofc, 0.5), 5)
        for k in range(1, 5):
            y = 100 - k * 20
            half = 114 * (1 - k * 20 / 94.0)
            c.move_to(128 - half, y); c.line_to(128 + half, y)
        stroke(c, darker(roofc, 0.15), 3)
        circle(c, 128, 62, 14); fs(c, '#fffbe0', darker(roofc, 0.5), 3)
    elif style == 1:
        c.move_to(22, 102); c.curve_to(22, 10, 234, 10, 234, 102); c.close_path()
        fs(c, roofc, darker(roofc, 0.5), 5)
        for k in (-60, 0, 60):
            c.move_to(128 + k * 0.2, 24); c.curve_to(128 + k, 40, 128 + k * 1.4, 80, 128 + k * 1.5, 100)
        stroke(c, darker(roofc, 0.15), 3)
        circle(c, 128, 16, 9); fs(c, P.GOLD, P.GOLD_D, 3)
    elif style == 2:
        rrect(c, 20, 62, 216, 40, 8)
        fs(c, roofc, darker(roofc, 0.5), 5)
        for k in range(5):
            rrect(c, 22 + k * 44, 34, 32, 34, 6)
            fs(c, roofc, darker(roofc, 0.5), 5)
        heart(c, 128, 82, 12); fill(c, lighter(roofc, 0.5))
    else:
        c.move_to(8, 104); c.curve_to(0, 20, 256, 20, 248, 104); c.close_path()
        fs(c, roofc, darker(roofc, 0.5), 5)
        for x, y, r in ((64, 58, 14), (128, 40, 12), (190, 62, 16), (100, 84, 9), (168, 88, 9)):
            circle(c, x, y, r); fill(c, '#ffffff')
    # One decoration of the house's own, so that no two houses look alike.
    deco = (n * 7 + n // 10) % 5
    accent = ROOFS[(n * 5 + 2) % 10]
    if deco == 0:
        heart(c, 128, 104, 11); fs(c, accent, darker(accent, 0.5), 3)
    elif deco == 1:
        for k in range(5):
            a = math.pi * (1.1 + k * 0.2)
            star(c, 128 + 76 * math.cos(a), 176 + 76 * math.sin(a), 7, 0.45)
            fs(c, '#ffe066', '#c9a21a', 1.5)
    elif deco == 2:
        for x, sgn in ((34, 1), (222, -1)):
            c.move_to(x, 250); c.curve_to(x + sgn * 14, 210, x - sgn * 6, 170, x + sgn * 8, 150)
            stroke(c, '#6cc46a', 4)
            for k in range(4):
                P.leaf(c, x + sgn * (4 - k % 2 * 6), 236 - k * 24, 16, -1.57 + sgn * (0.9 if k % 2 else -0.9) * -1, '#8fd67a')
    elif deco == 3:
        c.move_to(20, 96); c.curve_to(80, 118, 176, 118, 236, 96)
        stroke(c, '#b8a8c8', 2)
        for k in range(7):
            t = (k + 0.5) / 7
            x, y = 20 + 216 * t, 96 + 20 * math.sin(t * math.pi) * 0.9 + 2
            poly(c, [(x - 8, y), (x + 8, y), (x, y + 13)]); fill(c, ROOFS[(k + n) % 10])
    else:
        rrect(c, 108, 98, 40, 16, 8); fs(c, '#fff8e8', '#c98a4a', 2.5)
        ui_paw(c, 128, 106, 6, accent)
    # Flower boxes under the side windows.
    for x in (47, 209):
        rrect(c, x - 16, 146, 32, 10, 3); fs(c, '#c98a4a', '#8a5a2a', 2.5)
        for k in (-9, 0, 9):
            P.flower(c, x + k, 142, 8, ROOFS[(n + k) % 10], '#ffe066')
    return s


def ui_paw(c, x, y, r, color):
    ellipse(c, x, y + r * 0.25, r * 0.55, r * 0.45); fill(c, color)
    for dx, dy in ((-0.62, -0.25), (-0.24, -0.62), (0.24, -0.62), (0.62, -0.25)):
        ellipse(c, x + dx * r, y + dy * r, r * 0.22, r * 0.27); fill(c, color)


def fondo_casa_surface():
    """The house background, white so the game can tint it."""
    s, c = surface(HOUSE, HOUSE)
    _arch(c, 4)
    fill(c, '#ffffff')
    return s


def cama_surface():
    """The bed, white with soft grey shading so the tint keeps its shape."""
    s, c = surface(HOUSE, HOUSE)
    rrect(c, 70, 214, 116, 34, 16)
    fs(c, '#ffffff', '#d8d8e0', 4)
    rrect(c, 78, 206, 100, 22, 11)
    fs(c, '#f4f4f8', '#d8d8e0', 3)
    for x in (100, 128, 156):
        c.move_to(x, 232); c.line_to(x, 244)
    stroke(c, '#e4e4ea', 3)
    return s


def slot_selection_surface(selected):
    """The selected slot's golden frame; the unselected picture is clear, since a slot's
    selection button keeps it whenever the editor is closed."""
    s, c = surface(HOUSE, HOUSE)
    if selected:
        rrect(c, 6, 6, HOUSE - 12, HOUSE - 12, 30)
        stroke(c, (1.0, 0.84, 0.36, 0.55), 16, True)
        stroke(c, '#ffd45c', 8)
        for x, y in ((20, 20), (236, 20), (20, 236), (236, 236)):
            sparkle(c, x, y, 16, '#ffffff')
    return s


def number_plate_surface():
    s, c = surface(96, 56)
    rrect(c, 4, 4, 88, 48, 22)
    fs(c, '#fff8e8', '#c98a4a', 5)
    rrect(c, 12, 10, 72, 12, 6)
    fill(c, (1, 1, 1, 0.6))
    return s


# ---------------------------------------------------------------- castle ornaments

CAST_W, CAST_H = 256, 200


def _tower(c, x, w, top, base, wall, roofc, roof='cone', flag=None):
    out = darker(wall, 0.55)
    rrect(c, x - w / 2, top, w, base - top, 8)
    fs(c, wall, out, 4)
    wy = top + (base - top) * 0.35
    c.move_to(x - 7, wy + 20); c.line_to(x - 7, wy + 7); c.arc(x, wy + 7, 7, math.pi, 0)
    c.line_to(x + 7, wy + 20); c.close_path()
    fs(c, '#bfe6ff', out, 2.5)
    c.move_to(x, wy + 1); c.line_to(x, wy + 20); stroke(c, out, 1.5)
    if roof == 'cone':
        poly(c, [(x - w / 2 - 10, top + 4), (x, top - w * 1.3), (x + w / 2 + 10, top + 4)])
        fs(c, roofc, darker(roofc, 0.5), 4)
        tip = top - w * 1.3
    elif roof == 'dome':
        c.move_to(x - w / 2 - 6, top + 4); c.curve_to(x - w / 2, top - w, x + w / 2, top - w, x + w / 2 + 6, top + 4)
        c.close_path(); fs(c, roofc, darker(roofc, 0.5), 4)
        tip = top - w * 0.75
    elif roof == 'onion':
        c.move_to(x - w / 2 - 2, top + 4)
        c.curve_to(x - w * 0.9, top - w * 0.5, x - w * 0.1, top - w * 0.8, x, top - w * 1.25)
        c.curve_to(x + w * 0.1, top - w * 0.8, x + w * 0.9, top - w * 0.5, x + w / 2 + 2, top + 4)
        c.close_path(); fs(c, roofc, darker(roofc, 0.5), 4)
        tip = top - w * 1.25
    else:  # battlements
        for k in range(3):
            rrect(c, x - w / 2 + k * (w / 3) + 1, top - 14, w / 3 - 4, 18, 3)
            fs(c, wall, out, 4)
        tip = top - 14
    if flag:
        c.move_to(x, tip); c.line_to(x, tip - 26); stroke(c, '#8a7a96', 3)
        c.move_to(x, tip - 26); c.curve_to(x + 12, tip - 30, x + 18, tip - 18, x + 28, tip - 22)
        c.line_to(x + 26, tip - 10); c.curve_to(x + 16, tip - 6, x + 10, tip - 18, x, tip - 14)
        c.close_path(); fs(c, flag, darker(flag, 0.45), 2.5)
    elif roof in ('cone', 'onion'):
        circle(c, x, tip, 5); fs(c, P.GOLD, P.GOLD_D, 2)


def castle_surface(n):
    s, c = surface(CAST_W, CAST_H)
    wall = ['#fff1f6', '#f2f6ff', '#f4fff0', '#fff9e8', '#f6f0ff'][n % 5]
    roofc = ROOFS[(n * 7) % 10]
    flag = ROOFS[(n * 3 + 1) % 10]
    roofs = ['cone', 'dome', 'onion', 'flat']
    base = 194
    layout = n % 5
    r1 = roofs[n % 4]
    r2 = roofs[(n + 1) % 4]
    # A platform that rests on the house roof.
    if layout == 0:
        _tower(c, 128, 60, 80, base, wall, roofc, r1, flag)
    elif layout == 1:
        _tower(c, 70, 46, 110, base, wall, roofc, r2, flag)
        _tower(c, 186, 46, 110, base, wall, roofc, r2, flag)
        rrect(c, 84, 140, 88, 54, 6); fs(c, wall, darker(wall, 0.55), 4)
        heart(c, 128, 166, 14); fill(c, roofc)
    elif layout == 2:
        _tower(c, 60, 40, 124, base, wall, roofc, r2, None)
        _tower(c, 196, 40, 124, base, wall, roofc, r2, None)
        _tower(c, 128, 56, 84, base, wall, roofc, r1, flag)
    elif layout == 3:
        rrect(c, 40, 130, 176, 64, 10); fs(c, wall, darker(wall, 0.55), 4)
        for k in range(5):
            rrect(c, 42 + k * 36, 114, 26, 20, 4); fs(c, wall, darker(wall, 0.55), 4)
        _tower(c, 128, 50, 70, 140, wall, roofc, r1, flag)
        rounded_star(c, 128, 164, 16, 0.55); fs(c, P.GOLD, P.GOLD_D, 3)
    else:
        _tower(c, 84, 50, 96, base, wall, roofc, r1, flag)
        _tower(c, 172, 50, 96, base, wall, roofc, r2, None)
        c.move_to(106, 150); c.curve_to(120, 120, 136, 120, 150, 150)
        stroke(c, roofc, 8)
    # Bunting for the even ones, a rainbow of pennants.
    if n >= 5:
        c.move_to(20, 150); c.curve_to(90, 176, 166, 176, 236, 150)
        stroke(c, '#b8a8c8', 2.5)
        for k in range(7):
            t = (k + 0.5) / 7
            x = 20 + 216 * t
            y = 150 + 26 * math.sin(t * math.pi) * 0.95
            poly(c, [(x - 9, y), (x + 9, y), (x, y + 16)])
            fill(c, ROOFS[(k + n) % 10])
    if n >= 10:
        for x, y in ((24, 40), (232, 60), (40, 100)):
            sparkle(c, x, y, 10, '#fff6b0')
    rrect(c, 26, base - 4, 204, 10, 5); fs(c, lighter(roofc, 0.3), darker(roofc, 0.5), 3)
    return s


# ---------------------------------------------------------------- backgrounds

BG_W, BG_H = 1080, 1920
THEMES = [
    # (sky top, sky bottom, hills near, hills far, extra)
    ('#bfe6ff', '#fff0f6', '#b6e3a8', '#d8f0c8', 'clouds'),       # 0 spring morning
    ('#ffd1e3', '#fff6e0', '#ffc2d8', '#ffe0ec', 'sakura'),       # 1 pink blossom
    ('#a8c8ff', '#e8e0ff', '#c8b8f0', '#e0d8ff', 'stars'),        # 2 lavender dusk
    ('#ffb88a', '#ffe8b0', '#f2c27a', '#ffd8a0', 'sun'),          # 3 sunset
    ('#2e3a6e', '#7f6fb0', '#4a4a8a', '#6a5aa0', 'night'),        # 4 starry night
    ('#b8f0e6', '#f0fff8', '#8fdcc8', '#c0f0e0', 'bubbles'),      # 5 mint
    ('#ffe0f8', '#e0f0ff', '#ffd1f0', '#d8e8ff', 'candy'),        # 6 candy
    ('#ffd8a8', '#fff4e0', '#e8a86a', '#f2c890', 'leaves'),       # 7 autumn
    ('#d0e4ff', '#ffffff', '#ffffff', '#e8f0ff', 'snow'),         # 8 winter
    ('#8fd8ff', '#e0f8ff', '#7fc8e8', '#b0e0f0', 'sea'),          # 9 seaside
    ('#c8f0c0', '#f8fff0', '#6cc46a', '#9ed68a', 'forest'),       # 10 forest
    ('#ffe8b0', '#fff8e8', '#f2d08a', '#f8e0a8', 'desert'),       # 11 desert
    ('#e0d0ff', '#ffe0f0', '#d8c8ff', '#f0d8ff', 'rainbow'),      # 12 rainbow
    ('#1e1e4a', '#5a3a8a', '#3a3a7a', '#4a3a8a', 'space'),        # 13 space
    ('#fff0c8', '#ffe0e8', '#f8d0a0', '#ffe0c0', 'hearts'),       # 14 golden
]


def _cloud(c, x, y, s, color=(1, 1, 1, 0.9)):
    for dx, dy, r in ((-1.0, 0.1, 0.55), (-0.4, -0.3, 0.75), (0.35, -0.2, 0.65), (0.95, 0.15, 0.5)):
        circle(c, x + dx * s, y + dy * s, r * s)
    rrect(c, x - 1.3 * s, y, 2.6 * s, 0.6 * s, 0.3 * s)
    c.set_source_rgba(*col(color)); c.fill()


def _hills(c, y, amp, color, seed, w=BG_W, h=BG_H):
    rng = random.Random(seed)
    ph = rng.uniform(0, 6.28)
    c.move_to(0, h)
    for x in range(0, w + 1, 20):
        yy = y + amp * math.sin(x / 260.0 + ph) + amp * 0.5 * math.sin(x / 120.0 + ph * 2)
        c.line_to(x, yy)
    c.line_to(w, h)
    c.close_path()
    fill(c, color)


def background_back(n):
    top, bot, near, far, extra = THEMES[n]
    s, c = surface(BG_W, BG_H)
    c.rectangle(0, 0, BG_W, BG_H)
    c.set_source(lin_grad(0, 0, 0, BG_H, [(0, top), (1, bot)]))
    c.fill()
    rng = random.Random(100 + n)
    if extra in ('night', 'space', 'stars'):
        for _ in range(140 if extra != 'stars' else 60):
            x, y = rng.uniform(0, BG_W), rng.uniform(0, BG_H * 0.6)
            sparkle(c, x, y, rng.uniform(3, 10), (1, 1, 0.9, rng.uniform(0.5, 1)))
        circle(c, 820, 260, 90); fill(c, '#fff6c8')
        circle(c, 860, 230, 80); fill(c, top)
    if extra == 'space':
        for x, y, r, cc in ((200, 400, 70, '#ff9fc0'), (880, 700, 44, '#8fd6ff')):
            circle(c, x, y, r); fill(c, cc)
            ellipse(c, x, y, r * 1.7, r * 0.35, -0.3); stroke(c, '#fff6c8', 8)
    if extra == 'sun':
        circle(c, 540, 980, 200); c.set_source(rad_grad(540, 980, 60, 320, [(0, '#fff6c8'), (1, (1, 0.9, 0.7, 0))])); c.fill()
    if extra == 'rainbow':
        for k, cc in enumerate(('#ff9f9f', '#ffcf9f', '#fff09f', '#b8f0a8', '#9fd8ff', '#c8b0ff')):
            c.arc(540, 1300, 700 - k * 40, math.pi, 2 * math.pi)
            c.set_source_rgba(*rgb(cc)[:3], 0.75); c.set_line_width(40); c.stroke()
    if extra not in ('night', 'space'):
        for _ in range(7):
            _cloud(c, rng.uniform(60, 1020), rng.uniform(120, 900), rng.uniform(50, 110))
    # Distant castle on the far hills.
    _hills(c, 1250, 50, far, n)
    cx = 540
    castle_col = lighter(far, 0.45) if extra not in ('night', 'space') else '#8a7ab8'
    for x, w, h in ((cx - 160, 60, 260), (cx + 160, 60, 260), (cx, 90, 360), (cx - 80, 70, 200), (cx + 80, 70, 200)):
        c.rectangle(x - w / 2, 1260 - h, w, h); fill(c, castle_col)
        poly(c, [(x - w / 2 - 10, 1260 - h), (x, 1260 - h - w * 1.1), (x + w / 2 + 10, 1260 - h)])
        fill(c, mix(castle_col, ROOFS[n % 10], 0.5))
    _hills(c, 1400, 60, mix(far, near, 0.5), n + 7)
    _hills(c, 1560, 50, near, n + 13)
    # A path and meadow details.
    for _ in range(40):
        x, y = rng.uniform(0, BG_W), rng.uniform(1500, 1900)
        P.flower(c, x, y, rng.uniform(8, 14), ROOFS[rng.randrange(10)], '#fff6c8')
    if extra == 'snow':
        for _ in range(160):
            circle(c, rng.uniform(0, BG_W), rng.uniform(0, BG_H), rng.uniform(3, 8)); fill(c, (1, 1, 1, 0.85))
    if extra == 'sea':
        c.rectangle(0, 1330, BG_W, 120); fill(c, '#9fe0f8')
        for k in range(12):
            c.arc(k * 100 + 50, 1350, 30, 0, math.pi); stroke(c, '#ffffff', 4)
    return s


def background_front(n):
    top, bot, near, far, extra = THEMES[n]
    s, c = surface(BG_W, BG_H)
    rng = random.Random(200 + n)
    dark = darker(near, 0.25)
    # Bushes along the bottom edge.
    for k in range(14):
        x = k * 84 + rng.uniform(-20, 20)
        r = rng.uniform(70, 110)
        circle(c, x, BG_H - 20 + rng.uniform(-10, 20), r)
        fs(c, mix(near, dark, rng.uniform(0, 0.6)), darker(near, 0.4), 5)
    for _ in range(26):
        x, y = rng.uniform(0, BG_W), rng.uniform(BG_H - 110, BG_H - 10)
        P.flower(c, x, y, rng.uniform(14, 22), ROOFS[rng.randrange(10)], '#fff6c8')
    # Bunting across the top.
    c.move_to(-10, 60); c.curve_to(300, 200, 780, 200, 1090, 60)
    stroke(c, '#b8a8c8', 5)
    for k in range(14):
        t = (k + 0.5) / 14
        x = -10 + 1100 * t
        y = 60 + 150 * math.sin(t * math.pi) * 0.75 + 5
        poly(c, [(x - 26, y - 6), (x + 26, y - 6), (x, y + 50)])
        fs(c, ROOFS[(k + n) % 10], darker(ROOFS[(k + n) % 10], 0.4), 3)
    theme_bits = {'sakura': '#ffc2d8', 'leaves': '#f2a05a', 'snow': '#ffffff', 'candy': '#ffb6d9',
                  'hearts': '#ff9fbf', 'bubbles': '#ffffff', 'stars': '#fff6b0', 'night': '#fff6b0',
                  'space': '#fff6b0', 'forest': '#8fd67a', 'sea': '#ffffff'}
    bit = theme_bits.get(extra)
    if bit:
        for _ in range(18):
            x, y = rng.uniform(20, 1060), rng.uniform(260, 1500)
            if extra in ('hearts', 'candy'):
                heart(c, x, y, rng.uniform(10, 18)); fill(c, (*rgb(bit)[:3], 0.8))
            elif extra in ('stars', 'night', 'space'):
                sparkle(c, x, y, rng.uniform(8, 16), bit)
            elif extra in ('bubbles', 'sea'):
                circle(c, x, y, rng.uniform(10, 22)); stroke(c, (1, 1, 1, 0.8), 3)
            else:
                ellipse(c, x, y, rng.uniform(10, 16), rng.uniform(6, 9), rng.uniform(0, 3)); fill(c, (*rgb(bit)[:3], 0.85))
    return s
