"""Small cairo helpers shared by every picture generator."""
import math
import os

import cairo


def rgb(h, a=1.0):
    """'#rrggbb' -> (r, g, b, a) floats."""
    h = h.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    a = rgb(c1) if isinstance(c1, str) else c1
    b = rgb(c2) if isinstance(c2, str) else c2
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(4))


def darker(c, t=0.35):
    return mix(c, (0.18, 0.1, 0.2, 1.0), t)


def lighter(c, t=0.4):
    return mix(c, (1, 1, 1, 1), t)


def col(c):
    return rgb(c) if isinstance(c, str) else c


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def save(s, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.write_to_png(path)


def fill(c, color, preserve=False):
    c.set_source_rgba(*col(color))
    if preserve:
        c.fill_preserve()
    else:
        c.fill()


def stroke(c, color, w, preserve=False):
    c.set_source_rgba(*col(color))
    c.set_line_width(w)
    if preserve:
        c.stroke_preserve()
    else:
        c.stroke()


def fs(c, fillc, strokec=None, w=4.0):
    """Fill the current path and outline it (outline defaults to a darker fill)."""
    if strokec is None:
        strokec = darker(fillc, 0.45)
    fill(c, fillc, True)
    stroke(c, strokec, w)


def ellipse(c, x, y, rx, ry, angle=0.0):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    c.scale(max(rx, 0.01), max(ry, 0.01))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def circle(c, x, y, r):
    c.new_sub_path()
    c.arc(x, y, r, 0, 2 * math.pi)


def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def poly(c, pts, close=True):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()


def star(c, x, y, r, inner=0.5, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = rot + i * math.pi / n
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    poly(c, pts)


def rounded_star(c, x, y, r, inner=0.55, n=5, rot=-math.pi / 2):
    """A soft star: curves between the points."""
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = rot + i * math.pi / n
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    m = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % m][0]) / 2, (pts[i][1] + pts[(i + 1) % m][1]) / 2)
            for i in range(m)]
    c.move_to(*mids[-1])
    for i in range(m):
        c.curve_to(pts[i][0], pts[i][1], pts[i][0], pts[i][1], *mids[i])
    c.close_path()


def heart(c, x, y, s):
    """Heart centred on (x, y), about 2s wide."""
    c.move_to(x, y + s * 0.95)
    c.curve_to(x - s * 1.5, y - s * 0.05, x - s * 0.75, y - s * 1.15, x, y - s * 0.45)
    c.curve_to(x + s * 0.75, y - s * 1.15, x + s * 1.5, y - s * 0.05, x, y + s * 0.95)
    c.close_path()


def drop(c, x, y, s):
    c.move_to(x, y - s)
    c.curve_to(x + s * 0.2, y - s * 0.4, x + s * 0.7, y, x + s * 0.7, y + s * 0.35)
    c.arc(x, y + s * 0.35, s * 0.7, 0, math.pi)
    c.curve_to(x - s * 0.7, y, x - s * 0.2, y - s * 0.4, x, y - s)
    c.close_path()


def lin_grad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, cc in stops:
        g.add_color_stop_rgba(off, *col(cc))
    return g


def rad_grad(x, y, r0, r1, stops, x1=None, y1=None):
    g = cairo.RadialGradient(x, y, r0, x if x1 is None else x1, y if y1 is None else y1, r1)
    for off, cc in stops:
        g.add_color_stop_rgba(off, *col(cc))
    return g


def gloss(c, x, y, rx, ry, a=0.55):
    """A soft white highlight, the shine on balls, bubbles and gems."""
    c.save()
    ellipse(c, x, y, rx, ry, -0.5)
    c.set_source_rgba(1, 1, 1, a)
    c.fill()
    c.restore()


def scaled(src, w, h):
    """A copy of surface src scaled to w x h with a good filter."""
    s, c = surface(w, h)
    sw, sh = src.get_width(), src.get_height()
    c.scale(w / sw, h / sh)
    p = cairo.SurfacePattern(src)
    p.set_filter(cairo.FILTER_GOOD)
    c.set_source(p)
    c.paint()
    return s


def blit(dst_ctx, src, x, y, w=None, h=None):
    dst_ctx.save()
    dst_ctx.translate(x, y)
    if w is not None:
        dst_ctx.scale(w / src.get_width(), h / src.get_height())
    p = cairo.SurfacePattern(src)
    p.set_filter(cairo.FILTER_GOOD)
    dst_ctx.set_source(p)
    dst_ctx.paint()
    dst_ctx.restore()


def sparkle(c, x, y, r, color='#ffffff'):
    """Four-point twinkle."""
    c.move_to(x, y - r)
    c.curve_to(x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y)
    c.curve_to(x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r)
    c.curve_to(x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y)
    c.curve_to(x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r)
    c.close_path()
    fill(c, color)
