"""The 50 cats (one family: round head, bun body, big eyes) and their 150 wearable items."""
import math

import catparts as P
from draw import (circle, darker, ellipse, fill, fs, gloss, heart, lighter, rrect, star, stroke,
                  surface, sparkle, mix, col, rounded_star, drop)

SIZE = 300


def _head(c, fluffy=False):
    if not fluffy:
        ellipse(c, 150, 135, 98, 82)
        return
    n = 120
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        r = 1 + 0.045 * abs(math.sin(a * 9))
        x, y = 150 + 100 * r * math.cos(a), 135 + 84 * r * math.sin(a)
        c.move_to(x, y) if i == 0 else c.line_to(x, y)
    c.close_path()


def _body(c, fluffy=False):
    if not fluffy:
        ellipse(c, 150, 228, 84, 60)
        return
    n = 100
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        r = 1 + 0.05 * abs(math.sin(a * 7))
        x, y = 150 + 86 * r * math.cos(a), 228 + 62 * r * math.sin(a)
        c.move_to(x, y) if i == 0 else c.line_to(x, y)
    c.close_path()


def _pattern(c, look, where):
    p = look.get('pattern', 'none')
    p2 = look.get('fur2', darker(look['fur'], 0.2))
    if p == 'tabby':
        if where == 'head':
            for x0, y0, x1, y1 in ((150, 54, 150, 82), (128, 58, 133, 80), (172, 58, 167, 80),
                                   (52, 128, 74, 132), (52, 146, 72, 146), (248, 128, 226, 132),
                                   (248, 146, 228, 146)):
                c.move_to(x0, y0); c.line_to(x1, y1)
            stroke(c, p2, 8)
        else:
            for x0, y0, x1, y1 in ((70, 214, 90, 220), (66, 236, 88, 238), (230, 214, 210, 220),
                                   (234, 236, 212, 238)):
                c.move_to(x0, y0); c.line_to(x1, y1)
            stroke(c, p2, 8)
    elif p == 'patches':
        p3 = look.get('fur3', '#3b3148')
        if where == 'head':
            ellipse(c, 84, 96, 44, 40, 0.4); fill(c, p2)
            ellipse(c, 222, 90, 36, 32); fill(c, p3)
        else:
            ellipse(c, 210, 246, 40, 30); fill(c, p2)
            ellipse(c, 84, 220, 26, 22); fill(c, p3)
    elif p == 'spots':
        pts = ((100, 90, 12), (204, 100, 10), (76, 150, 8)) if where == 'head' else \
              ((90, 230, 12), (214, 214, 10), (200, 260, 8))
        for x, y, r in pts:
            circle(c, x, y, r); fill(c, p2)
    elif p == 'points':
        if where == 'head':
            ellipse(c, 150, 160, 52, 40)
            c.set_source(_radial(150, 160, 56, p2)); c.fill()
    elif p == 'tux':
        if where == 'head':
            ellipse(c, 150, 168, 58, 40); fill(c, '#ffffff')
    elif p == 'stripes':
        if where == 'head':
            for x in (108, 150, 192):
                c.move_to(x, 40); c.line_to(x, 82)
            stroke(c, p2, 10)
        else:
            for y in (200, 222, 244, 266):
                c.move_to(60, y); c.line_to(240, y)
            stroke(c, p2, 9)


def _radial(x, y, r, color):
    import cairo
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    cc = col(color)
    g.add_color_stop_rgba(0, *cc)
    g.add_color_stop_rgba(1, cc[0], cc[1], cc[2], 0)
    return g


def _eyes(c, style, iris):
    dark = '#3b2b3f'
    if style in ('open', 'sparkle', 'wink', 'liner', 'big', 'left'):
        for i, x in enumerate((115, 185)):
            if style == 'wink' and i == 1:
                c.arc(x, 144, 12, math.pi * 1.1, math.pi * 1.9)
                stroke(c, dark, 5)
                continue
            big = style in ('sparkle', 'big')
            rx, ry = (16, 20) if big else (12.5, 16)
            ellipse(c, x, 140, rx, ry)
            if iris and big:
                import cairo
                g = cairo.LinearGradient(0, 140 - ry, 0, 140 + ry)
                g.add_color_stop_rgba(0, *col(dark))
                g.add_color_stop_rgba(1, *col(iris))
                c.set_source(g); c.fill()
            else:
                fill(c, dark)
            circle(c, x + rx * 0.3, 140 - ry * 0.4, rx * 0.42); fill(c, '#ffffff')
            circle(c, x - rx * 0.35, 140 + ry * 0.4, rx * 0.2); fill(c, '#ffffff')
            if style == 'sparkle':
                sparkle(c, x - rx * 0.25, 140 - ry * 0.1, 4, '#ffffff')
    elif style == 'happy':
        for x in (115, 185):
            c.arc(x, 146, 13, math.pi * 1.1, math.pi * 1.9)
            stroke(c, dark, 5.5)
    elif style == 'sleepy':
        for x in (115, 185):
            c.arc(x, 136, 13, math.pi * 0.15, math.pi * 0.85)
            stroke(c, dark, 5)
    elif style == 'x':
        x = 115
        c.move_to(x - 10, 130); c.line_to(x + 10, 150); c.move_to(x + 10, 130); c.line_to(x - 10, 150)
        stroke(c, dark, 5)
        circle(c, 185, 140, 15); fill(c, '#ffffff', True); stroke(c, dark, 3)
        circle(c, 187, 142, 6); fill(c, dark)
    elif style == 'alien':
        for x in (112, 188):
            ellipse(c, x, 140, 20, 24, 0.35 if x < 150 else -0.35)
            fill(c, '#1f1a2a')
            circle(c, x + 6, 130, 7); fill(c, '#ffffff')
            circle(c, x - 6, 150, 3); fill(c, '#ffffff')
    elif style == 'one':  # one eye shown (the other under a patch or bandage)
        ellipse(c, 115, 140, 12.5, 16); fill(c, dark)
        circle(c, 119, 134, 5); fill(c, '#ffffff')
        circle(c, 111, 146, 2.5); fill(c, '#ffffff')


def _mouth(c, style):
    dark = '#3b2b3f'
    if style == 'open':
        c.move_to(138, 166); c.curve_to(140, 186, 160, 186, 162, 166); c.close_path()
        fs(c, '#c84a64', dark, 3)
        ellipse(c, 150, 178, 7, 4); fill(c, '#ff8fa6')
    elif style == 'smile':
        c.arc(150, 160, 14, 0.3, math.pi - 0.3)
        stroke(c, dark, 3.5)
    elif style == 'o':
        ellipse(c, 150, 172, 6, 8); fs(c, '#c84a64', dark, 3)
    elif style == 'none':
        pass
    else:
        c.arc(143, 164, 7, 0.1, math.pi - 0.2)
        c.new_sub_path()
        c.arc(157, 164, 7, 0.2, math.pi - 0.1)
        stroke(c, dark, 3.5)


def draw_cat(c, look):
    fur = look['fur']
    out = darker(fur, 0.55)
    fluffy = look.get('fluffy', False)
    layers = {}
    for layer, fn, kw in look.get('wear', []):
        layers.setdefault(layer, []).append((fn, kw))

    def run(layer):
        for fn, kw in layers.get(layer, []):
            c.save()
            fn(c, **kw)
            c.restore()
            c.new_path()

    ellipse(c, 150, 284, 94, 12)
    c.set_source_rgba(0.3, 0.2, 0.35, 0.16); c.fill()
    run('back')
    if look.get('tail', True):
        c.move_to(214, 262); c.curve_to(268, 262, 282, 214, 256, 176)
        stroke(c, out, 30)
        c.move_to(214, 262); c.curve_to(268, 262, 282, 214, 256, 176)
        stroke(c, look.get('tailc', fur), 21)
        if look.get('pattern') == 'tabby':
            for t in (0.45, 0.75):
                x = 214 + (256 - 214) * t + 30 * math.sin(t * math.pi)
                y = 262 - (262 - 176) * t
                c.move_to(x - 11, y); c.line_to(x + 11, y)
            stroke(c, look.get('fur2', darker(fur, 0.2)), 6)
    run('tail')
    # Body.
    _body(c, fluffy)
    fs(c, fur, out, 5)
    c.save(); _body(c, fluffy); c.clip()
    ellipse(c, 150, 244, 52, 40); fill(c, look.get('belly', lighter(fur, 0.55)))
    _pattern(c, look, 'body')
    c.restore()
    run('body')
    if look.get('paws', True):
        for x in (118, 182):
            ellipse(c, x, 278, 21, 13)
            fs(c, look.get('pawc', fur), out, 4)
            for dx in (-6, 6):
                c.move_to(x + dx, 271); c.line_to(x + dx, 279)
            stroke(c, out, 2)
    run('paws')
    # Ears.
    if look.get('ears', True):
        for sx in (-1, 1):
            x0 = 150 + sx * 90
            c.move_to(150 + sx * 40, 64)
            c.curve_to(150 + sx * 62, 44, 150 + sx * 80, 26, 150 + sx * 86, 26)
            c.curve_to(150 + sx * 94, 40, 150 + sx * 96, 70, x0, 104)
            c.close_path()
            fs(c, look.get('earc', fur), out, 5)
            c.move_to(150 + sx * 52, 68)
            c.curve_to(150 + sx * 66, 54, 150 + sx * 76, 44, 150 + sx * 80, 42)
            c.curve_to(150 + sx * 86, 56, 150 + sx * 86, 72, 150 + sx * 82, 90)
            c.close_path()
            fill(c, look.get('innerear', '#ffb3c6'))
    run('ears')
    _head(c, fluffy)
    fs(c, fur, out, 5)
    c.save(); _head(c, fluffy); c.clip()
    _pattern(c, look, 'head')
    ellipse(c, 150, 170, 40, 26); fill(c, look.get('muzzle', lighter(fur, 0.45)))
    c.restore()
    run('headwear_under')
    # Face.
    for x in (92, 208):
        ellipse(c, x, 166, 15, 9)
        c.set_source_rgba(1.0, 0.45, 0.6, look.get('blush', 0.42)); c.fill()
    _eyes(c, look.get('eyes', 'open'), look.get('iris'))
    c.move_to(143, 154); c.line_to(157, 154); c.line_to(150, 162); c.close_path()
    fs(c, look.get('nose', '#f28da0'), darker(look.get('nose', '#f28da0'), 0.4), 2.5)
    _mouth(c, look.get('mouth', 'w'))
    if look.get('whiskers', True):
        for sx in (-1, 1):
            for dy, ey in ((0, -6), (9, 6)):
                c.move_to(150 + sx * 62, 160 + dy); c.line_to(150 + sx * 96, 154 + dy + ey)
        c.set_source_rgba(*col(out)[:3], 0.55); c.set_line_width(2.5); c.stroke()
    run('face')
    run('head')
    run('front')


def W(layer, fn, **kw):
    return (layer, fn, kw)


# Every cat, in cat-number order: fur colours, face and costume. The English name is the look.
CATS = [
    # 0 Orange cat
    dict(name='Orange cat', fur='#ffa552', fur2='#f08a2c', pattern='tabby', eyes='open',
         wear=[]),
    # 1 Fluffy cat
    dict(name='Fluffy cat', fur='#fff3e6', fluffy=True, eyes='happy', mouth='smile', innerear='#ffc8d6',
         wear=[W('head', P.ear_bow, color='#bfe3ff')]),
    # 2 Cute cat
    dict(name='Cute cat', fur='#ffd6e4', eyes='sparkle', iris='#b06bd6', blush=0.7, mouth='smile',
         wear=[W('head', P.ear_bow, color='#ff7fb0'), W('face', P.lashes)]),
    # 3 Chef cat
    dict(name='Chef cat', fur='#ffffff', fur2='#d9d0e2', eyes='happy', mouth='open',
         wear=[W('body', P.neckerchief, color='#e8454f'), W('head', P.toque), W('front', P.spatula)]),
    # 4 Wizard cat
    dict(name='Wizard cat', fur='#a7b4d8', fur2='#8d9bc4', pattern='tabby', eyes='open',
         wear=[W('back', P.cape_back, color='#6b4fc8'), W('body', P.cape_clasp),
               W('head', P.wizard_hat), W('front', P.wand)]),
    # 5 Rockstar cat
    dict(name='Rockstar cat', fur='#4a4458', fur2='#3a3446', innerear='#ff8fb8', eyes='open',
         mouth='open', wear=[W('face', P.sunglasses), W('head', P.bandana_head, color='#ff4d8d'),
                             W('front', P.guitar), W('front', P.lightning)]),
    # 6 Fast food worker cat
    dict(name='Fast food worker cat', fur='#e9b27a', fur2='#d8955a', pattern='spots', eyes='happy',
         mouth='open', wear=[W('body', P.apron, color='#ffe066'),
                             W('head', P.cap, color='#e8453c', visor='#ffd23f', emblem='burger'),
                             W('front', P.burger), W('front', P.fries)]),
    # 7 sleepy cat
    dict(name='sleepy cat', fur='#c9c0e6', fur2='#b3a8d8', eyes='sleepy', mouth='o',
         wear=[W('head', P.nightcap), W('head', P.zzz)]),
    # 8 Farmer cat
    dict(name='Farmer cat', fur='#c08a5a', fur2='#a06e42', pattern='tabby', eyes='open',
         wear=[W('body', P.overalls), W('head', P.straw_hat), W('front', P.wheat),
               W('front', P.carrot)]),
    # 9 Summer cat
    dict(name='Summer cat', fur='#ffd08a', fur2='#ffb95a', eyes='open', mouth='open',
         wear=[W('face', P.sunglasses, color='#2f6fb0', frame='#ffffff'), W('head', P.sun_hat),
               W('front', P.ice_cream)]),
    # 10 Baby cat
    dict(name='Baby cat', fur='#fff0d6', eyes='big', iris='#7fb0e6', blush=0.6, mouth='none',
         wear=[W('head', P.bonnet), W('face', P.pacifier)]),
    # 11 Hungry cat
    dict(name='Hungry cat', fur='#b8b8c8', fur2='#9a9aae', pattern='tabby', eyes='big', mouth='open',
         wear=[W('body', P.bib), W('front', P.fork_knife)]),
    # 12 Spring cat
    dict(name='Spring cat', fur='#ffffff', fur2='#ffc2d6', fur3='#ffe0a8', pattern='patches',
         eyes='happy', mouth='smile',
         wear=[W('head', P.flower_crown), W('front', P.butterfly, x=250, y=200, s=26, color='#b8e0ff')]),
    # 13 Train operator cat
    dict(name='Train operator cat', fur='#9c9cb0', fur2='#80809a', pattern='tux', eyes='open',
         wear=[W('body', P.neckerchief, color='#e8454f'), W('head', P.engineer_cap),
               W('front', P.whistle)]),
    # 14 Loaf cat
    dict(name='Loaf cat', fur='#f2c98a', fur2='#e0a862', pattern='tabby', eyes='happy', paws=False,
         tail=False, wear=[W('paws', P.bread_slice)]),
    # 15 Playful cat
    dict(name='Playful cat', fur='#ffffff', fur2='#ffa552', fur3='#4a4458', pattern='patches',
         eyes='wink', mouth='open',
         wear=[W('front', P.yarn, x=226, y=256, r=26, color='#7fc4f2'), W('face', P.tongue)]),
    # 16 Strawberry cat
    dict(name='Strawberry cat', fur='#ffe0ea', eyes='sparkle', iris='#e8454f', ears=False,
         mouth='smile', wear=[W('headwear_under', P.strawberry_hood)]),
    # 17 Fancy cat
    dict(name='Fancy cat', fur='#f4f0ff', fluffy=True, eyes='liner', mouth='smile',
         wear=[W('body', P.bow_tie, color='#7f6fd6'), W('face', P.monocle), W('head', P.top_hat)]),
    # 18 Egipcian cat
    dict(name='Egipcian cat', fur='#e8c89a', eyes='liner', innerear='#e0a0a8', whiskers=False,
         ears=False, wear=[W('face', P.eyeliner), W('body', P.gold_collar),
                           W('headwear_under', P.nemes)]),
    # 19 Magic cat
    dict(name='Magic cat', fur='#5a4a78', fur2='#4a3a66', innerear='#ff9fc0', eyes='sparkle',
         iris='#ffd45c', mouth='smile',
         wear=[W('back', P.cape_back, color='#e8454f'), W('body', P.bow_tie, color='#ffffff'),
               W('head', P.top_hat, color='#2f2838', band='#b08df2', tilt=0.12),
               W('front', P.wand, tip='#ffffff')]),
    # 20 Coffe cat
    dict(name='Coffe cat', fur='#a8805e', fur2='#8c6446', pattern='points', eyes='happy',
         muzzle='#e8d4c0', wear=[W('body', P.scarf, color='#f2c27a', stripe='#8c6446'),
                                 W('front', P.coffee_cup)]),
    # 21 Candy cat
    dict(name='Candy cat', fur='#ffd1f0', fur2='#bfe8ff', pattern='stripes', eyes='sparkle',
         iris='#ff7fb0', mouth='smile', wear=[W('face', P.blush_swirl), W('head', P.candy_bow),
                                              W('front', P.lollipop)]),
    # 22 Mummy cat
    dict(name='Mummy cat', fur='#cfc8bc', eyes='one', mouth='w',
         wear=[W('body', P.bandages_body), W('headwear_under', P.bandages_head)]),
    # 23 Leaf cat
    dict(name='Leaf cat', fur='#c6ecb0', fur2='#a6dc8a', eyes='happy', mouth='smile',
         innerear='#ffd1dc', wear=[W('head', P.leaf_hat),
                                   W('front', P.leaf, x=70, y=260, length=60, angle=-0.9, color='#8fd67a')]),
    # 24 Hypster cat
    dict(name='Hypster cat', fur='#d8b896', fur2='#c09a74', pattern='tabby', eyes='open',
         mouth='none', wear=[W('body', P.scarf, color='#6fb0a0', stripe='#f2e6c8'),
                             W('face', P.nerd_glasses), W('face', P.mustache),
                             W('head', P.beanie, color='#d9826a', pom=False)]),
    # 25 Clown cat
    dict(name='Clown cat', fur='#ffffff', eyes='happy', mouth='open', blush=0.9,
         wear=[W('back', P.afro_wig), W('body', P.ruff_collar), W('face', P.clown_nose)]),
    # 26 Flower cat
    dict(name='Flower cat', fur='#ffe9b8', eyes='happy', mouth='smile',
         wear=[W('back', P.sunflower_back), W('front', P.leaf, x=150, y=292, length=50, angle=-2.6),
               W('front', P.leaf, x=150, y=292, length=50, angle=-0.5)]),
    # 27 Cupcake cat
    dict(name='Cupcake cat', fur='#f8d8c0', eyes='sparkle', iris='#ff7fb0', mouth='smile', paws=False,
         wear=[W('paws', P.cupcake_wrapper), W('head', P.cherry_top)]),
    # 28 Singer cat
    dict(name='Singer cat', fur='#ffc2a8', fur2='#ffa888', eyes='happy', mouth='open',
         wear=[W('body', P.bow_tie, color='#b08df2'), W('front', P.mic), W('front', P.notes)]),
    # 29 Alien cat
    dict(name='Alien cat', fur='#9ee89a', fur2='#7fd07a', eyes='alien', mouth='smile', innerear='#c8a8ff',
         nose='#7fd07a', wear=[W('body', P.alien_spots), W('head', P.antennae), W('front', P.ufo)]),
    # 30 Lucky cat
    dict(name='Lucky cat', fur='#ffffff', fur2='#ffa552', fur3='#4a4458', pattern='patches',
         eyes='happy', mouth='smile',
         wear=[W('body', P.bell_collar), W('front', P.raised_paw, fur='#ffffff'), W('front', P.koban)]),
    # 31 Kimono cat
    dict(name='Kimono cat', fur='#f0e6ff', fur2='#d8c8f0', eyes='happy', mouth='smile',
         wear=[W('body', P.kimono), W('head', P.kanzashi), W('front', P.paper_fan)]),
    # 32 Samurai cat
    dict(name='Samurai cat', fur='#e0a060', fur2='#c88440', pattern='tabby', eyes='open',
         mouth='w', wear=[W('body', P.armor), W('head', P.kabuto), W('front', P.katana)]),
    # 33 Happy birthday cat
    dict(name='Happy birthday cat', fur='#fff0c8', fur2='#ffd98a', pattern='tabby', eyes='happy',
         mouth='open', wear=[W('back', P.confetti_bits), W('head', P.party_hat), W('front', P.cake)]),
    # 34 Sailor cat
    dict(name='Sailor cat', fur='#dde4f0', fur2='#b8c4da', pattern='tux', eyes='open', mouth='smile',
         wear=[W('body', P.sailor_collar), W('head', P.sailor_hat), W('front', P.anchor)]),
    # 35 Nurse cat
    dict(name='Nurse cat', fur='#fff6f8', eyes='open', mouth='smile',
         wear=[W('body', P.stethoscope), W('head', P.nurse_cap), W('front', P.first_aid)]),
    # 36 Dinosaur cat
    dict(name='Dinosaur cat', fur='#ffe8c0', eyes='open', mouth='open', ears=False, tail=False,
         wear=[W('back', P.dino_tail), W('body', P.hoodie, color='#7fd08a'),
               W('headwear_under', P.dino_hood)]),
    # 37 Gamer cat
    dict(name='Gamer cat', fur='#8a8aa0', fur2='#6e6e88', pattern='tabby', eyes='open',
         wear=[W('body', P.hoodie, color='#3b3148'), W('head', P.headset), W('front', P.controller)]),
    # 38 Mermaid cat
    dict(name='Mermaid cat', fur='#ffd6c8', eyes='sparkle', iris='#4fc9c0', mouth='smile', tail=False,
         paws=False, wear=[W('paws', P.mermaid_tail), W('body', P.shell_top),
                           W('head', P.starfish, x=90, y=64)]),
    # 39 Pirate cat
    dict(name='Pirate cat', fur='#9a6a4a', fur2='#7a4e32', pattern='tabby', eyes='one', mouth='smile',
         wear=[W('body', P.striped_shirt), W('face', P.eye_patch), W('head', P.tricorn),
               W('front', P.sword)]),
    # 40 Cactus cat
    dict(name='Cactus cat', fur='#8fd68a', fur2='#6cc46a', pattern='stripes', eyes='happy',
         mouth='smile', paws=False, tail=False, innerear='#c8f0b8',
         wear=[W('face', P.cactus_spines), W('paws', P.pot)]),
    # 41 Wise cat
    dict(name='Wise cat', fur='#b8b0c0', fur2='#9a92a6', eyes='happy', mouth='none', whiskers=False,
         wear=[W('face', P.beard), W('face', P.round_glasses), W('head', P.mortarboard),
               W('front', P.book)]),
    # 42 Cowboy cat
    dict(name='Cowboy cat', fur='#d89a5a', fur2='#b87a3c', pattern='tabby', eyes='open', mouth='smile',
         wear=[W('body', P.neckerchief, color='#e8454f'), W('body', P.sheriff_star),
               W('head', P.cowboy_hat), W('front', P.lasso)]),
    # 43 Super cat
    dict(name='Super cat', fur='#ffe0b0', eyes='open', mouth='smile',
         wear=[W('back', P.cape_back, color='#e8454f'), W('body', P.super_suit),
               W('face', P.hero_mask)]),
    # 44 Cupid cat
    dict(name='Cupid cat', fur='#fff0f6', eyes='happy', mouth='smile', blush=0.7,
         wear=[W('back', P.wings), W('head', P.halo), W('front', P.bow_arrow)]),
    # 45 Pumpkin cat
    dict(name='Pumpkin cat', fur='#4a4458', fur2='#3a3446', eyes='sparkle', iris='#ffab4f',
         innerear='#ff9a3c', mouth='smile', paws=False,
         wear=[W('paws', P.pumpkin_body), W('head', P.pumpkin_hat)]),
    # 46 undeath cat
    dict(name='undeath cat', fur='#b8d8a8', fur2='#98b888', eyes='x', mouth='w', innerear='#a0b8e0',
         nose='#9a88b8', wear=[W('face', P.stitches), W('headwear_under', P.bolt_head)]),
    # 47 Christmas cat
    dict(name='Christmas cat', fur='#ffffff', fur2='#e0e0ea', eyes='happy', mouth='open',
         wear=[W('body', P.scarf, color='#4caf6a', stripe='#ffffff'), W('head', P.santa_hat),
               W('front', P.candy_cane)]),
    # 48 fireman cat
    dict(name='fireman cat', fur='#ffb070', fur2='#f08a3c', pattern='tabby', eyes='open', mouth='smile',
         wear=[W('body', P.fire_jacket), W('head', P.fire_helmet), W('front', P.hose)]),
    # 49 king cat
    dict(name='king cat', fur='#ffcf6a', fur2='#f0b040', pattern='tabby', eyes='open', mouth='smile',
         fluffy=True, wear=[W('back', P.ermine_cape), W('body', P.ermine_collar), W('head', P.crown),
                            W('front', P.sceptre)]),
]
assert len(CATS) == 50


def cat_surface(i):
    s, c = surface(SIZE, SIZE)
    draw_cat(c, CATS[i])
    return s


# ---------------------------------------------------------------- items worn over the cat
# Item 1 sits at the neck, item 2 on the ground at the cat's left, item 3 floats at the upper
# right; so all three can be shown together with any costume.

def it_collar(c, color, charm='bell'):
    c.move_to(94, 202); c.curve_to(120, 224, 180, 224, 206, 202)
    stroke(c, darker(color, 0.45), 15)
    c.move_to(94, 202); c.curve_to(120, 224, 180, 224, 206, 202)
    stroke(c, color, 10)
    if charm == 'bell':
        circle(c, 150, 229, 12)
        c.set_source(P._gold_grad(216, 242)); c.fill_preserve(); stroke(c, P.GOLD_D, 3)
        c.move_to(141, 231); c.line_to(159, 231); stroke(c, P.GOLD_D, 2.5)
    elif charm == 'heart':
        heart(c, 150, 230, 11); fs(c, '#ff5e8a', '#c8345a', 3)
    elif charm == 'star':
        rounded_star(c, 150, 230, 14, 0.55); fs(c, P.GOLD, P.GOLD_D, 3)
    elif charm == 'gem':
        c.move_to(150, 218); c.line_to(162, 228); c.line_to(150, 244); c.line_to(138, 228); c.close_path()
        fs(c, '#7fe0f2', '#3aa0c0', 3)
    elif charm == 'tag':
        circle(c, 150, 230, 12); fs(c, '#c8ccd8', '#8a90a8', 3)
        P.heart(c, 150, 230, 5); fill(c, '#8a90a8')


def it_bowtie(c, color):
    P.bow(c, 150, 212, color, 20)


def it_pearls(c, color):
    for i in range(11):
        t = i / 10.0
        x = 96 + 108 * t
        y = 204 + 22 * math.sin(t * math.pi)
        circle(c, x, y, 7); fs(c, color, darker(color, 0.35), 2)
        gloss(c, x - 2, y - 2, 2, 2, 0.8)


def it_medal(c, color):
    c.move_to(128, 200); c.line_to(150, 236); c.line_to(172, 200)
    stroke(c, color, 9)
    circle(c, 150, 244, 16); c.set_source(P._gold_grad(228, 260)); c.fill_preserve()
    stroke(c, P.GOLD_D, 3)
    star(c, 150, 244, 8, 0.5); fill(c, '#fff4b0')


def it_scarf(c, color):
    P.scarf(c, color, lighter(color, 0.6))


def it_yarn(c, color):
    P.yarn(c, 52, 258, 22, color)


def it_fish(c, color):
    P.fish(c, 56, 266, 24, color)


def it_mouse(c, color):
    ellipse(c, 56, 268, 24, 16); fs(c, color, darker(color, 0.45), 3)
    circle(c, 44, 254, 8); fs(c, lighter(color, 0.3), darker(color, 0.45), 2.5)
    circle(c, 34, 268, 2.5); fill(c, '#3b2b3f')
    c.move_to(80, 270); c.curve_to(96, 268, 94, 284, 86, 286); stroke(c, darker(color, 0.3), 3)


def it_ball(c, color):
    circle(c, 54, 262, 22); fs(c, color, darker(color, 0.45), 3)
    c.save(); circle(c, 54, 262, 22); c.clip()
    c.move_to(30, 262); c.curve_to(44, 250, 64, 274, 78, 262)
    stroke(c, '#ffffff', 6); c.restore()
    gloss(c, 46, 252, 6, 4, 0.6)


def it_gift(c, color):
    rrect(c, 30, 246, 48, 38, 5); fs(c, color, darker(color, 0.45), 3)
    c.rectangle(50, 246, 8, 38); fill(c, '#ffffff')
    rrect(c, 26, 238, 56, 12, 4); fs(c, lighter(color, 0.2), darker(color, 0.45), 3)
    P.bow(c, 54, 236, '#ffffff', 10)


def it_cupcake(c, color):
    c.move_to(34, 262); c.line_to(74, 262); c.line_to(68, 288); c.line_to(40, 288); c.close_path()
    fs(c, color, darker(color, 0.4), 3)
    for x in (38, 50, 62, 72):
        circle(c, x, 260, 9)
    fs(c, '#fff4f8', '#e6b8cc', 2.5)
    circle(c, 54, 248, 6); fs(c, '#e8454f', '#a8243c', 2)


def it_donut(c, color):
    circle(c, 54, 266, 22); fs(c, '#f2c27a', '#c9904a', 3)
    circle(c, 54, 264, 18); fill(c, color)
    circle(c, 54, 266, 7); fs(c, '#ffffff', '#c9904a', 0.1)
    c.save(); circle(c, 54, 266, 7); c.set_operator(0); c.fill(); c.restore()
    for x, y, cc in ((44, 256, '#5ec8f2'), (64, 258, '#ffe066'), (60, 276, '#7cd67a'), (44, 274, '#ffffff')):
        rrect(c, x, y, 6, 3, 1.5); fill(c, cc)


def it_milk(c, color):
    rrect(c, 34, 246, 38, 42, 5); fs(c, '#ffffff', '#a9b0c8', 3)
    c.move_to(34, 246); c.line_to(42, 232); c.line_to(64, 232); c.line_to(72, 246); fs(c, color, darker(color, 0.4), 3)
    heart(c, 53, 268, 7); fill(c, color)


def it_potion(c, color):
    circle(c, 54, 268, 20); fs(c, (1, 1, 1, 0.6), '#8a90a8', 3)
    c.save(); circle(c, 54, 268, 18); c.clip()
    c.rectangle(30, 264, 50, 30); fill(c, color); c.restore()
    rrect(c, 46, 236, 16, 16, 3); fs(c, '#ffffff', '#8a90a8', 2.5)
    rrect(c, 44, 230, 20, 8, 3); fs(c, '#c98a4a', '#8a5a2a', 2)
    gloss(c, 46, 262, 4, 6, 0.7)


def it_flowerpot(c, color):
    c.move_to(36, 260); c.line_to(72, 260); c.line_to(66, 288); c.line_to(42, 288); c.close_path()
    fs(c, '#e0784a', '#a8502a', 3)
    c.move_to(54, 260); c.line_to(54, 236); stroke(c, '#5c9c4c', 4)
    P.flower(c, 54, 230, 18, color, '#ffe066')


def it_shell(c, color):
    c.move_to(30, 284); c.curve_to(30, 240, 80, 240, 80, 284); c.close_path()
    fs(c, color, darker(color, 0.4), 3)
    for k in (-16, -8, 0, 8, 16):
        c.move_to(55, 284); c.line_to(55 + k, 250)
    stroke(c, darker(color, 0.3), 2)


def it_heart_balloon(c, color):
    c.move_to(252, 96); c.curve_to(246, 130, 262, 160, 252, 196); stroke(c, '#a9a0b8', 2)
    heart(c, 252, 62, 26); fs(c, color, darker(color, 0.45), 3)
    gloss(c, 240, 52, 5, 8, 0.6)


def it_butterfly(c, color):
    P.butterfly(c, 254, 58, 30, color)


def it_star(c, color):
    rounded_star(c, 254, 56, 30, 0.55); fs(c, color, darker(color, 0.45), 3)
    circle(c, 246, 54, 3); fill(c, '#3b2b3f'); circle(c, 262, 54, 3); fill(c, '#3b2b3f')
    c.arc(254, 60, 5, 0.3, math.pi - 0.3); stroke(c, '#3b2b3f', 2)


def it_note(c, color):
    ellipse(c, 240, 78, 13, 9, -0.4); fs(c, color, darker(color, 0.45), 3)
    ellipse(c, 272, 70, 13, 9, -0.4); fs(c, color, darker(color, 0.45), 3)
    c.move_to(251, 74); c.line_to(251, 30); c.line_to(283, 22); c.line_to(283, 66)
    stroke(c, darker(color, 0.3), 5)


def it_moon(c, color):
    circle(c, 254, 56, 28); fs(c, color, darker(color, 0.4), 3)
    c.save(); circle(c, 268, 46, 24); c.set_operator(0); c.fill(); c.restore()
    sparkle(c, 276, 86, 7, '#ffffff')


def it_cloud(c, color):
    for x, y, r in ((236, 64, 16), (254, 52, 20), (272, 64, 16)):
        circle(c, x, y, r)
    rrect(c, 222, 60, 64, 22, 11)
    fs(c, color, darker(color, 0.3), 3)
    for x in (238, 254, 270):
        P.drop(c, x, 100, 6); fill(c, '#8fd6ff')


def it_sparkles(c, color):
    sparkle(c, 252, 56, 24, color)
    sparkle(c, 278, 90, 12, color)
    sparkle(c, 226, 26, 10, color)


def it_bird(c, color):
    ellipse(c, 254, 60, 24, 20); fs(c, color, darker(color, 0.45), 3)
    ellipse(c, 250, 64, 12, 8, -0.4); fs(c, lighter(color, 0.3), darker(color, 0.45), 2)
    poly = [(278, 58), (290, 62), (278, 66)]
    c.move_to(*poly[0]); c.line_to(*poly[1]); c.line_to(*poly[2]); c.close_path(); fill(c, '#ffb33c')
    circle(c, 266, 54, 3); fill(c, '#3b2b3f')


def it_bubble(c, color):
    circle(c, 254, 58, 28)
    c.set_source_rgba(*col(color)[:3], 0.25); c.fill_preserve(); stroke(c, color, 3)
    gloss(c, 242, 46, 7, 4, 0.8)
    circle(c, 228, 98, 9); stroke(c, color, 2)


def it_rainbow(c, color):
    for k, cc in enumerate(('#ff6b6b', '#ffb35c', '#ffe066', '#7cd67a', '#5ec8f2')):
        c.arc(254, 80, 38 - k * 6, math.pi, 2 * math.pi)
        stroke(c, cc, 6)
    for x in (214, 294):
        circle(c, x, 80, 10)
    fill(c, '#ffffff')


NECK = {'collar': it_collar, 'bowtie': it_bowtie, 'pearls': it_pearls, 'medal': it_medal,
        'scarf': it_scarf}
GROUND = {'yarn': it_yarn, 'fish': it_fish, 'mouse': it_mouse, 'ball': it_ball, 'gift': it_gift,
          'cupcake': it_cupcake, 'donut': it_donut, 'milk': it_milk, 'potion': it_potion,
          'flowerpot': it_flowerpot, 'shell': it_shell}
SKY = {'balloon': it_heart_balloon, 'butterfly': it_butterfly, 'star': it_star, 'note': it_note,
       'moon': it_moon, 'cloud': it_cloud, 'sparkles': it_sparkles, 'bird': it_bird,
       'bubble': it_bubble, 'rainbow': it_rainbow}

# Per cat: (neck item, ground item, floating item), each with its colour, chosen to suit the cat.
ITEMS = [
    (('collar', '#5ec8f2', 'bell'), ('yarn', '#ff7fb0'), ('butterfly', '#ffe066')),          # 0
    (('bowtie', '#bfe3ff'), ('ball', '#ffb6d9'), ('cloud', '#ffffff')),                      # 1
    (('collar', '#ff7fb0', 'heart'), ('cupcake', '#b8e0ff'), ('balloon', '#ff7fb0')),        # 2
    (('collar', '#e8454f', 'bell'), ('cupcake', '#ffd1e8'), ('sparkles', '#ffe066')),        # 3
    (('medal', '#6b4fc8'), ('potion', '#b08df2'), ('moon', '#ffe066')),                      # 4
    (('collar', '#3b3148', 'star'), ('ball', '#ff4d8d'), ('note', '#ff4d8d')),               # 5
    (('bowtie', '#e8453c'), ('milk', '#ffd23f'), ('star', '#ffd23f')),                       # 6
    (('scarf', '#8fb4f2'), ('yarn', '#c8b8f0'), ('moon', '#fff4b0')),                        # 7
    (('collar', '#e8554f', 'bell'), ('flowerpot', '#ffb3cf'), ('bird', '#ffd23f')),          # 8
    (('pearls', '#ffe0c8'), ('shell', '#ffb3cf'), ('balloon', '#ffb33c')),                   # 9
    (('bowtie', '#8fc5ff'), ('ball', '#ffd1e8'), ('star', '#fff0a0')),                       # 10
    (('collar', '#7fc4f2', 'tag'), ('fish', '#7fc4f2'), ('bubble', '#7fc4f2')),              # 11
    (('pearls', '#ffffff'), ('flowerpot', '#ff9fc0'), ('butterfly', '#ffb6d9')),             # 12
    (('medal', '#3d5aa0'), ('gift', '#5b7fc8'), ('cloud', '#e0e4f0')),                       # 13
    (('bowtie', '#c98a4a'), ('milk', '#f2c27a'), ('star', '#ffd45c')),                       # 14
    (('collar', '#7fc4f2', 'bell'), ('mouse', '#c8c0d8'), ('bubble', '#7fc4f2')),            # 15
    (('collar', '#6cc46a', 'heart'), ('cupcake', '#ff9fb0'), ('butterfly', '#ff9fb0')),      # 16
    (('pearls', '#f4f0ff'), ('gift', '#b08df2'), ('sparkles', '#ffe066')),                   # 17
    (('collar', '#4a78d8', 'gem'), ('potion', '#4fd1c5'), ('moon', '#ffd45c')),              # 18
    (('medal', '#e8454f'), ('gift', '#5a4a78'), ('sparkles', '#ffffff')),                    # 19
    (('bowtie', '#8c6446'), ('donut', '#ff9fc0'), ('cloud', '#fff2e0')),                     # 20
    (('collar', '#bfe8ff', 'heart'), ('donut', '#ffd1f0'), ('rainbow', '#ffffff')),          # 21
    (('medal', '#c9a24c'), ('potion', '#7fd08a'), ('moon', '#e8e0c8')),                      # 22
    (('collar', '#8fd67a', 'gem'), ('flowerpot', '#ffe066'), ('butterfly', '#c6ecb0')),      # 23
    (('bowtie', '#6fb0a0'), ('milk', '#d9826a'), ('note', '#6fb0a0')),                       # 24
    (('bowtie', '#ff6b6b'), ('ball', '#5ec8f2'), ('balloon', '#ffe066')),                    # 25
    (('pearls', '#ffe066'), ('flowerpot', '#ffd23f'), ('bird', '#8fd6ff')),                  # 26
    (('collar', '#ff9fc0', 'heart'), ('cupcake', '#b8e0ff'), ('sparkles', '#ff9fc0')),       # 27
    (('medal', '#b08df2'), ('gift', '#ffa888'), ('note', '#b08df2')),                        # 28
    (('collar', '#ff8fd1', 'star'), ('ball', '#c8a8ff'), ('star', '#9ee89a')),               # 29
    (('medal', '#e8454f'), ('gift', '#e8454f'), ('sparkles', '#ffd45c')),                    # 30
    (('pearls', '#ffd1e8'), ('flowerpot', '#ff9fc0'), ('butterfly', '#b08df2')),             # 31
    (('collar', '#3d4f8f', 'gem'), ('fish', '#ff9a5c'), ('moon', '#fff4b0')),                # 32
    (('bowtie', '#5ec8f2'), ('gift', '#ff8fb8'), ('balloon', '#5ec8f2')),                    # 33
    (('collar', '#3f6fd1', 'star'), ('shell', '#ffd1c8'), ('bird', '#ffffff')),              # 34
    (('collar', '#f2607a', 'heart'), ('milk', '#f2607a'), ('bubble', '#8fd6ff')),            # 35
    (('collar', '#ffd05c', 'bell'), ('ball', '#7fd08a'), ('cloud', '#ffffff')),              # 36
    (('medal', '#6d5cd6'), ('donut', '#7af0c8'), ('star', '#7af0c8')),                       # 37
    (('pearls', '#ffffff'), ('shell', '#ffb3cf'), ('bubble', '#4fc9c0')),                    # 38
    (('collar', '#2f2838', 'star'), ('gift', '#c98a4a'), ('bird', '#7cd67a')),               # 39
    (('bowtie', '#ff7fb0'), ('flowerpot', '#ff7fb0'), ('butterfly', '#ffe066')),             # 40
    (('medal', '#8d6bd6'), ('potion', '#5ec8f2'), ('moon', '#fff4b0')),                      # 41
    (('collar', '#6e4326', 'star'), ('fish', '#c9a24c'), ('cloud', '#ffe8c8')),              # 42
    (('medal', '#4d7fe8'), ('ball', '#e8454f'), ('star', '#ffd45c')),                        # 43
    (('collar', '#ff5e8a', 'heart'), ('gift', '#ff9fc0'), ('balloon', '#ff5e8a')),           # 44
    (('bowtie', '#6b3a1e'), ('potion', '#ff9a3c'), ('moon', '#ffab4f')),                     # 45
    (('collar', '#9a88b8', 'tag'), ('fish', '#98b888'), ('bubble', '#b8d8a8')),              # 46
    (('collar', '#e8454f', 'bell'), ('gift', '#4caf6a'), ('star', '#ffd45c')),               # 47
    (('medal', '#c8344a'), ('milk', '#e8454f'), ('cloud', '#c8ccd8')),                       # 48
    (('pearls', '#fff0a0'), ('gift', '#c8344a'), ('sparkles', '#ffd45c')),                   # 49
]
assert len(ITEMS) == 50


def item_surface(cat, j):
    """Item j (1..3) of a cat, on a transparent canvas the size of the cat picture."""
    s, c = surface(SIZE, SIZE)
    look = ITEMS[cat][j - 1]
    table = (NECK, GROUND, SKY)[j - 1]
    fn = table[look[0]]
    fn(c, *look[1:])
    return s
