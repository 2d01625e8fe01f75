"""Costume pieces for the cats, drawn on the 300 x 300 cat canvas.

The cat's head is centred at (150, 135) with radii 98 x 82 (top of the head at y 53, ear tips
near y 30); the body is centred at (150, 225); the paws rest at y 276."""
import math

from draw import (circle, darker, ellipse, fill, fs, gloss, heart, lighter, poly, rrect, star,
                  rounded_star, stroke, sparkle, drop, rgb, col, mix)

OUT = '#4a3450'
GOLD = '#ffd45c'
GOLD_D = '#c98a1e'


def _o(c, fillc, w=4.0):
    fs(c, fillc, darker(fillc, 0.5), w)


# ---------------------------------------------------------------- hats and head pieces

def toque(c):
    for x, y, r in ((112, 40, 26), (150, 24, 30), (188, 40, 26), (131, 30, 24), (169, 30, 24)):
        circle(c, x, y, r)
    _o(c, '#ffffff')
    rrect(c, 108, 42, 84, 30, 8)
    _o(c, '#f7f4fa')
    c.move_to(130, 48); c.line_to(130, 68); c.move_to(150, 48); c.line_to(150, 68)
    c.move_to(170, 48); c.line_to(170, 68)
    stroke(c, '#d9d0e2', 3)


def wizard_hat(c, color='#8d6bd6', starc=GOLD):
    ellipse(c, 150, 68, 82, 15)
    _o(c, color)
    c.move_to(98, 66)
    c.curve_to(120, 40, 140, 20, 178, 2)
    c.curve_to(176, 30, 192, 50, 202, 66)
    c.close_path()
    _o(c, color)
    c.move_to(102, 58); c.curve_to(140, 66, 170, 66, 200, 58)
    stroke(c, GOLD, 7)
    for x, y, r in ((140, 40, 9), (170, 26, 6), (176, 50, 7), (124, 56, 5)):
        star(c, x, y, r, 0.45)
        fill(c, starc)
    circle(c, 178, 4, 7)
    _o(c, GOLD, 3)


def top_hat(c, color='#3b3148', band='#e0546e', tilt=-0.08):
    c.save()
    c.translate(150, 60); c.rotate(tilt); c.translate(-150, -60)
    ellipse(c, 150, 62, 62, 11)
    _o(c, color)
    rrect(c, 114, 4, 72, 60, 6)
    _o(c, color)
    c.rectangle(116, 44, 68, 12)
    fill(c, band)
    gloss(c, 128, 24, 5, 14, 0.25)
    c.restore()


def crown(c):
    pts = [(100, 72), (96, 22), (123, 46), (150, 8), (177, 46), (204, 22), (200, 72)]
    poly(c, pts)
    c.set_source(_gold_grad(20, 72))
    c.fill_preserve()
    stroke(c, GOLD_D, 4)
    rrect(c, 98, 60, 104, 16, 6)
    _o(c, GOLD, 3)
    for x, cc in ((124, '#e8456b'), (150, '#4d9cf0'), (176, '#4fd18b')):
        circle(c, x, 68, 6)
        _o(c, cc, 2)
    for x, y in ((96, 22), (150, 8), (204, 22)):
        circle(c, x, y, 6)
        _o(c, '#fff2a8', 2)


def _gold_grad(y0, y1):
    import cairo
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *rgb('#fff0a0'))
    g.add_color_stop_rgba(1, *rgb('#f4b53c'))
    return g


def cap(c, color='#e8453c', visor='#ffd23f', emblem=None):
    c.move_to(82, 72)
    c.curve_to(84, 20, 216, 20, 218, 72)
    c.close_path()
    _o(c, color)
    ellipse(c, 150, 72, 84, 12)
    _o(c, visor)
    circle(c, 150, 26, 6)
    _o(c, color, 3)
    if emblem == 'burger':
        ellipse(c, 150, 50, 18, 8); _o(c, '#f2a541', 2)
        c.rectangle(133, 50, 34, 5); fill(c, '#8a4b2a')
        c.rectangle(133, 55, 34, 3); fill(c, '#7cc242')
    elif emblem == 'star':
        star(c, 150, 48, 12); _o(c, '#ffffff', 2)


def cowboy_hat(c, color='#b07a4a'):
    c.move_to(40, 64)
    c.curve_to(80, 88, 220, 88, 260, 64)
    c.curve_to(240, 60, 220, 66, 200, 62)
    c.line_to(100, 62)
    c.curve_to(80, 66, 60, 60, 40, 64)
    c.close_path()
    _o(c, color)
    c.move_to(104, 64)
    c.curve_to(100, 10, 130, 14, 150, 24)
    c.curve_to(170, 14, 200, 10, 196, 64)
    c.close_path()
    _o(c, color)
    c.move_to(104, 56); c.curve_to(130, 62, 170, 62, 196, 56)
    stroke(c, '#6e4326', 7)


def tricorn(c):
    c.move_to(62, 72)
    c.curve_to(70, 20, 230, 20, 238, 72)
    c.curve_to(200, 52, 100, 52, 62, 72)
    c.close_path()
    _o(c, '#2f2838')
    c.move_to(70, 66); c.curve_to(110, 50, 190, 50, 230, 66)
    stroke(c, GOLD, 4)
    circle(c, 150, 40, 11); fill(c, '#ffffff')
    c.rectangle(144, 47, 12, 6); fill(c, '#ffffff')
    circle(c, 146, 40, 3); fill(c, '#2f2838')
    circle(c, 154, 40, 3); fill(c, '#2f2838')


def sailor_hat(c):
    c.move_to(98, 66); c.curve_to(100, 26, 200, 26, 202, 66); c.close_path()
    _o(c, '#ffffff')
    rrect(c, 96, 56, 108, 16, 7)
    _o(c, '#3f6fd1')
    ellipse(c, 150, 40, 44, 8)
    stroke(c, '#e3e8f5', 3)


def nurse_cap(c):
    c.move_to(104, 70); c.line_to(112, 30); c.line_to(188, 30); c.line_to(196, 70)
    c.curve_to(170, 62, 130, 62, 104, 70); c.close_path()
    _o(c, '#ffffff')
    c.rectangle(145, 36, 10, 24); fill(c, '#f2607a')
    c.rectangle(138, 43, 24, 10); fill(c, '#f2607a')


def party_hat(c, a='#5ec8f2', b='#ff8fb8'):
    c.save()
    c.translate(150, 60); c.rotate(0.18); c.translate(-150, -60)
    poly(c, [(114, 70), (150, 2), (186, 70)])
    _o(c, a)
    c.save()
    poly(c, [(114, 70), (150, 2), (186, 70)])
    c.clip()
    for i in range(5):
        c.move_to(100, 74 - i * 16); c.line_to(200, 50 - i * 16)
        stroke(c, b, 7)
    c.restore()
    for x, y in ((135, 55), (160, 40), (150, 22)):
        circle(c, x, y, 3.5); fill(c, '#ffffff')
    circle(c, 150, 2, 9); _o(c, GOLD, 3)
    c.restore()


def santa_hat(c):
    c.move_to(92, 66)
    c.curve_to(100, 10, 190, -6, 236, 56)
    c.curve_to(220, 40, 200, 40, 204, 66)
    c.close_path()
    _o(c, '#e8454f')
    rrect(c, 86, 54, 128, 24, 12)
    _o(c, '#ffffff')
    circle(c, 238, 62, 14)
    _o(c, '#ffffff')


def fire_helmet(c):
    ellipse(c, 150, 70, 96, 14)
    _o(c, '#d8343c')
    c.move_to(92, 70); c.curve_to(94, 10, 206, 10, 208, 70); c.close_path()
    _o(c, '#e8454f')
    c.move_to(150, 18); c.line_to(150, 66)
    stroke(c, '#b8242c', 6)
    rounded_star(c, 150, 48, 16, 0.6)
    _o(c, GOLD, 3)


def kabuto(c):
    c.move_to(84, 78); c.curve_to(84, 14, 216, 14, 216, 78)
    c.line_to(232, 92); c.line_to(200, 84); c.line_to(100, 84); c.line_to(68, 92)
    c.close_path()
    _o(c, '#3d4f8f')
    for y in (62, 74):
        c.move_to(86, y); c.curve_to(120, y + 6, 180, y + 6, 214, y)
        stroke(c, '#5a6fb8', 4)
    c.move_to(150, 40)
    c.curve_to(110, 30, 96, 6, 92, -2)
    c.curve_to(112, 14, 130, 22, 150, 26)
    c.curve_to(170, 22, 188, 14, 208, -2)
    c.curve_to(204, 6, 190, 30, 150, 40)
    c.close_path()
    _o(c, GOLD, 3)
    circle(c, 150, 38, 7); _o(c, '#e8454f', 2)


def beanie(c, color='#e97b5b', pom=True):
    c.move_to(84, 76); c.curve_to(86, 8, 214, 8, 216, 76); c.close_path()
    _o(c, color)
    rrect(c, 82, 62, 136, 20, 9)
    _o(c, darker(color, 0.15))
    for x in range(92, 212, 12):
        c.move_to(x, 65); c.line_to(x, 79)
    stroke(c, darker(color, 0.35), 2)
    if pom:
        circle(c, 150, 14, 13); _o(c, lighter(color, 0.5))


def straw_hat(c):
    ellipse(c, 150, 66, 104, 20)
    _o(c, '#f2d27a')
    c.move_to(108, 66); c.curve_to(108, 18, 192, 18, 192, 66); c.close_path()
    _o(c, '#f6dc8c')
    c.move_to(108, 56); c.curve_to(130, 62, 170, 62, 192, 56)
    stroke(c, '#e8554f', 8)
    for i in range(7):
        c.move_to(60 + i * 30, 60 + (i % 2) * 4); c.line_to(70 + i * 30, 74)
    stroke(c, '#d9b256', 2)


def sun_hat(c):
    ellipse(c, 150, 64, 108, 22)
    _o(c, '#ff9fc0')
    c.move_to(110, 64); c.curve_to(110, 20, 190, 20, 190, 64); c.close_path()
    _o(c, '#ffb3cf')
    c.move_to(110, 56); c.curve_to(130, 62, 170, 62, 190, 56)
    stroke(c, '#ffffff', 7)
    flower(c, 190, 48, 14, '#ffe066', '#ff7a59')


def nightcap(c):
    c.move_to(90, 70)
    c.curve_to(96, 10, 180, 0, 240, 80)
    c.curve_to(214, 56, 200, 60, 210, 70)
    c.close_path()
    _o(c, '#8fb4f2')
    for x, y in ((130, 40), (165, 30), (195, 50)):
        star(c, x, y, 7, 0.45); fill(c, '#fff4b0')
    rrect(c, 86, 58, 128, 20, 10)
    _o(c, '#ffffff')
    circle(c, 242, 86, 13)
    _o(c, '#ffffff')


def bonnet(c):
    # Frilled baby bonnet framing the face: drawn over the head as a ring.
    c.save()
    ellipse(c, 150, 128, 112, 98)
    ellipse(c, 150, 148, 78, 66)
    c.set_fill_rule(1)
    fill(c, '#bfe3ff', True)
    stroke(c, '#7fa9d6', 4)
    c.restore()
    for i in range(16):
        a = math.pi + i * math.pi / 15
        circle(c, 150 + 110 * math.cos(a), 128 + 96 * math.sin(a), 10)
    fs(c, '#ffffff', '#a9c6e6', 3)
    bow(c, 150, 222, '#8fc5ff', 18)


def engineer_cap(c):
    c.move_to(86, 72); c.curve_to(88, 16, 212, 16, 214, 72); c.close_path()
    _o(c, '#5b7fc8')
    c.save()
    c.move_to(86, 72); c.curve_to(88, 16, 212, 16, 214, 72); c.close_path()
    c.clip()
    for x in range(70, 230, 16):
        c.move_to(x, 10); c.line_to(x, 80)
    stroke(c, '#dfe8fb', 4)
    c.restore()
    c.move_to(90, 70); c.curve_to(120, 92, 180, 92, 210, 70)
    c.curve_to(180, 80, 120, 80, 90, 70)
    _o(c, '#3d5aa0')


def mortarboard(c):
    c.move_to(108, 66); c.curve_to(108, 40, 192, 40, 192, 66); c.close_path()
    _o(c, '#3b3148')
    poly(c, [(150, 14), (232, 38), (150, 58), (68, 38)])
    _o(c, '#3b3148')
    circle(c, 150, 36, 5); fill(c, GOLD)
    c.move_to(150, 36); c.line_to(212, 48); c.line_to(214, 84)
    stroke(c, GOLD, 4)
    rrect(c, 208, 82, 12, 18, 4); fill(c, GOLD)


def flower(c, x, y, r, petal='#ffb6d9', centre='#ffe066'):
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        circle(c, x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.5)
    fs(c, petal, darker(petal, 0.35), 2)
    circle(c, x, y, r * 0.38)
    fs(c, centre, darker(centre, 0.35), 2)


def flower_crown(c, colors=('#ffb6d9', '#ffffff', '#ffd1e8')):
    c.move_to(70, 84); c.curve_to(100, 50, 200, 50, 230, 84)
    stroke(c, '#7cc46a', 6)
    pts = [(74, 80), (100, 64), (126, 56), (150, 53), (174, 56), (200, 64), (226, 80)]
    for i, (x, y) in enumerate(pts):
        if i % 2 == 1:
            ellipse(c, x + 8, y + 6, 9, 5, 0.5); fs(c, '#8fd67a', '#5c9c4c', 2)
    for i, (x, y) in enumerate(pts):
        flower(c, x, y, 15 if i % 2 == 0 else 12, colors[i % len(colors)])


def leaf(c, x, y, length, angle, color='#7cc46a'):
    c.save()
    c.translate(x, y); c.rotate(angle)
    c.move_to(0, 0)
    c.curve_to(length * 0.3, -length * 0.35, length * 0.8, -length * 0.3, length, 0)
    c.curve_to(length * 0.8, length * 0.3, length * 0.3, length * 0.35, 0, 0)
    c.close_path()
    _o(c, color, 3)
    c.move_to(2, 0); c.line_to(length * 0.85, 0)
    stroke(c, darker(color, 0.3), 2.5)
    c.restore()


def leaf_hat(c):
    leaf(c, 150, 64, 96, -2.5, '#6cc46a')
    leaf(c, 150, 64, 86, -0.7, '#8fd67a')
    c.move_to(150, 64); c.curve_to(150, 40, 160, 30, 172, 26)
    stroke(c, '#5c9c4c', 5)


def hood(c, color, face_rx=78, face_ry=66, ears=None):
    """A hood over the head, with an opening for the face."""
    c.save()
    ellipse(c, 150, 126, 110, 96)
    ellipse(c, 150, 148, face_rx, face_ry)
    c.set_fill_rule(1)
    fill(c, color, True)
    stroke(c, darker(color, 0.5), 4)
    c.restore()


def strawberry_hood(c):
    hood(c, '#f25c6e')
    for x, y in ((90, 70), (130, 50), (170, 50), (210, 70), (62, 120), (238, 120), (70, 170),
                 (230, 170), (150, 40), (110, 60), (190, 60)):
        drop(c, x, y, 5); fill(c, '#ffe9a8')
    for a in (-1.2, -0.5, 0.2, 0.9, 1.6):
        leaf(c, 150, 34, 38, a - 1.57 - 0.2, '#6cc46a')
    c.move_to(150, 34); c.line_to(150, 12); stroke(c, '#5c9c4c', 5)


def dino_hood(c):
    for i, (x, y) in enumerate(((150, 22), (110, 34), (190, 34), (78, 60), (222, 60))):
        poly(c, [(x - 16, y + 18), (x, y - 14), (x + 16, y + 18)])
        _o(c, '#ffd05c', 3)
    hood(c, '#7fd08a')
    circle(c, 92, 84, 6); fill(c, '#5aa868')
    circle(c, 208, 84, 6); fill(c, '#5aa868')


def pumpkin_hat(c):
    for dx, w in ((-44, 34), (44, 34), (-20, 36), (20, 36), (0, 38)):
        ellipse(c, 150 + dx, 46, w, 32)
        _o(c, '#ff9a3c' if dx else '#ffab4f', 3)
    c.move_to(150, 16); c.curve_to(150, 4, 156, -2, 166, 0)
    stroke(c, '#6b8e3a', 8)
    leaf(c, 156, 14, 34, -0.4, '#7cc46a')


def antennae(c):
    for sx in (-1, 1):
        c.move_to(150 + sx * 30, 60); c.curve_to(150 + sx * 36, 30, 150 + sx * 56, 20, 150 + sx * 60, 8)
        stroke(c, '#5bbf6a', 5)
        circle(c, 150 + sx * 60, 10, 11)
        _o(c, '#ff8fd1', 3)
        gloss(c, 150 + sx * 60 - 3, 6, 3, 4, 0.8)


def headset(c):
    c.move_to(58, 130); c.curve_to(56, 30, 244, 30, 242, 130)
    stroke(c, '#3b3148', 14)
    c.move_to(58, 130); c.curve_to(56, 30, 244, 30, 242, 130)
    stroke(c, '#6d5cd6', 8)
    for x in (52, 248):
        rrect(c, x - 16, 112, 32, 48, 12); _o(c, '#6d5cd6')
        circle(c, x, 136, 8); fill(c, '#7af0c8')
    c.move_to(44, 150); c.curve_to(50, 190, 80, 196, 104, 186)
    stroke(c, '#3b3148', 5)
    circle(c, 106, 186, 6); fill(c, '#3b3148')


def bandana_head(c, color='#e8454f'):
    c.move_to(64, 96); c.curve_to(80, 46, 220, 46, 236, 96)
    c.curve_to(200, 78, 100, 78, 64, 96); c.close_path()
    _o(c, color)
    for x, y in ((110, 70), (150, 62), (190, 70)):
        circle(c, x, y, 4); fill(c, '#ffffff')
    poly(c, [(234, 92), (262, 78), (256, 104)])
    _o(c, color, 3)


def nemes(c):
    # Striped royal headdress with side lappets.
    c.save()
    c.move_to(150, 40)
    c.curve_to(70, 40, 52, 100, 50, 230)
    c.line_to(90, 230)
    c.line_to(92, 150)
    c.curve_to(100, 90, 200, 90, 208, 150)
    c.line_to(210, 230)
    c.line_to(250, 230)
    c.curve_to(248, 100, 230, 40, 150, 40)
    c.close_path()
    fill(c, '#4a78d8', True)
    c.clip_preserve()
    c.new_path()
    for i in range(14):
        c.move_to(40, 60 + i * 14); c.line_to(260, 60 + i * 14)
    stroke(c, GOLD, 6)
    c.restore()
    c.move_to(150, 40)
    c.curve_to(70, 40, 52, 100, 50, 230); c.line_to(90, 230); c.line_to(92, 150)
    c.curve_to(100, 90, 200, 90, 208, 150); c.line_to(210, 230); c.line_to(250, 230)
    c.curve_to(248, 100, 230, 40, 150, 40); c.close_path()
    stroke(c, '#2d4a94', 4)
    rrect(c, 96, 86, 108, 10, 5); fill(c, GOLD)
    circle(c, 150, 80, 9); _o(c, '#4fd1c5', 3)


def afro_wig(c):
    cols = ['#ff6b6b', '#ffb35c', '#ffe066', '#7cd67a', '#5ec8f2', '#b08df2']
    k = 0
    for ring in range(2):
        for i in range(9):
            a = math.pi + (i + 0.5 * ring) * math.pi / 8
            rr = 100 + ring * 14
            circle(c, 150 + rr * math.cos(a) * 1.05, 120 + rr * 0.8 * math.sin(a), 24 - ring * 4)
            fs(c, cols[k % 6], darker(cols[k % 6], 0.35), 3)
            k += 1


def clown_nose(c):
    circle(c, 150, 158, 12)
    _o(c, '#ff4d5e', 3)
    gloss(c, 146, 153, 3, 4, 0.8)


def halo(c):
    ellipse(c, 150, 22, 52, 12)
    stroke(c, GOLD_D, 12)
    ellipse(c, 150, 22, 52, 12)
    stroke(c, '#fff09a', 7)


def kanzashi(c):
    c.move_to(200, 80); c.line_to(240, 40)
    stroke(c, '#c98a1e', 4)
    flower(c, 200, 78, 24, '#ff9fc0', '#fff2a8')
    flower(c, 222, 96, 14, '#ffffff', '#ff9fc0')
    c.move_to(188, 96); c.line_to(184, 130); stroke(c, '#ff9fc0', 3)
    circle(c, 184, 132, 4); fill(c, '#ff9fc0')


def bow(c, x, y, color, s=20):
    c.move_to(x, y)
    c.curve_to(x - s * 0.6, y - s * 1.1, x - s * 1.5, y - s * 0.6, x - s * 1.3, y + s * 0.1)
    c.curve_to(x - s * 1.2, y + s * 0.8, x - s * 0.5, y + s * 0.6, x, y)
    c.close_path()
    c.move_to(x, y)
    c.curve_to(x + s * 0.6, y - s * 1.1, x + s * 1.5, y - s * 0.6, x + s * 1.3, y + s * 0.1)
    c.curve_to(x + s * 1.2, y + s * 0.8, x + s * 0.5, y + s * 0.6, x, y)
    c.close_path()
    _o(c, color, 3)
    circle(c, x, y, s * 0.32)
    _o(c, lighter(color, 0.2), 3)


def ear_bow(c, color='#ff8fb8'):
    bow(c, 84, 58, color, 22)


def sunglasses(c, color='#3b3148', frame='#ff5e9a'):
    for x in (115, 185):
        rrect(c, x - 28, 124, 56, 34, 12)
        fs(c, color, frame, 5)
        gloss(c, x - 10, 134, 8, 4, 0.45)
    c.move_to(143, 136); c.line_to(157, 136)
    stroke(c, frame, 5)


def round_glasses(c, frame='#6b4b2e', thick=4):
    for x in (115, 185):
        circle(c, x, 140, 24)
        c.set_source_rgba(1, 1, 1, 0.25); c.fill_preserve()
        stroke(c, frame, thick)
    c.move_to(139, 138); c.curve_to(145, 132, 155, 132, 161, 138)
    stroke(c, frame, thick)


def nerd_glasses(c):
    for x in (115, 185):
        rrect(c, x - 27, 122, 54, 38, 10)
        c.set_source_rgba(1, 1, 1, 0.25); c.fill_preserve()
        stroke(c, '#2f2838', 8)
    c.move_to(142, 136); c.line_to(158, 136)
    stroke(c, '#2f2838', 7)


def monocle(c):
    circle(c, 185, 140, 24)
    c.set_source_rgba(1, 1, 1, 0.3); c.fill_preserve()
    stroke(c, GOLD_D, 5)
    c.move_to(205, 154); c.curve_to(214, 190, 200, 210, 190, 230)
    stroke(c, GOLD_D, 2.5)


def eye_patch(c):
    c.move_to(70, 96); c.line_to(230, 170)
    stroke(c, '#2f2838', 5)
    ellipse(c, 185, 140, 22, 20)
    fill(c, '#2f2838')


def mustache(c):
    c.move_to(150, 168)
    c.curve_to(130, 158, 110, 170, 104, 160)
    c.curve_to(104, 180, 132, 184, 150, 172)
    c.curve_to(168, 184, 196, 180, 196, 160)
    c.curve_to(190, 170, 170, 158, 150, 168)
    c.close_path()
    _o(c, '#6b4b2e', 3)


def beard(c):
    c.move_to(104, 172)
    c.curve_to(110, 250, 190, 250, 196, 172)
    c.curve_to(180, 186, 120, 186, 104, 172)
    c.close_path()
    fs(c, '#ffffff', '#c9c2d4', 3)
    c.move_to(118, 176); c.curve_to(130, 168, 170, 168, 182, 176)
    stroke(c, '#ffffff', 12)


def pacifier(c):
    ellipse(c, 150, 180, 26, 13)
    _o(c, '#8fc5ff', 3)
    circle(c, 150, 180, 9)
    _o(c, '#ffd1e8', 3)
    c.arc(150, 190, 11, 0.2, math.pi - 0.2)
    stroke(c, '#8fc5ff', 4)


def stitches(c):
    c.move_to(96, 80); c.curve_to(110, 96, 120, 100, 136, 98)
    stroke(c, '#5b4863', 3)
    for i in range(4):
        x = 102 + i * 10
        c.move_to(x, 84 + i * 3); c.line_to(x + 6, 96 + i * 2)
    stroke(c, '#5b4863', 2.5)
    rrect(c, 176, 176, 34, 14, 4)
    fs(c, '#ffe2c2', '#c9a27e', 2)
    c.move_to(188, 176); c.line_to(188, 190); c.move_to(198, 176); c.line_to(198, 190)
    stroke(c, '#c9a27e', 1.5)


def bolt_head(c):
    for sx in (-1, 1):
        rrect(c, 150 + sx * 96 - 8, 150, 16, 26, 4)
        _o(c, '#b8b0c8', 3)


def lashes(c):
    for x, s in ((115, -1), (185, 1)):
        for k in range(3):
            c.move_to(x + s * 10, 128 + k * 5); c.line_to(x + s * 20, 124 + k * 6)
    stroke(c, '#2f2838', 3)


def eyeliner(c):
    for x, s in ((115, -1), (185, 1)):
        c.move_to(x + s * 11, 144); c.curve_to(x + s * 18, 142, x + s * 24, 138, x + s * 28, 130)
    stroke(c, '#1f1a2a', 4)


def zzz(c):
    for x, y, s in ((214, 34, 16), (244, 12, 12), (190, 14, 10)):
        poly(c, [(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s)], close=False)
        stroke(c, '#ffffff', s * 0.55 + 3)
        poly(c, [(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s)], close=False)
        stroke(c, '#7f8fd6', s * 0.35)


def blush_swirl(c):
    for x in (93, 207):
        c.arc(x, 166, 9, 0, 5.5)
        stroke(c, '#ff7fb0', 3)


# ---------------------------------------------------------------- outfits over the body

def neckerchief(c, color='#e8454f'):
    poly(c, [(108, 198), (192, 198), (150, 246)])
    _o(c, color)
    circle(c, 150, 204, 9); _o(c, darker(color, 0.1), 3)


def scarf(c, color='#e8454f', stripe='#ffffff'):
    c.move_to(86, 196); c.curve_to(120, 218, 180, 218, 214, 196)
    stroke(c, darker(color, 0.5), 26)
    c.move_to(86, 196); c.curve_to(120, 218, 180, 218, 214, 196)
    stroke(c, color, 20)
    rrect(c, 172, 204, 24, 56, 8)
    _o(c, color, 3)
    c.move_to(176, 240); c.line_to(192, 240); c.move_to(176, 226); c.line_to(192, 226)
    stroke(c, stripe, 4)


def bow_tie(c, color='#e8454f', y=206):
    bow(c, 150, y, color, 18)


def apron(c, color='#ffffff'):
    c.move_to(112, 200); c.line_to(188, 200); c.line_to(206, 270); c.curve_to(170, 286, 130, 286, 94, 270)
    c.close_path()
    _o(c, color)
    rrect(c, 132, 232, 36, 22, 6)
    stroke(c, '#d9d0e2', 3)


def cape_back(c, color='#e8454f', inner='#ffd45c'):
    c.move_to(100, 190)
    c.curve_to(40, 220, 20, 270, 24, 294)
    c.curve_to(60, 284, 80, 298, 110, 290)
    c.line_to(190, 290)
    c.curve_to(220, 298, 240, 284, 276, 294)
    c.curve_to(280, 270, 260, 220, 200, 190)
    c.close_path()
    _o(c, color)
    c.move_to(60, 250); c.curve_to(50, 266, 46, 280, 44, 288)
    c.move_to(240, 250); c.curve_to(250, 266, 254, 280, 256, 288)
    stroke(c, darker(color, 0.25), 3)


def cape_clasp(c, color=GOLD):
    circle(c, 110, 204, 9); _o(c, color, 3)
    circle(c, 190, 204, 9); _o(c, color, 3)
    c.move_to(118, 204); c.curve_to(140, 212, 160, 212, 182, 204)
    stroke(c, color, 4)


def ermine_cape(c):
    cape_back(c, '#c8344a')
    for x in range(52, 250, 26):
        ellipse(c, x, 286, 12, 8); fs(c, '#ffffff', '#d0c8da', 2)
        c.move_to(x, 284); c.line_to(x, 290); stroke(c, '#2f2838', 3)


def ermine_collar(c):
    c.move_to(90, 196); c.curve_to(120, 228, 180, 228, 210, 196)
    stroke(c, '#d0c8da', 28)
    c.move_to(90, 196); c.curve_to(120, 228, 180, 228, 210, 196)
    stroke(c, '#ffffff', 22)
    for x in (110, 132, 150, 168, 190):
        c.move_to(x, 212); c.line_to(x, 218)
    stroke(c, '#2f2838', 3)


def overalls(c, color='#5b8fd6'):
    c.move_to(96, 236); c.line_to(204, 236); c.line_to(214, 282); c.line_to(86, 282); c.close_path()
    _o(c, color)
    c.move_to(112, 236); c.line_to(104, 198); c.move_to(188, 236); c.line_to(196, 198)
    stroke(c, darker(color, 0.3), 14)
    c.move_to(112, 236); c.line_to(104, 198); c.move_to(188, 236); c.line_to(196, 198)
    stroke(c, color, 9)
    for x in (112, 188):
        circle(c, x, 234, 6); fill(c, GOLD)
    rrect(c, 132, 248, 36, 22, 5); stroke(c, darker(color, 0.3), 3)


def kimono(c, color='#ff9fc0', obi='#7f6fd6'):
    c.move_to(80, 210); c.curve_to(70, 250, 70, 282, 80, 288); c.line_to(220, 288)
    c.curve_to(230, 282, 230, 250, 220, 210); c.curve_to(190, 190, 110, 190, 80, 210)
    c.close_path()
    _o(c, color)
    c.move_to(118, 196); c.line_to(160, 250); c.move_to(182, 196); c.line_to(140, 250)
    stroke(c, '#ffffff', 8)
    for x, y in ((100, 270), (200, 262), (190, 228)):
        flower(c, x, y, 12, '#ffffff', '#ffd45c')
    rrect(c, 86, 238, 128, 24, 4)
    _o(c, obi, 3)
    bow(c, 150, 250, lighter(obi, 0.3), 12)


def bandages_body(c):
    c.save()
    ellipse(c, 150, 225, 84, 60)
    c.clip()
    for i, y in enumerate(range(180, 300, 18)):
        c.move_to(50, y + (i % 2) * 8); c.line_to(250, y - 10 + (i % 2) * 8)
        stroke(c, '#d8d0c2', 15)
        c.move_to(50, y + (i % 2) * 8); c.line_to(250, y - 10 + (i % 2) * 8)
        stroke(c, '#f6f1e6', 11)
    c.restore()


def bandages_head(c):
    c.save()
    ellipse(c, 150, 135, 98, 82)
    c.clip()
    bands = [(40, 70, 260, 96), (40, 104, 260, 86), (40, 176, 260, 196), (40, 204, 260, 188)]
    for x0, y0, x1, y1 in bands:
        c.move_to(x0, y0); c.line_to(x1, y1)
        stroke(c, '#d8d0c2', 17)
        c.move_to(x0, y0); c.line_to(x1, y1)
        stroke(c, '#f6f1e6', 13)
    c.move_to(160, 136); c.line_to(260, 150)
    stroke(c, '#d8d0c2', 26)
    c.move_to(160, 136); c.line_to(260, 150)
    stroke(c, '#f6f1e6', 22)
    c.restore()
    c.move_to(236, 100); c.curve_to(256, 96, 262, 110, 270, 120)
    stroke(c, '#f6f1e6', 9)


def armor(c):
    c.move_to(86, 206); c.curve_to(120, 194, 180, 194, 214, 206); c.line_to(214, 262)
    c.curve_to(180, 276, 120, 276, 86, 262); c.close_path()
    _o(c, '#c8344a')
    for y in (226, 246):
        c.move_to(88, y); c.curve_to(120, y + 10, 180, y + 10, 212, y)
        stroke(c, '#ffd45c', 4)
    ellipse(c, 76, 214, 26, 18, 0.3); _o(c, '#3d4f8f')
    ellipse(c, 224, 214, 26, 18, -0.3); _o(c, '#3d4f8f')


def sailor_collar(c):
    poly(c, [(92, 198), (208, 198), (182, 236), (150, 218), (118, 236)])
    _o(c, '#3f6fd1')
    c.move_to(100, 204); c.line_to(124, 226); c.move_to(200, 204); c.line_to(176, 226)
    stroke(c, '#ffffff', 3)
    poly(c, [(150, 214), (136, 248), (150, 240), (164, 248)])
    _o(c, '#e8454f', 3)


def stethoscope(c):
    c.move_to(118, 198); c.curve_to(108, 240, 132, 262, 150, 262)
    c.move_to(182, 198); c.curve_to(192, 240, 168, 262, 150, 262)
    stroke(c, '#6b6f8f', 5)
    c.move_to(150, 262); c.line_to(150, 272)
    stroke(c, '#6b6f8f', 5)
    circle(c, 150, 276, 9); _o(c, '#c8ccd8', 3)


def hoodie(c, color='#6d5cd6'):
    c.move_to(78, 214); c.curve_to(70, 250, 74, 280, 84, 288); c.line_to(216, 288)
    c.curve_to(226, 280, 230, 250, 222, 214); c.curve_to(190, 196, 110, 196, 78, 214)
    c.close_path()
    _o(c, color)
    c.move_to(136, 206); c.line_to(132, 236); c.move_to(164, 206); c.line_to(168, 236)
    stroke(c, '#ffffff', 3)
    rrect(c, 118, 250, 64, 24, 8); stroke(c, darker(color, 0.3), 3)


def shell_top(c):
    for x in (126, 174):
        c.move_to(x - 22, 222); c.curve_to(x - 22, 196, x + 22, 196, x + 22, 222); c.close_path()
        _o(c, '#ffb3cf', 3)
        for k in (-12, 0, 12):
            c.move_to(x, 222); c.line_to(x + k, 204)
        stroke(c, '#e38aae', 2)


def striped_shirt(c):
    c.save()
    ellipse(c, 150, 225, 84, 60)
    c.clip()
    c.rectangle(60, 196, 180, 100)
    fill(c, '#ffffff')
    for y in range(204, 296, 16):
        c.move_to(60, y); c.line_to(240, y)
    stroke(c, '#e8454f', 7)
    c.restore()
    ellipse(c, 150, 225, 84, 60)
    stroke(c, OUT, 4)


def super_suit(c):
    c.save()
    ellipse(c, 150, 225, 84, 60)
    c.clip()
    c.rectangle(60, 196, 180, 100)
    fill(c, '#4d7fe8')
    c.restore()
    ellipse(c, 150, 225, 84, 60)
    stroke(c, '#2d4a94', 4)
    rounded_star(c, 150, 232, 24, 0.55)
    _o(c, GOLD, 3)
    rrect(c, 90, 264, 120, 10, 4); fill(c, '#e8454f')


def hero_mask(c):
    c.move_to(84, 136)
    c.curve_to(90, 112, 140, 118, 150, 128)
    c.curve_to(160, 118, 210, 112, 216, 136)
    c.curve_to(210, 160, 170, 160, 150, 146)
    c.curve_to(130, 160, 90, 160, 84, 136)
    c.close_path()
    _o(c, '#e8454f', 3)
    for x in (115, 185):
        ellipse(c, x, 140, 13, 15); fill(c, '#ffffff')
        ellipse(c, x + 2, 142, 8, 11); fill(c, '#3b2b3f')
        circle(c, x + 5, 137, 3.5); fill(c, '#ffffff')


def fire_jacket(c):
    c.move_to(78, 214); c.curve_to(70, 250, 74, 280, 84, 288); c.line_to(216, 288)
    c.curve_to(226, 280, 230, 250, 222, 214); c.curve_to(190, 196, 110, 196, 78, 214)
    c.close_path()
    _o(c, '#f2c23c')
    for y in (246, 268):
        c.move_to(80, y); c.line_to(220, y)
    stroke(c, '#c8ccd8', 7)
    c.move_to(150, 202); c.line_to(150, 288)
    stroke(c, '#c89a2c', 3)


def gold_collar(c):
    for i, (w, cc) in enumerate(((28, '#4a78d8'), (20, GOLD), (12, '#4fd1c5'))):
        c.move_to(92, 196 + i * 2); c.curve_to(120, 236 - i * 4, 180, 236 - i * 4, 208, 196 + i * 2)
        stroke(c, cc, w)
    circle(c, 150, 232, 10); _o(c, GOLD, 3)


def ruff_collar(c):
    for i in range(9):
        a = math.pi * (0.1 + i * 0.1)
        x = 150 - 66 * math.cos(a)
        y = 204 + 16 * math.sin(a)
        ellipse(c, x, y, 18, 14)
        fs(c, '#ffffff' if i % 2 else '#ffe066', '#c9a24c', 3)


def bib(c):
    c.move_to(108, 204); c.curve_to(100, 270, 200, 270, 192, 204); c.close_path()
    _o(c, '#ffffff')
    c.save()
    c.move_to(108, 204); c.curve_to(100, 270, 200, 270, 192, 204); c.close_path()
    c.clip()
    for x in range(96, 210, 14):
        for y in range(200, 270, 14):
            if (x + y) // 14 % 2 == 0:
                c.rectangle(x, y, 7, 7)
    fill(c, '#ff9fb0')
    c.restore()
    fish(c, 150, 238, 18, '#7fc4f2')


def wings(c):
    for sx in (-1, 1):
        c.save()
        c.translate(150 + sx * 60, 206)
        c.scale(sx, 1)
        c.move_to(0, 0)
        c.curve_to(40, -60, 90, -50, 100, -30)
        c.curve_to(86, -24, 96, -10, 84, 0)
        c.curve_to(74, 6, 80, 20, 64, 24)
        c.curve_to(50, 28, 30, 30, 0, 20)
        c.close_path()
        fs(c, '#ffffff', '#c9c2d4', 4)
        c.restore()


def sunflower_back(c):
    for i in range(18):
        a = i * 2 * math.pi / 18
        ellipse(c, 150 + 108 * math.cos(a), 135 + 92 * math.sin(a), 30, 15, a)
        fs(c, '#ffd23f' if i % 2 else '#ffc21a', '#d9a21a', 3)


def cupcake_wrapper(c):
    c.move_to(64, 224); c.line_to(236, 224); c.line_to(214, 292); c.line_to(86, 292); c.close_path()
    _o(c, '#ff9fc0')
    for x in range(80, 230, 16):
        c.move_to(x, 226); c.line_to(x + (150 - x) * 0.12, 290)
    stroke(c, '#e07aa0', 3)
    for i in range(8):
        circle(c, 74 + i * 22, 224, 13)
    fs(c, '#fff4f8', '#e6b8cc', 3)
    for x, y, cc in ((90, 236, '#5ec8f2'), (130, 240, '#ffe066'), (176, 236, '#7cd67a'), (204, 244, '#b08df2')):
        rrect(c, x, y, 10, 4, 2); fill(c, cc)


def cherry_top(c):
    c.move_to(150, 52); c.curve_to(152, 36, 160, 24, 172, 18)
    stroke(c, '#6b8e3a', 4)
    circle(c, 150, 56, 14); _o(c, '#e8454f', 3)
    gloss(c, 145, 51, 4, 5, 0.7)
    for i in range(5):
        circle(c, 110 + i * 20, 66, 16)
    fs(c, '#fff4f8', '#e6b8cc', 3)


def pot(c):
    rrect(c, 70, 226, 160, 22, 6)
    _o(c, '#e0784a')
    c.move_to(80, 246); c.line_to(220, 246); c.line_to(206, 296); c.line_to(94, 296); c.close_path()
    _o(c, '#d9683c')
    heart(c, 150, 270, 10); fill(c, '#ffb3cf')


def cactus_spines(c):
    for x, y in ((100, 90), (130, 76), (170, 76), (200, 90), (80, 130), (220, 130), (92, 180),
                 (208, 180), (120, 210), (180, 210)):
        c.move_to(x - 5, y - 5); c.line_to(x + 5, y + 5); c.move_to(x + 5, y - 5); c.line_to(x - 5, y + 5)
    stroke(c, '#fff6c8', 2.5)
    flower(c, 150, 56, 22, '#ff7fb0', '#ffe066')


def pumpkin_body(c):
    for dx, w in ((-60, 40), (60, 40), (-28, 46), (28, 46), (0, 50)):
        ellipse(c, 150 + dx, 252, w, 44)
        _o(c, '#ff9a3c' if dx else '#ffab4f', 3)
    poly(c, [(116, 240), (130, 240), (123, 226)]); fill(c, '#6b3a1e')
    poly(c, [(170, 240), (184, 240), (177, 226)]); fill(c, '#6b3a1e')
    c.move_to(122, 262); c.curve_to(136, 276, 164, 276, 178, 262); c.line_to(150, 268); c.close_path()
    fill(c, '#6b3a1e')


def bread_slice(c):
    c.move_to(66, 296); c.line_to(66, 214)
    c.curve_to(40, 214, 44, 170, 80, 172)
    c.curve_to(100, 150, 200, 150, 220, 172)
    c.curve_to(256, 170, 260, 214, 234, 214)
    c.line_to(234, 296)
    c.close_path()
    c.set_fill_rule(0)
    _o(c, '#c98a4a', 5)
    c.move_to(80, 292); c.line_to(80, 222)
    c.curve_to(58, 218, 62, 186, 88, 186)
    c.curve_to(106, 168, 194, 168, 212, 186)
    c.curve_to(238, 186, 242, 218, 220, 222)
    c.line_to(220, 292)
    c.close_path()
    fill(c, '#ffe6b0')
    for x, y in ((110, 230), (140, 260), (180, 236), (196, 270), (120, 276), (160, 214)):
        ellipse(c, x, y, 4, 2.5); fill(c, '#e8c888')


def mermaid_tail(c):
    c.move_to(80, 228)
    c.curve_to(70, 290, 200, 300, 240, 270)
    c.curve_to(260, 250, 262, 230, 270, 214)
    c.curve_to(286, 230, 296, 250, 292, 262)
    c.curve_to(280, 256, 272, 262, 262, 270)
    c.curve_to(270, 280, 280, 292, 270, 296)
    c.curve_to(250, 292, 240, 284, 236, 284)
    c.curve_to(200, 300, 100, 300, 80, 280)
    c.close_path()
    _o(c, '#4fc9c0')
    c.save()
    c.move_to(80, 228); c.curve_to(70, 290, 200, 300, 240, 270); c.line_to(236, 284)
    c.curve_to(200, 300, 100, 300, 80, 280); c.close_path()
    c.clip()
    for row in range(6):
        for k in range(12):
            x = 70 + k * 18 + (row % 2) * 9
            y = 240 + row * 10
            c.arc(x, y, 9, 0, math.pi)
            stroke(c, '#7fe0d6', 2.5)
    c.restore()
    c.move_to(76, 226); c.curve_to(120, 240, 190, 240, 232, 224)
    stroke(c, '#b08df2', 8)


def dino_tail(c):
    c.move_to(210, 250); c.curve_to(250, 250, 280, 230, 292, 200)
    c.curve_to(280, 250, 250, 276, 206, 278)
    c.close_path()
    _o(c, '#7fd08a')
    for x, y in ((236, 246), (258, 236), (276, 220)):
        poly(c, [(x - 8, y + 4), (x, y - 12), (x + 8, y + 2)])
        _o(c, '#ffd05c', 2.5)


# ---------------------------------------------------------------- props held in the paws

def spatula(c):
    c.move_to(206, 276); c.line_to(238, 170)
    stroke(c, '#a87a52', 9)
    rrect(c, 222, 128, 36, 46, 8)
    _o(c, '#c8ccd8')
    c.move_to(232, 138); c.line_to(232, 162); c.move_to(248, 138); c.line_to(248, 162)
    stroke(c, '#9aa0b4', 3)


def wand(c, tip=GOLD):
    c.move_to(204, 276); c.line_to(246, 150)
    stroke(c, '#5b4863', 8)
    rounded_star(c, 250, 138, 24, 0.5)
    _o(c, tip, 3)
    for x, y, r in ((222, 112, 8), (276, 120, 6), (270, 166, 7)):
        sparkle(c, x, y, r, '#fff6b0')


def guitar(c):
    c.save()
    c.translate(150, 250); c.rotate(-0.5); c.scale(0.82, 0.82)
    rrect(c, 30, -8, 120, 16, 4)
    _o(c, '#6b4b2e')
    poly(c, [(150, -14), (176, -24), (176, 24), (150, 14)])
    _o(c, '#3b3148', 3)
    c.move_to(-60, 0)
    c.curve_to(-60, -48, -20, -42, -4, -26)
    c.curve_to(10, -40, 40, -36, 36, 0)
    c.curve_to(40, 36, 10, 40, -4, 26)
    c.curve_to(-20, 42, -60, 48, -60, 0)
    c.close_path()
    _o(c, '#ff4d8d')
    poly(c, [(-30, -10), (-10, -4), (-24, 4), (-6, 12)], close=False)
    stroke(c, '#ffe066', 5)
    for k in (-4, 0, 4):
        c.move_to(-50, k); c.line_to(170, k)
    stroke(c, '#ffffff', 1.2)
    c.restore()


def burger(c, x=222, y=250, s=1.0):
    c.save(); c.translate(x, y); c.scale(s, s)
    c.move_to(-34, -4); c.curve_to(-34, -38, 34, -38, 34, -4); c.close_path()
    _o(c, '#f2a541')
    for sx, sy in ((-16, -18), (0, -24), (14, -16)):
        ellipse(c, sx, sy, 3, 2); fill(c, '#fff2c8')
    rrect(c, -38, -6, 76, 8, 4); fill(c, '#7cc242')
    rrect(c, -36, 2, 72, 12, 6); _o(c, '#8a4b2a', 3)
    rrect(c, -38, 12, 76, 6, 3); fill(c, '#ffd23f')
    rrect(c, -34, 18, 68, 14, 7); _o(c, '#f2a541', 3)
    c.restore()


def fries(c, x=80, y=250):
    for i in range(6):
        rrect(c, x - 20 + i * 7, y - 40 + (i % 2) * 6, 6, 40, 2)
        fs(c, '#ffd23f', '#d9a21a', 2)
    c.move_to(x - 24, y - 14); c.line_to(x + 24, y - 14); c.line_to(x + 18, y + 20); c.line_to(x - 18, y + 20)
    c.close_path()
    _o(c, '#e8454f', 3)


def wheat(c):
    c.move_to(214, 280); c.curve_to(224, 220, 236, 180, 250, 150)
    stroke(c, '#c9a24c', 4)
    for k in range(6):
        t = k / 6.0
        x = 250 - t * 26
        y = 150 + t * 60
        ellipse(c, x - 8, y, 8, 4, -0.6); fs(c, '#f2d27a', '#c9a24c', 2)
        ellipse(c, x + 8, y - 4, 8, 4, 0.6); fs(c, '#f2d27a', '#c9a24c', 2)


def carrot(c, x=80, y=256):
    c.move_to(x - 14, y - 22); c.line_to(x + 14, y - 22); c.line_to(x + 2, y + 26); c.close_path()
    _o(c, '#ff8a3c', 3)
    for a in (-0.5, 0, 0.5):
        leaf(c, x, y - 22, 22, -1.57 + a, '#6cc46a')


def ice_cream(c):
    poly(c, [(206, 214), (246, 214), (226, 282)])
    _o(c, '#f2c27a')
    c.move_to(210, 222); c.line_to(240, 240); c.move_to(242, 222); c.line_to(214, 248)
    stroke(c, '#d9a25c', 2)
    circle(c, 226, 204, 20); _o(c, '#ff9fc0', 3)
    circle(c, 226, 180, 16); _o(c, '#bfe8ff', 3)
    circle(c, 226, 162, 7); _o(c, '#e8454f', 2)


def hibiscus(c):
    flower(c, 214, 78, 28, '#ff6b8a', '#ffe066')


def fork_knife(c):
    c.move_to(84, 280); c.line_to(70, 178)
    stroke(c, '#b8bcc8', 7)
    for k in (-8, 0, 8):
        c.move_to(70 + k, 178); c.line_to(67 + k, 150)
    stroke(c, '#b8bcc8', 4)
    c.move_to(216, 280); c.line_to(230, 178)
    stroke(c, '#b8bcc8', 7)
    c.move_to(230, 180); c.curve_to(246, 170, 244, 150, 232, 140); c.line_to(226, 180)
    fs(c, '#d8dce6', '#9aa0b4', 3)


def whistle(c):
    c.move_to(150, 206); c.curve_to(170, 230, 190, 240, 200, 252)
    stroke(c, '#e8454f', 3)
    rrect(c, 192, 244, 34, 20, 8); _o(c, GOLD, 3)
    circle(c, 200, 258, 10); _o(c, GOLD, 3)


def yarn(c, x, y, r, color='#ff7fb0'):
    circle(c, x, y, r)
    _o(c, color, 3)
    c.save()
    circle(c, x, y, r)
    c.clip()
    for k in range(-3, 4):
        c.move_to(x - r, y + k * r * 0.32 - r * 0.4); c.curve_to(x, y + k * r * 0.32, x, y + k * r * 0.32, x + r, y + k * r * 0.32 + r * 0.4)
    stroke(c, darker(color, 0.25), 2.5)
    c.restore()
    c.move_to(x - r * 0.8, y + r * 0.6); c.curve_to(x - r * 1.6, y + r * 1.1, x - r * 0.4, y + r * 1.3, x - r * 1.4, y + r * 1.5)
    stroke(c, color, 3)


def fish(c, x, y, s, color='#7fc4f2'):
    c.move_to(x - s, y)
    c.curve_to(x - s * 0.4, y - s * 0.7, x + s * 0.6, y - s * 0.6, x + s, y)
    c.curve_to(x + s * 0.6, y + s * 0.6, x - s * 0.4, y + s * 0.7, x - s, y)
    c.close_path()
    c.move_to(x - s * 0.8, y)
    c.line_to(x - s * 1.5, y - s * 0.55)
    c.line_to(x - s * 1.4, y + s * 0.55)
    c.close_path()
    _o(c, color, 2.5)
    circle(c, x + s * 0.55, y - s * 0.1, s * 0.12); fill(c, '#2f2838')


def coffee_cup(c, x=214, y=248):
    rrect(c, x - 30, y - 28, 60, 52, 12); _o(c, '#ffffff')
    c.arc(x + 32, y - 4, 12, -1.4, 1.4); stroke(c, '#c9c2d4', 6)
    ellipse(c, x, y - 26, 26, 7); fill(c, '#a8704a')
    heart(c, x, y - 27, 5); fill(c, '#fff2e0')
    for k in (-10, 8):
        c.move_to(x + k, y - 40); c.curve_to(x + k - 8, y - 52, x + k + 8, y - 60, x + k, y - 72)
    stroke(c, '#ffffff', 4)


def lollipop(c):
    c.move_to(212, 282); c.line_to(232, 170)
    stroke(c, '#ffffff', 7)
    circle(c, 234, 148, 30); _o(c, '#ff7fb0')
    for k in range(3):
        c.arc(234, 148, 8 + k * 7, k, k + 4.2)
        stroke(c, '#ffffff' if k % 2 == 0 else '#8fd6ff', 5)


def candy_bow(c):
    poly(c, [(96, 70), (70, 50), (70, 92)]); _o(c, '#8fd6ff', 3)
    poly(c, [(124, 70), (150, 50), (150, 92)]); _o(c, '#8fd6ff', 3)
    ellipse(c, 110, 71, 18, 14); _o(c, '#ff7fb0', 3)
    c.move_to(100, 64); c.line_to(114, 80); stroke(c, '#ffffff', 3)


def mic(c):
    c.move_to(214, 280); c.line_to(226, 196)
    stroke(c, '#3b3148', 10)
    circle(c, 228, 180, 20); _o(c, '#c8ccd8')
    for k in (-8, 0, 8):
        c.move_to(214, 180 + k); c.line_to(242, 180 + k)
    stroke(c, '#9aa0b4', 2)
    rrect(c, 216, 196, 22, 10, 3); fill(c, GOLD)


def notes(c):
    for x, y, s in ((250, 110, 1.0), (62, 90, 0.8), (240, 44, 0.7)):
        c.save(); c.translate(x, y); c.scale(s, s)
        ellipse(c, 0, 20, 10, 7, -0.4); _o(c, '#b08df2', 3)
        c.move_to(9, 18); c.line_to(9, -16); c.line_to(26, -10)
        stroke(c, '#8d6bd6', 4)
        c.restore()


def koban(c):
    c.save()
    c.translate(222, 240); c.rotate(0.2)
    ellipse(c, 0, 0, 26, 38)
    c.set_source(_gold_grad(-38, 38)); c.fill_preserve()
    stroke(c, GOLD_D, 4)
    for k in (-18, -8, 8, 18):
        c.move_to(-14, k); c.line_to(14, k)
    stroke(c, GOLD_D, 2)
    c.restore()


def raised_paw(c, fur):
    ellipse(c, 232, 112, 26, 34, 0.2)
    _o(c, fur)
    for dx in (-10, 0, 10):
        ellipse(c, 232 + dx, 88, 6, 5); fill(c, '#ffb3c6')
    ellipse(c, 232, 112, 12, 10); fill(c, '#ffb3c6')


def bell_collar(c, color='#e8454f'):
    c.move_to(92, 198); c.curve_to(120, 222, 180, 222, 208, 198)
    stroke(c, darker(color, 0.45), 16)
    c.move_to(92, 198); c.curve_to(120, 222, 180, 222, 208, 198)
    stroke(c, color, 11)
    circle(c, 150, 226, 13)
    c.set_source(_gold_grad(212, 240)); c.fill_preserve()
    stroke(c, GOLD_D, 3)
    c.move_to(140, 228); c.line_to(160, 228); stroke(c, GOLD_D, 2.5)
    circle(c, 150, 233, 3); fill(c, GOLD_D)


def paper_fan(c):
    c.save()
    c.translate(226, 262)
    c.move_to(0, 0)
    c.arc(0, 0, 56, -2.6, -1.0)
    c.close_path()
    _o(c, '#7f6fd6')
    for k in range(7):
        a = -2.6 + k * 1.6 / 6
        c.move_to(0, 0); c.line_to(56 * math.cos(a), 56 * math.sin(a))
    stroke(c, '#ffffff', 2)
    c.arc(0, 0, 40, -2.4, -1.2); stroke(c, '#ff9fc0', 5)
    c.restore()


def katana(c):
    c.move_to(60, 290); c.line_to(250, 120)
    stroke(c, '#d8dce6', 9)
    c.move_to(60, 290); c.line_to(250, 120)
    stroke(c, '#ffffff', 3)
    c.move_to(60, 290); c.line_to(104, 251)
    stroke(c, '#3b3148', 12)
    ellipse(c, 106, 249, 14, 6, -0.73); _o(c, GOLD, 3)


def cake(c):
    rrect(c, 178, 232, 84, 50, 10); _o(c, '#ffe0ec')
    c.move_to(178, 246); c.curve_to(190, 258, 200, 240, 212, 252); c.curve_to(224, 262, 236, 242, 262, 250)
    stroke(c, '#ff7fb0', 7)
    rrect(c, 216, 196, 8, 36, 3); fill(c, '#8fd6ff')
    drop(c, 220, 186, 9); fill(c, '#ffb33c')
    for x, y, cc in ((192, 270, '#ffe066'), (246, 266, '#7cd67a'), (212, 276, '#b08df2')):
        circle(c, x, y, 4); fill(c, cc)


def confetti_bits(c):
    for x, y, a, cc in ((44, 60, 0.4, '#ff7fb0'), (260, 36, -0.3, '#5ec8f2'), (40, 150, 1.0, '#ffe066'),
                        (266, 150, 0.6, '#7cd67a'), (70, 24, -0.8, '#b08df2')):
        c.save(); c.translate(x, y); c.rotate(a)
        c.rectangle(-7, -3.5, 14, 7); fill(c, cc)
        c.restore()


def anchor(c):
    c.save(); c.translate(226, 222)
    circle(c, 0, -40, 9); stroke(c, '#3f6fd1', 6)
    c.move_to(0, -30); c.line_to(0, 40)
    c.move_to(-20, -18); c.line_to(20, -18)
    c.move_to(-32, 20); c.curve_to(-30, 44, 30, 44, 32, 20)
    stroke(c, '#2d4a94', 11)
    c.move_to(0, -30); c.line_to(0, 40)
    c.move_to(-20, -18); c.line_to(20, -18)
    c.move_to(-32, 20); c.curve_to(-30, 44, 30, 44, 32, 20)
    stroke(c, '#3f6fd1', 6)
    c.restore()


def first_aid(c):
    rrect(c, 186, 226, 70, 54, 10); _o(c, '#ffffff')
    c.move_to(208, 226); c.curve_to(208, 210, 234, 210, 234, 226); stroke(c, '#c9c2d4', 5)
    c.rectangle(215, 240, 12, 30); fill(c, '#f2607a')
    c.rectangle(206, 249, 30, 12); fill(c, '#f2607a')


def controller(c):
    c.move_to(106, 248)
    c.curve_to(100, 226, 130, 224, 150, 230)
    c.curve_to(170, 224, 200, 226, 194, 248)
    c.curve_to(204, 286, 178, 290, 168, 272)
    c.line_to(132, 272)
    c.curve_to(122, 290, 96, 286, 106, 248)
    c.close_path()
    _o(c, '#3b3148')
    c.rectangle(118, 248, 20, 6); c.rectangle(125, 241, 6, 20); fill(c, '#c8ccd8')
    for x, y, cc in ((172, 244, '#ff6b8a'), (184, 252, '#5ec8f2'), (172, 258, '#7cd67a'), (160, 252, '#ffe066')):
        circle(c, x, y, 4.5); fill(c, cc)


def starfish(c, x=70, y=160):
    rounded_star(c, x, y, 24, 0.5)
    _o(c, '#ff9a5c', 3)
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        circle(c, x + 11 * math.cos(a), y + 11 * math.sin(a), 2); fill(c, '#fff2c8')


def sword(c):
    c.move_to(208, 282); c.line_to(262, 150)
    stroke(c, '#d8dce6', 10)
    c.move_to(196, 254); c.line_to(230, 268)
    stroke(c, GOLD_D, 8)
    c.move_to(208, 282); c.line_to(200, 300)
    stroke(c, '#6b4b2e', 9)


def book(c):
    c.save(); c.translate(150, 256)
    poly(c, [(-52, -20), (0, -12), (52, -20), (52, 26), (0, 34), (-52, 26)])
    _o(c, '#8d6bd6')
    poly(c, [(-46, -16), (0, -8), (46, -16), (46, 20), (0, 28), (-46, 20)])
    fill(c, '#fff8ec')
    c.move_to(0, -8); c.line_to(0, 28); stroke(c, '#c9c2d4', 2)
    for k in range(3):
        c.move_to(-38, -4 + k * 9); c.line_to(-8, 0 + k * 9)
        c.move_to(8, 0 + k * 9); c.line_to(38, -4 + k * 9)
    stroke(c, '#c9c2d4', 2)
    c.restore()


def sheriff_star(c):
    star(c, 178, 232, 16, 0.55, 6)
    _o(c, GOLD, 3)
    circle(c, 178, 232, 4); fill(c, GOLD_D)


def lasso(c):
    ellipse(c, 232, 240, 30, 16, -0.3)
    stroke(c, '#c9a24c', 5)
    c.move_to(206, 252); c.curve_to(200, 270, 210, 284, 196, 292)
    stroke(c, '#c9a24c', 5)


def bow_arrow(c):
    c.arc(228, 210, 56, -1.3, 1.3)
    stroke(c, '#c98a1e', 7)
    c.move_to(228 + 56 * math.cos(-1.3), 210 + 56 * math.sin(-1.3))
    c.line_to(228 + 56 * math.cos(1.3), 210 + 56 * math.sin(1.3))
    stroke(c, '#ffffff', 2)
    c.move_to(200, 210); c.line_to(290, 210)
    stroke(c, '#a87a52', 4)
    heart(c, 286, 210, 10); _o(c, '#ff5e8a', 2)


def sceptre(c):
    c.move_to(206, 284); c.line_to(240, 150)
    stroke(c, GOLD_D, 10)
    c.move_to(206, 284); c.line_to(240, 150)
    stroke(c, GOLD, 6)
    circle(c, 242, 138, 16); _o(c, '#e8456b', 3)
    gloss(c, 237, 132, 4, 5, 0.8)
    for a in (-1.0, 0, 1.0):
        c.move_to(242 + 18 * math.sin(a), 138 - 18 * math.cos(a))
    sparkle(c, 264, 112, 9, '#fff6b0')


def candy_cane(c):
    c.move_to(214, 282); c.line_to(236, 170)
    c.arc_negative(256, 174, 20, math.pi, 0.2)
    stroke(c, '#e8454f', 12)
    c.move_to(214, 282); c.line_to(236, 170)
    c.arc_negative(256, 174, 20, math.pi, 0.2)
    c.set_dash([8, 10])
    stroke(c, '#ffffff', 12)
    c.set_dash([])


def holly(c, x=96, y=64):
    leaf(c, x, y, 30, 2.6, '#4caf6a')
    leaf(c, x, y, 30, 0.5, '#4caf6a')
    for dx, dy in ((0, 0), (8, 6), (-6, 8)):
        circle(c, x + dx, y + dy, 6); _o(c, '#e8454f', 2)


def hose(c):
    c.move_to(60, 290); c.curve_to(40, 250, 120, 260, 200, 270); c.curve_to(230, 272, 240, 250, 250, 220)
    stroke(c, '#3b3148', 14)
    c.move_to(60, 290); c.curve_to(40, 250, 120, 260, 200, 270); c.curve_to(230, 272, 240, 250, 250, 220)
    stroke(c, '#c8344a', 9)
    rrect(c, 242, 196, 18, 30, 4); _o(c, GOLD, 3)
    for k in range(3):
        drop(c, 254 + k * 12, 180 - k * 14, 6); fill(c, '#8fd6ff')


def butterfly(c, x, y, s, color='#ffb6d9'):
    for sx in (-1, 1):
        ellipse(c, x + sx * s * 0.55, y - s * 0.3, s * 0.6, s * 0.5, sx * 0.5)
        fs(c, color, darker(color, 0.4), 2)
        ellipse(c, x + sx * s * 0.45, y + s * 0.35, s * 0.4, s * 0.32, -sx * 0.4)
        fs(c, lighter(color, 0.3), darker(color, 0.4), 2)
    ellipse(c, x, y, s * 0.12, s * 0.5); fill(c, '#4a3450')
    c.move_to(x, y - s * 0.45); c.line_to(x - s * 0.3, y - s * 0.9)
    c.move_to(x, y - s * 0.45); c.line_to(x + s * 0.3, y - s * 0.9)
    stroke(c, '#4a3450', 2)


def tongue(c):
    ellipse(c, 150, 180, 8, 10); fs(c, '#ff7f9a', '#d9506e', 2)


def lightning(c, x=62, y=96):
    poly(c, [(x, y - 30), (x - 16, y + 4), (x - 2, y + 4), (x - 10, y + 32), (x + 16, y - 6), (x + 2, y - 6), (x + 10, y - 30)])
    _o(c, '#ffe066', 3)


def ufo(c, x=60, y=60):
    ellipse(c, x, y + 6, 40, 12); _o(c, '#b8bcc8', 3)
    c.move_to(x - 20, y + 2); c.curve_to(x - 20, y - 24, x + 20, y - 24, x + 20, y + 2); c.close_path()
    fs(c, (0.75, 0.95, 1.0, 0.9), '#7fa9d6', 3)
    for k in (-24, 0, 24):
        circle(c, x + k, y + 8, 3.5); fill(c, '#ffe066')


def alien_spots(c):
    for x, y, r in ((110, 86, 8), (196, 92, 6), (90, 190, 7), (214, 236, 9), (186, 262, 6)):
        circle(c, x, y, r); fill(c, (0.3, 0.6, 0.35, 0.35))

