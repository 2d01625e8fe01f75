"""Icons, frames, capsules, bars and the other interface pictures."""
import math

import cairo

import catparts as P
import cats
from draw import (circle, darker, ellipse, fill, fs, gloss, heart, lighter, lin_grad, mix, poly,
                  rad_grad, rrect, rounded_star, sparkle, star, stroke, surface, col, rgb, blit, drop)

ICON = 160
INK = '#4a3450'


def _o(c, color, w=5):
    fs(c, color, darker(color, 0.5), w)


def tile(c, color, size=ICON):
    rrect(c, 6, 8, size - 12, size - 12, 36)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.25); c.fill()
    rrect(c, 6, 4, size - 12, size - 12, 36)
    c.set_source(lin_grad(0, 4, 0, size - 8, [(0, lighter(color, 0.35)), (1, color)]))
    c.fill_preserve()
    stroke(c, darker(color, 0.45), 5)
    rrect(c, 18, 12, size - 36, 30, 15)
    c.set_source_rgba(1, 1, 1, 0.35); c.fill()


def coin(c, x, y, r):
    circle(c, x, y + r * 0.08, r); fill(c, '#d9961e')
    circle(c, x, y, r)
    c.set_source(lin_grad(0, y - r, 0, y + r, [(0, '#fff09a'), (1, '#f4b53c')])); c.fill_preserve()
    stroke(c, '#c98a1e', r * 0.08)
    circle(c, x, y, r * 0.72); stroke(c, '#e8a830', r * 0.07)
    # A paw print stamped on the coin.
    ellipse(c, x, y + r * 0.15, r * 0.25, r * 0.2); fill(c, '#e8a830')
    for dx, dy in ((-0.3, -0.18), (-0.1, -0.36), (0.1, -0.36), (0.3, -0.18)):
        circle(c, x + dx * r, y + dy * r, r * 0.1); fill(c, '#e8a830')
    gloss(c, x - r * 0.4, y - r * 0.45, r * 0.22, r * 0.12, 0.7)


def diamond(c, x, y, r):
    top, mid, bot = y - r * 0.7, y - r * 0.2, y + r * 0.9
    poly(c, [(x - r * 0.55, top), (x + r * 0.55, top), (x + r, mid), (x, bot), (x - r, mid)])
    c.set_source(lin_grad(0, top, 0, bot, [(0, '#bff4ff'), (1, '#4fb8f0')])); c.fill_preserve()
    stroke(c, '#2f88c8', r * 0.08)
    poly(c, [(x - r, mid), (x + r, mid)], close=False); stroke(c, '#8fdcff', r * 0.05)
    poly(c, [(x - r * 0.55, top), (x - r * 0.25, mid), (x, bot), (x + r * 0.25, mid), (x + r * 0.55, top)], close=False)
    stroke(c, '#8fdcff', r * 0.05)
    poly(c, [(x - r * 0.25, mid), (x, top), (x + r * 0.25, mid)], close=False)
    stroke(c, '#8fdcff', r * 0.05)
    sparkle(c, x - r * 0.45, y - r * 0.45, r * 0.22, '#ffffff')


def paw(c, x, y, r, color):
    ellipse(c, x, y + r * 0.25, r * 0.55, r * 0.45); fill(c, color)
    for dx, dy in ((-0.62, -0.25), (-0.24, -0.62), (0.24, -0.62), (0.62, -0.25)):
        ellipse(c, x + dx * r, y + dy * r, r * 0.22, r * 0.27); fill(c, color)


def gear(c, x, y, r, color):
    n = 8
    c.new_path()
    for i in range(n * 2):
        a = i * math.pi / n
        rr = r if i % 2 == 0 else r * 0.78
        for da in (-0.16, 0.16):
            c.line_to(x + rr * math.cos(a + da), y + rr * math.sin(a + da))
    c.close_path()
    _o(c, color)
    circle(c, x, y, r * 0.32); fs(c, '#ffffff', darker(color, 0.5), 5)


def arrow(c, x, y, s, direction, color='#ffffff'):
    c.save(); c.translate(x, y); c.rotate({'right': 0, 'left': math.pi, 'up': -math.pi / 2, 'down': math.pi / 2}[direction])
    poly(c, [(-s, -s * 0.35), (0, -s * 0.35), (0, -s * 0.85), (s, 0), (0, s * 0.85), (0, s * 0.35), (-s, s * 0.35)])
    fs(c, color, darker(color, 0.55), 5)
    c.restore()


def cat_face(c, x, y, r, fur='#ffa552'):
    for sx in (-1, 1):
        poly(c, [(x + sx * r * 0.35, y - r * 0.6), (x + sx * r * 0.85, y - r * 1.05), (x + sx * r * 0.95, y - r * 0.2)])
        fs(c, fur, darker(fur, 0.5), 4)
    ellipse(c, x, y, r, r * 0.82); fs(c, fur, darker(fur, 0.5), 4)
    for sx in (-1, 1):
        ellipse(c, x + sx * r * 0.38, y - r * 0.05, r * 0.12, r * 0.16); fill(c, INK)
        circle(c, x + sx * r * 0.38 + r * 0.04, y - r * 0.12, r * 0.05); fill(c, '#ffffff')
    poly(c, [(x - r * 0.08, y + r * 0.16), (x + r * 0.08, y + r * 0.16), (x, y + r * 0.26)]); fill(c, '#f28da0')


def house_glyph(c, x, y, s, color='#ff9fbf'):
    rrect(c, x - s * 0.6, y - s * 0.2, s * 1.2, s * 0.9, s * 0.12); fs(c, '#fff6f0', INK, 4)
    poly(c, [(x - s * 0.8, y - s * 0.15), (x, y - s * 0.85), (x + s * 0.8, y - s * 0.15)]); fs(c, color, INK, 4)
    c.move_to(x - s * 0.22, y + s * 0.7); c.line_to(x - s * 0.22, y + s * 0.25)
    c.arc(x, y + s * 0.25, s * 0.22, math.pi, 0); c.line_to(x + s * 0.22, y + s * 0.7)
    fs(c, '#c98a4a', INK, 3)


def app_icon():
    """The window's icon: the orange cat, the game's first cat, on a lilac tile."""
    size = 256
    s, c = surface(size, size)
    tile(c, '#c9a6ff', size)
    blit(c, cats.cat_surface(0), 22, 26, 212, 212)
    return s


def icon(name):
    s, c = surface(ICON, ICON)
    m = ICON / 2
    if name == 'shop':
        tile(c, '#ffb3cf')
        c.move_to(44, 62); c.line_to(116, 62); c.line_to(124, 134); c.line_to(36, 134); c.close_path()
        _o(c, '#ffffff')
        c.arc(80, 62, 20, math.pi, 0); stroke(c, INK, 6)
        paw(c, 80, 104, 20, '#ff7fb0')
    elif name == 'lucky':
        tile(c, '#b8a0f2')
        circle(c, 80, 64, 38); fs(c, (1, 1, 1, 0.7), INK, 5)
        for x, y, cc in ((64, 60, '#ff7fb0'), (92, 58, '#ffe066'), (78, 80, '#7fd6ff'), (98, 80, '#8fe08a'), (60, 82, '#ffab4f')):
            circle(c, x, y, 11); fs(c, cc, darker(cc, 0.4), 3)
        rrect(c, 46, 100, 68, 40, 8); _o(c, '#ff6b8a')
        circle(c, 80, 118, 8); fs(c, '#ffe066', INK, 3)
    elif name == 'achievements':
        tile(c, '#ffd45c')
        c.move_to(52, 40); c.line_to(108, 40); c.curve_to(108, 96, 90, 104, 80, 104)
        c.curve_to(70, 104, 52, 96, 52, 40); c.close_path()
        c.set_source(lin_grad(0, 40, 0, 104, [(0, '#fff09a'), (1, '#f4b53c')])); c.fill_preserve(); stroke(c, '#a8701e', 5)
        for sx in (-1, 1):
            c.arc(80 + sx * 30, 58, 14, -math.pi / 2 if sx > 0 else math.pi / 2, math.pi / 2 if sx > 0 else 3 * math.pi / 2)
            stroke(c, '#a8701e', 6)
        rrect(c, 72, 102, 16, 16, 3); fs(c, '#f4b53c', '#a8701e', 4)
        rrect(c, 54, 116, 52, 18, 5); fs(c, '#c98a4a', '#6b4b2e', 4)
        star(c, 80, 66, 14, 0.5); fill(c, '#ffffff')
    elif name == 'dailytasks':
        tile(c, '#8fd6c8')
        rrect(c, 42, 34, 76, 100, 10); _o(c, '#ffffff')
        rrect(c, 62, 26, 36, 18, 6); _o(c, '#ff9fbf', 4)
        for k in range(3):
            y = 64 + k * 24
            c.move_to(52, y); c.line_to(58, y + 6); c.line_to(68, y - 6); stroke(c, '#4fc98a', 5)
            c.move_to(76, y); c.line_to(108, y); stroke(c, '#c9c2d4', 5)
    elif name == 'dailylogin':
        tile(c, '#ff9f9f')
        rrect(c, 36, 42, 88, 90, 12); _o(c, '#ffffff')
        c.rectangle(36, 42, 88, 24); fill(c, '#ff6b8a')
        rrect(c, 36, 42, 88, 90, 12); stroke(c, darker('#ff9f9f', 0.5), 5)
        for x in (58, 102):
            rrect(c, x - 5, 32, 10, 22, 5); _o(c, '#c9c2d4', 3)
        heart(c, 80, 100, 17); fs(c, '#ff7fb0', '#c8345a', 4)
    elif name == 'upgrades':
        tile(c, '#8fe08a')
        arrow(c, 80, 84, 46, 'up', '#ffffff')
        sparkle(c, 124, 40, 12, '#ffffff')
    elif name == 'album':
        tile(c, '#ffb98a')
        rrect(c, 38, 34, 84, 100, 10); _o(c, '#ff8fb8')
        rrect(c, 50, 44, 64, 80, 6); fill(c, '#fff6f0')
        cat_face(c, 82, 88, 24)
        c.move_to(44, 40); c.line_to(44, 128); stroke(c, darker('#ff8fb8', 0.4), 4)
    elif name == 'puzzle':
        tile(c, '#7fc4f2')
        puzzle_piece(c, 80, 84, 42, '#ffe066')
    elif name == 'minigames':
        tile(c, '#c8a0f2')
        c.save(); c.translate(80, 84); c.scale(1.2, 1.2); c.translate(-150, -258); P.controller(c); c.restore()
    elif name == 'settings':
        tile(c, '#b8c4da')
        gear(c, 80, 84, 44, '#ffffff')
    elif name == 'screenshot':
        tile(c, '#ff9fc0')
        rrect(c, 30, 54, 100, 72, 14); _o(c, '#ffffff')
        rrect(c, 58, 40, 44, 20, 6); _o(c, '#ffffff', 4)
        circle(c, 80, 90, 24); fs(c, '#8fd6ff', INK, 5)
        circle(c, 80, 90, 10); fill(c, INK)
        gloss(c, 72, 82, 5, 3, 0.8)
    elif name == 'diamondshop':
        tile(c, '#8fdcff')
        diamond(c, 80, 80, 46)
    elif name == 'editor':
        tile(c, '#ffd1e8')
        house_glyph(c, 72, 92, 42, '#b59af2')
        c.save(); c.translate(116, 56); c.rotate(0.7)
        rrect(c, -7, -40, 14, 52, 6); _o(c, '#ffd45c', 4)
        c.move_to(-10, 12); c.curve_to(-14, 34, 0, 42, 12, 30); c.line_to(10, 12); c.close_path(); _o(c, '#ff6b8a', 4)
        c.restore()
    elif name == 'addslot':
        tile(c, '#a8e6a0')
        house_glyph(c, 74, 88, 44)
        circle(c, 118, 116, 22); _o(c, '#4fc98a')
        c.move_to(118, 104); c.line_to(118, 128); c.move_to(106, 116); c.line_to(130, 116); stroke(c, '#ffffff', 7)
    elif name == 'menu':
        tile(c, '#b8a0f2')
        for y in (56, 82, 108):
            c.move_to(48, y); c.line_to(112, y); stroke(c, darker('#b8a0f2', 0.5), 16)
            c.move_to(48, y); c.line_to(112, y); stroke(c, '#ffffff', 10)
    elif name == 'close':
        circle(c, m, m + 4, 68); c.set_source_rgba(0.3, 0.2, 0.35, 0.25); c.fill()
        circle(c, m, m, 68); _o(c, '#ff7f8f', 6)
        gloss(c, 56, 46, 20, 10, 0.35)
        for a, b in (((52, 52), (108, 108)), ((108, 52), (52, 108))):
            c.move_to(*a); c.line_to(*b); stroke(c, darker('#ff7f8f', 0.5), 22)
            c.move_to(*a); c.line_to(*b); stroke(c, '#ffffff', 14)
    elif name in ('next', 'previous'):
        circle(c, m, m + 4, 66); c.set_source_rgba(0.3, 0.2, 0.35, 0.25); c.fill()
        circle(c, m, m, 66); _o(c, '#8fd6ff', 6)
        arrow(c, m, m, 40, 'right' if name == 'next' else 'left', '#ffffff')
    elif name == 'tutorial':
        # How to play: an open book with a paw print on its right page.
        tile(c, '#ffd45c')
        for sx in (-1, 1):
            c.move_to(80, 52); c.curve_to(80 + sx * 20, 42, 80 + sx * 38, 42, 80 + sx * 48, 48)
            c.line_to(80 + sx * 48, 122); c.curve_to(80 + sx * 38, 116, 80 + sx * 20, 116, 80, 126)
            c.close_path(); _o(c, '#ffffff', 5)
        for k in range(3):
            y = 66 + k * 16
            c.move_to(48, y); c.line_to(70, y + 2); stroke(c, '#c9c2d4', 5)
        paw(c, 104, 88, 20, '#ff7fb0')
    elif name == 'save':
        # Into the gallery: an arrow down into a tray.
        tile(c, '#8fe08a')
        rrect(c, 36, 104, 88, 28, 10); _o(c, '#ffffff')
        arrow(c, 80, 74, 40, 'down', '#ffffff')
    elif name == 'share':
        # Three linked dots.
        tile(c, '#8fd6ff')
        pts = ((108, 52), (52, 84), (108, 116))
        c.move_to(*pts[0]); c.line_to(*pts[1]); c.line_to(*pts[2]); stroke(c, '#ffffff', 8)
        for x, y in pts:
            circle(c, x, y, 15); _o(c, '#ffffff', 4)
    elif name == 'gif':
        # A strip of film with a play mark.
        tile(c, '#c8a0f2')
        rrect(c, 30, 44, 100, 80, 10); _o(c, '#4a3450', 4)
        for x in range(40, 124, 16):
            rrect(c, x, 50, 8, 8, 2); fill(c, '#ffffff')
            rrect(c, x, 110, 8, 8, 2); fill(c, '#ffffff')
        c.move_to(70, 68); c.line_to(98, 84); c.line_to(70, 100); c.close_path(); fill(c, '#ffd45c')
    elif name == 'delete':
        # Giving a cat up for adoption: a pet carrier with a heart, ready to go to a new home.
        circle(c, m, m, 70); _o(c, '#ffc2d6', 6)
        c.arc(80, 64, 26, math.pi, 0); stroke(c, '#8a6aa8', 9)
        rrect(c, 30, 60, 100, 74, 18); _o(c, '#b59af2')
        circle(c, 80, 98, 26); fs(c, '#fff6fa', '#7a5a98', 5)
        c.save(); circle(c, 80, 98, 24); c.clip()
        for x in (68, 80, 92):
            c.move_to(x, 70); c.line_to(x, 126)
        stroke(c, '#9a88b8', 4)
        c.restore()
        heart(c, 120, 44, 16); fs(c, '#ff5e8a', '#c8345a', 4)
    return s


def puzzle_piece(c, x, y, r, color):
    k = r * 0.32
    c.move_to(x - r, y - r)
    c.line_to(x - k, y - r); c.arc(x, y - r - k * 0.6, k, math.pi * 0.8, math.pi * 2.2); c.line_to(x + r, y - r)
    c.line_to(x + r, y - k); c.arc(x + r + k * 0.6, y, k, math.pi * 1.3, math.pi * 2.7); c.line_to(x + r, y + r)
    c.line_to(x - r, y + r)
    c.line_to(x - r, y + k); c.arc_negative(x - r + k * 0.6, y, k, math.pi * 0.7, -math.pi * 0.7); c.line_to(x - r, y - r)
    c.close_path()
    c.set_source(lin_grad(0, y - r, 0, y + r, [(0, lighter(color, 0.4)), (1, color)])); c.fill_preserve()
    stroke(c, darker(color, 0.5), 5)


def plain(name):
    """Icons without a tile: currencies, badge, lock, ad pictures and the like."""
    if name == 'moneda':
        s, c = surface(128, 128); coin(c, 64, 62, 56); return s
    if name == 'diamante':
        s, c = surface(128, 128); diamond(c, 64, 60, 58); return s
    if name == 'badge':
        s, c = surface(72, 72)
        circle(c, 36, 36, 30); _o(c, '#ff4d6a', 4)
        rrect(c, 31, 16, 10, 28, 5); fill(c, '#ffffff'); circle(c, 36, 52, 5.5); fill(c, '#ffffff')
        return s
    if name == 'bloqueado':
        s, c = surface(160, 160)
        circle(c, 80, 80, 70); fs(c, '#e6e0ee', '#b8b0c8', 5)
        c.arc(80, 70, 24, math.pi, 0); stroke(c, '#8a8098', 12)
        rrect(c, 46, 68, 68, 54, 12); _o(c, '#b8a8d0')
        circle(c, 80, 90, 8); fill(c, INK); rrect(c, 76, 92, 8, 16, 3); fill(c, INK)
        return s
    if name in ('BOTONES_12', 'BOTONES_13'):
        on = name == 'BOTONES_12'
        s, c = surface(ICON, ICON)
        tile(c, '#8fe08a' if on else '#c8c0d0')
        poly(c, [(40, 66), (60, 66), (84, 44), (84, 124), (60, 102), (40, 102)])
        _o(c, '#ffffff')
        if on:
            for r in (18, 32):
                c.arc(88, 84, r, -0.8, 0.8); stroke(c, '#ffffff', 7)
            c.save(); c.translate(118, 46); c.scale(0.7, 0.7)
            ellipse(c, 0, 20, 10, 7, -0.4); fill(c, '#ffffff')
            c.move_to(9, 18); c.line_to(9, -16); stroke(c, '#ffffff', 5)
            c.restore()
        else:
            for a, b in (((96, 66), (128, 102)), ((128, 66), (96, 102))):
                c.move_to(*a); c.line_to(*b); stroke(c, '#ff6b7a', 10)
        return s
    if name == 'caja_misteriosa':
        s, c = surface(200, 200)
        for k in range(8):
            a = k * math.pi / 4
            c.move_to(100, 100); c.line_to(100 + 96 * math.cos(a - 0.12), 100 + 96 * math.sin(a - 0.12))
            c.line_to(100 + 96 * math.cos(a + 0.12), 100 + 96 * math.sin(a + 0.12)); c.close_path()
        c.set_source(rad_grad(100, 100, 10, 96, [(0, (1, 0.95, 0.6, 0.9)), (1, (1, 0.95, 0.6, 0))])); c.fill()
        rrect(c, 42, 84, 116, 86, 10); _o(c, '#b08df2')
        rrect(c, 34, 64, 132, 30, 8); _o(c, '#c8a8ff')
        c.rectangle(90, 64, 20, 106); fill(c, '#ffd45c')
        P.bow(c, 100, 60, '#ffd45c', 22)
        q_mark(c, 100, 132, 26)
        return s
    if name == 'tap':
        s, c = surface(128, 128)
        circle(c, 64, 64, 50); stroke(c, (1, 1, 1, 0.9), 8)
        circle(c, 64, 64, 34); stroke(c, (1, 0.6, 0.75, 0.8), 6)
        paw(c, 64, 66, 22, (1, 1, 1, 0.95))
        return s
    if name == 'ad_casa':
        s, c = surface(240, 240)
        circle(c, 120, 120, 110); c.set_source(rad_grad(120, 120, 20, 110, [(0, '#fff6c8'), (1, (1, 0.96, 0.8, 0))])); c.fill()
        house_glyph(c, 120, 126, 82, '#ff9fbf')
        circle(c, 186, 184, 32); _o(c, '#4fc98a')
        c.move_to(186, 166); c.line_to(186, 202); c.move_to(168, 184); c.line_to(204, 184); stroke(c, '#ffffff', 9)
        return s
    if name == 'ad_monedas':
        s, c = surface(240, 240)
        for x, y, r in ((80, 160, 46), (160, 160, 46), (120, 150, 50), (100, 96, 44), (146, 92, 40)):
            coin(c, x, y, r)
        sparkle(c, 200, 60, 16); sparkle(c, 40, 70, 12)
        return s
    if name == 'ad_diamantes':
        s, c = surface(240, 240)
        for x, y, r in ((76, 160, 48), (164, 160, 48), (120, 110, 62)):
            diamond(c, x, y, r)
        sparkle(c, 204, 56, 16); sparkle(c, 36, 76, 12)
        return s
    if name == 'nuevo_gato':
        s, c = surface(240, 240)
        circle(c, 120, 126, 108); c.set_source_rgba(0.3, 0.2, 0.35, 0.25); c.fill()
        circle(c, 120, 120, 108)
        c.set_source(lin_grad(0, 12, 0, 228, [(0, '#ffd1e8'), (1, '#ff8fb8')])); c.fill_preserve()
        stroke(c, '#c8507a', 7)
        circle(c, 120, 120, 86); stroke(c, (1, 1, 1, 0.7), 6)
        cat_face(c, 120, 128, 52, '#ffffff')
        circle(c, 176, 70, 22); _o(c, '#ffd45c', 4)
        c.move_to(176, 58); c.line_to(176, 82); c.move_to(164, 70); c.line_to(188, 70); stroke(c, '#ffffff', 6)
        gloss(c, 84, 52, 26, 12, 0.4)
        return s
    if name == 'nuevo_gato_relleno':
        # Filled radially by the game as the spawn timer runs; white so it can be tinted.
        s, c = surface(240, 240)
        circle(c, 120, 120, 108); fill(c, (1, 1, 1, 0.85))
        return s
    if name == 'sello':
        s, c = surface(180, 180)
        circle(c, 90, 90, 76); stroke(c, (0.91, 0.27, 0.36, 0.9), 10)
        circle(c, 90, 90, 60); stroke(c, (0.91, 0.27, 0.36, 0.9), 4)
        paw(c, 90, 94, 40, (0.91, 0.27, 0.36, 0.9))
        return s
    if name == 'dia_casilla':
        s, c = surface(220, 260)
        rrect(c, 8, 12, 204, 240, 28); c.set_source_rgba(0.3, 0.2, 0.35, 0.2); c.fill()
        rrect(c, 8, 6, 204, 240, 28); _o(c, '#fff6e8', 6)
        rrect(c, 8, 6, 204, 56, 28); fill(c, '#ffb3cf')
        c.rectangle(8, 40, 204, 22); fill(c, '#ffb3cf')
        rrect(c, 8, 6, 204, 240, 28); stroke(c, '#c98a9a', 6)
        return s
    if name == 'album_marco':
        s, c = surface(240, 280)
        rrect(c, 8, 8, 224, 264, 26); fs(c, '#fff6f0', '#e0a8b8', 7)
        rrect(c, 22, 22, 196, 196, 18); fs(c, '#ffe8f0', '#f2c2d2', 4)
        rrect(c, 22, 228, 196, 34, 14); fill(c, '#ffd1e0')
        for x, y in ((30, 30), (210, 30)):
            heart(c, x, y, 9); fill(c, '#ff9fbf')
        return s
    if name == 'album_mascara':
        # The hidden cat: its silhouette in the family shape, for cats not reached yet.
        s, c = surface(cats.SIZE, cats.SIZE)
        look = dict(fur='#8a7aa0', belly='#8a7aa0', muzzle='#8a7aa0', innerear='#8a7aa0', eyes='none',
                    mouth='none', whiskers=False, blush=0.0, nose='#8a7aa0', paws=True, wear=[])
        cats.draw_cat(c, look)
        q_mark(c, 150, 160, 50, '#ffffff')
        return s
    if name == 'pieza':
        # Shown large as a lucky-machine prize: drawn at twice the size of an icon.
        s, c = surface(320, 320)
        c.scale(2, 2)
        puzzle_piece(c, 74, 86, 46, '#ffab4f')
        sparkle(c, 130, 40, 14, '#ffe066')
        return s
    if name == 'info':
        s, c = surface(120, 120)
        circle(c, 60, 64, 52); c.set_source_rgba(0.3, 0.2, 0.35, 0.25); c.fill()
        circle(c, 60, 60, 52)
        c.set_source(lin_grad(0, 8, 0, 112, [(0, '#d8c8ff'), (1, '#b08df2')])); c.fill_preserve()
        stroke(c, darker('#b08df2', 0.45), 5)
        q_mark(c, 60, 62, 30)
        gloss(c, 38, 32, 16, 7, 0.45)
        return s
    raise KeyError(name)


def q_mark(c, x, y, s, color='#ffffff'):
    c.arc(x, y - s * 0.55, s * 0.45, math.pi * 1.05, math.pi * 2.25)
    c.line_to(x, y + s * 0.15)
    stroke(c, darker('#b08df2', 0.5), s * 0.36)
    circle(c, x, y + s * 0.6, s * 0.18); fill(c, darker('#b08df2', 0.5))
    c.arc(x, y - s * 0.55, s * 0.45, math.pi * 1.05, math.pi * 2.25)
    c.line_to(x, y + s * 0.15)
    stroke(c, color, s * 0.22)
    circle(c, x, y + s * 0.6, s * 0.11); fill(c, color)


def _from_float(img):
    import numpy as np
    h, w, _ = img.shape
    a = np.empty((h, w, 4), dtype=np.uint8)
    q = np.clip(np.rint(img * 255), 0, 255).astype(np.uint8)
    a[:, :, 0] = q[:, :, 2]; a[:, :, 1] = q[:, :, 1]; a[:, :, 2] = q[:, :, 0]; a[:, :, 3] = 255
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    buf = s.get_data()
    rows = np.frombuffer(buf, dtype=np.uint8).reshape(h, stride)
    rows[:, :w * 4] = a.reshape(h, w * 4)
    s.mark_dirty()
    return s


CAPSULE_COLORS = ['#ff9fbf', '#ffc95c', '#8fc0f2', '#b59af2', '#8fe08a', '#ff9f7a']


def capsule_glyph(c, k, top):
    """What a capsule holds, drawn around (100, 100) in the capsule's 200 x 200 frame."""
    if k == 0:
        P.bow(c, 100, 100, '#ff7fb0', 18)
    elif k == 1:
        house_glyph(c, 100, 104, 26, top)
    elif k == 2:
        rrect(c, 76, 80, 48, 40, 6); fs(c, '#bfe6ff', INK, 3)
        poly(c, [(78, 118), (94, 96), (106, 110), (114, 102), (122, 118)]); fill(c, '#8fd68a')
    elif k == 3:
        for x, h in ((86, 30), (100, 40), (114, 30)):
            c.rectangle(x - 6, 118 - h, 12, h); fs(c, '#fff1f6', INK, 3)
            poly(c, [(x - 9, 118 - h), (x, 106 - h), (x + 9, 118 - h)]); fs(c, top, INK, 3)
    elif k == 4:
        puzzle_piece(c, 98, 102, 20, '#ffe066')
    else:
        arrow(c, 100, 100, 26, 'up', '#8fe08a')


def capsule_body(c, x, y, r, top, tilt=0.0):
    """A two-part prize capsule: a clear tinted dome over a coloured cup, with the seam's lip."""
    c.save(); c.translate(x, y); c.rotate(tilt)
    circle(c, 0, r * 0.05, r); c.set_source_rgba(0.3, 0.2, 0.35, 0.2); c.fill()
    c.arc(0, 0, r, 0, math.pi); c.close_path()
    c.set_source(lin_grad(0, 0, 0, r, [(0, top), (1, darker(top, 0.18))])); c.fill()
    c.arc(0, 0, r, math.pi, 0); c.close_path()
    c.set_source(rad_grad(-r * 0.3, -r * 0.45, r * 0.1, r * 1.1,
                          [(0, (1, 1, 1, 0.95)), (1, lighter(top, 0.62))])); c.fill()
    circle(c, 0, 0, r); stroke(c, darker(top, 0.5), r * 0.065)
    rrect(c, -r * 1.02, -r * 0.09, r * 2.04, r * 0.18, r * 0.09)
    fs(c, lighter(top, 0.15), darker(top, 0.5), r * 0.05)
    c.restore()


def capsule_shine(c, x, y, r):
    gloss(c, x - r * 0.42, y - r * 0.52, r * 0.3, r * 0.13, 0.75)
    circle(c, x + r * 0.5, y - r * 0.58, r * 0.06); c.set_source_rgba(1, 1, 1, 0.8); c.fill()


def capsule(k, size=200):
    top = CAPSULE_COLORS[k]
    s, c = surface(size, size)
    c.scale(size / 200, size / 200)
    capsule_body(c, 100, 100, 86, top)
    # The prize shows through the clear dome, a little up from the seam.
    c.save(); c.translate(100, 56); c.scale(0.95, 0.95); c.translate(-100, -100)
    capsule_glyph(c, k, top)
    c.restore()
    capsule_shine(c, 100, 100, 86)
    return s


def lucky_machine(w=620, h=780):
    """The lucky machine: a glass dome full of capsules on a cat-eared stand, a coin slot, a
    turning knob and the chute a capsule rolls out of."""
    s, c = surface(w, h)
    cx = w / 2
    ellipse(c, cx, h - 34, 250, 26); c.set_source_rgba(0.3, 0.2, 0.35, 0.22); c.fill()
    # The stand.
    body, edge = '#ff9fbf', '#c8507a'
    c.move_to(cx - 200, 450); c.line_to(cx + 200, 450); c.line_to(cx + 235, h - 60)
    c.curve_to(cx + 235, h - 40, cx + 225, h - 36, cx + 205, h - 36)
    c.line_to(cx - 205, h - 36); c.curve_to(cx - 225, h - 36, cx - 235, h - 40, cx - 235, h - 60)
    c.close_path()
    c.set_source(lin_grad(0, 450, 0, h - 36, [(0, lighter(body, 0.25)), (1, body)])); c.fill_preserve()
    stroke(c, edge, 8)
    rrect(c, cx - 185, 470, 370, 26, 13); c.set_source_rgba(1, 1, 1, 0.35); c.fill()
    # Coin slot with a diamond over it, the knob and the chute.
    rrect(c, cx - 180, 520, 120, 150, 22); fs(c, '#fff4fa', edge, 6)
    diamond(c, cx - 120, 566, 30)
    rrect(c, cx - 140, 616, 40, 30, 8); fs(c, INK, INK, 2)
    circle(c, cx + 110, 580, 62); c.set_source(lin_grad(0, 518, 0, 642, [(0, '#fff09a'), (1, '#f4b53c')]))
    c.fill_preserve(); stroke(c, '#c98a1e', 7)
    rrect(c, cx + 100, 528, 20, 104, 10); fs(c, '#ffffff', '#c98a1e', 5)
    circle(c, cx + 110, 580, 16); fs(c, '#ff7fb0', edge, 4)
    rrect(c, cx - 30, 632, 100, 70, 26); fs(c, '#5a3f66', INK, 5)
    capsule_body(c, cx + 22, 690, 30, CAPSULE_COLORS[2], 0.4)
    capsule_shine(c, cx + 22, 690, 30)
    # The collar between the dome and the stand.
    rrect(c, cx - 210, 420, 420, 48, 24); fs(c, '#ffd45c', '#c98a1e', 6)
    for k in range(7):
        circle(c, cx - 150 + k * 50, 444, 7); fill(c, '#fff6c8')
    # The dome: ears first, then the glass with the capsules heaped inside.
    dome_y, dome_r = 250, 210
    for sx in (-1, 1):
        poly(c, [(cx + sx * 92, 86), (cx + sx * 172, 42), (cx + sx * 180, 150)])
        fs(c, body, edge, 7)
        poly(c, [(cx + sx * 116, 92), (cx + sx * 162, 66), (cx + sx * 166, 130)]); fill(c, '#ffd1e8')
    circle(c, cx, dome_y, dome_r)
    c.set_source(rad_grad(cx - 70, dome_y - 90, 20, dome_r * 1.2,
                          [(0, (1, 1, 1, 0.96)), (1, (0.82, 0.9, 1.0, 0.92))])); c.fill()
    c.save(); circle(c, cx, dome_y, dome_r - 6); c.clip()
    heap = [(-150, 360, 44, 0), (-70, 372, 46, 1), (20, 376, 46, 2), (110, 368, 46, 3),
            (185, 340, 40, 4), (-185, 320, 38, 5), (-120, 296, 44, 2), (-30, 306, 46, 4),
            (60, 300, 46, 0), (140, 286, 42, 1), (-80, 226, 42, 3), (10, 236, 44, 5),
            (100, 220, 42, 2), (-160, 248, 36, 0), (170, 230, 36, 4), (-30, 160, 40, 1),
            (70, 150, 38, 3)]
    for k, (dx, y, r, ci) in enumerate(heap):
        capsule_body(c, cx + dx, y + 12, r, CAPSULE_COLORS[ci], (k % 5 - 2) * 0.35)
        capsule_shine(c, cx + dx, y + 12, r)
    c.restore()
    circle(c, cx, dome_y, dome_r); stroke(c, '#8fa8d8', 8)
    gloss(c, cx - 110, dome_y - 110, 60, 26, 0.8)
    gloss(c, cx + 140, dome_y - 30, 14, 40, 0.45)
    sparkle(c, cx + 90, dome_y - 150, 18)
    # A little crown knob on top.
    circle(c, cx, dome_y - dome_r - 4, 26); fs(c, '#ffd45c', '#c98a1e', 6)
    star(c, cx, dome_y - dome_r - 4, 14); fill(c, '#ffffff')
    return s


def upgrade_icon(k, size=ICON):
    s, c = surface(size, size)
    c.scale(size / ICON, size / ICON)
    if k == 0:
        tile(c, '#ffd1e8')
        cat_face(c, 70, 92, 38)
        arrow(c, 124, 60, 22, 'up', '#8fe08a')
    elif k == 1:
        tile(c, '#fff1a8')
        c.save(); c.translate(76, 84); c.rotate(-0.6)
        poly(c, [(-40, -22), (22, -22), (44, 0), (22, 22), (-40, 22)]); _o(c, '#ff9fbf')
        circle(c, 22, 0, 7); fill(c, '#ffffff')
        c.restore()
        arrow(c, 122, 112, 22, 'down', '#ff7f8f')
    else:
        tile(c, '#bfe6ff')
        circle(c, 76, 88, 44); _o(c, '#ffffff')
        c.move_to(76, 88); c.line_to(76, 58); c.move_to(76, 88); c.line_to(98, 96); stroke(c, INK, 6)
        for k2 in range(3):
            c.move_to(122, 58 + k2 * 22); c.line_to(146, 58 + k2 * 22)
        stroke(c, '#4f9cf0', 7)
    return s


# ---------------------------------------------------------------- frames for 9-slice drawing

FRAMES = {
    # name: (w, h, border, fill, edge)
    'panel': (256, 256, 64, '#fff8f2', '#e0a8c0'),
    'popup': (256, 256, 72, '#fff4fa', '#c8a0e0'),
    'boton': (192, 96, 40, '#ff9fbf', '#c8507a'),
    'boton_verde': (192, 96, 40, '#8fe08a', '#4f9a4a'),
    'boton_azul': (192, 96, 40, '#8fd6ff', '#3f88c0'),
    'boton_gris': (192, 96, 40, '#d8d0e0', '#9a90a8'),
    'linea': (192, 96, 36, '#ffffff', '#e0c8d8'),
}


def frame(name):
    w, h, b, fillc, edge = FRAMES[name]
    s, c = surface(w, h)
    r = b * 0.7
    rrect(c, 4, 8, w - 8, h - 10, r); c.set_source_rgba(0.3, 0.2, 0.35, 0.22); c.fill()
    rrect(c, 4, 4, w - 8, h - 10, r)
    if name.startswith('boton'):
        c.set_source(lin_grad(0, 4, 0, h - 6, [(0, lighter(fillc, 0.35)), (1, fillc)])); c.fill_preserve()
    else:
        fill(c, fillc, True)
    stroke(c, edge, 6)
    if name.startswith('boton'):
        rrect(c, 16, 10, w - 32, (h - 20) * 0.35, (h - 20) * 0.17); c.set_source_rgba(1, 1, 1, 0.35); c.fill()
    elif name in ('panel', 'popup'):
        rrect(c, 16, 16, w - 32, h - 38, r * 0.7)
        c.set_dash([10, 8]); stroke(c, lighter(edge, 0.4), 3); c.set_dash([])
    return s


def bar(name):
    s, c = surface(400, 48)
    if name == 'barra_fondo':
        rrect(c, 2, 2, 396, 44, 22); fs(c, '#eadff0', '#b8a0c8', 4)
    else:
        colors = {'barra_relleno': '#ff8fb8', 'barra_relleno_verde': '#8fe08a',
                  'barra_relleno_azul': '#8fd6ff', 'barra_relleno_oro': '#ffd45c'}
        cc = colors[name]
        rrect(c, 6, 6, 388, 36, 18)
        c.set_source(lin_grad(0, 6, 0, 42, [(0, lighter(cc, 0.4)), (1, cc)])); c.fill()
        rrect(c, 16, 10, 368, 10, 5); c.set_source_rgba(1, 1, 1, 0.45); c.fill()
    return s
