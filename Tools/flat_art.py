"""Flat, bright drawings for the asset scripts: each function returns SVG elements for a
sprite's "art" key (Assets/README.md), drawn in the sprite's own pixels, y down.

A drawing is made in a design box of its own and `fit` scales it evenly into the
sprite, centred, so one drawing serves a part at every size it is shown. Numbers are
written with two decimals, so the same tables always give the same files.
"""

import math

INK = "#2a1e28"
WHITE = "#ffffff"


def num(x):
    text = "%.2f" % x
    return text.rstrip("0").rstrip(".") if "." in text else text


def el(tag, **attrs):
    """One SVG element; keys with "_" are written with "-" (stroke_width)."""
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = num(value)
        parts.append('%s="%s"' % (key.rstrip("_").replace("_", "-"), value))
    return "<%s %s/>" % (tag, " ".join(parts))


def line_style(colour, width):
    return {"fill": "none", "stroke": colour, "stroke_width": width, "stroke_linecap": "round",
            "stroke_linejoin": "round"}


def fit(art, box, size, stretch=False):
    """`art` drawn in `box` (x, y, width, height), scaled evenly into `size`, centred; or
    stretched to fill it when `stretch` (a part laid over a wide place)."""
    bx, by, bw, bh = box
    w, h = size
    sx, sy = (w / bw, h / bh) if stretch else (min(w / bw, h / bh),) * 2
    return '<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (
        num((w - bw * sx) / 2 - bx * sx), num((h - bh * sy) / 2 - by * sy), num(sx), num(sy), art)


def mix(a, b, t):
    """Colour `a` moved `t` of the way to `b` ("#rrggbb")."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def darker(colour, t=0.35):
    return mix(colour, "#000000", t)


def lighter(colour, t=0.45):
    return mix(colour, "#ffffff", t)


def star_path(cx, cy, outer, inner, points=5):
    d = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        d.append("%s%s %s" % ("M" if i == 0 else "L", num(cx + math.cos(a) * r), num(cy + math.sin(a) * r)))
    return " ".join(d) + " Z"


def heart_path(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        num(cx), num(cy + s * 0.9), num(cx - s * 1.2), num(cy), num(cx - s * 0.6), num(cy - s * 0.9), num(cx),
        num(cy - s * 0.35), num(cx + s * 0.6), num(cy - s * 0.9), num(cx + s * 1.2), num(cy), num(cx),
        num(cy + s * 0.9)))


# ---- faces: the customers' icons and the reward's portraits ----


def face(skin, hair, style, extra=""):
    """A child's head in a 40 x 44 box: hair of a style, eyes, cheeks and a smile."""
    a = ""
    if style == "long":
        a += el("path", d="M6 22 Q4 40 10 42 L30 42 Q36 40 34 22 Z", fill=hair)
    a += el("circle", cx=20, cy=24, r=14, fill=skin, stroke=darker(skin, 0.4), stroke_width=1.2)
    if style in ("short", "long"):
        a += el("path", d="M6 22 Q8 8 20 8 Q32 8 34 22 Q28 14 20 15 Q12 14 6 22 Z", fill=hair)
    elif style == "spiky":
        a += el("path", d="M6 21 L8 10 L12 14 L15 6 L19 12 L23 5 L26 12 L30 8 L32 14 L34 21 Q20 13 6 21 Z",
                fill=hair)
    elif style == "buns":
        a += el("circle", cx=8, cy=11, r=5, fill=hair) + el("circle", cx=32, cy=11, r=5, fill=hair)
        a += el("path", d="M6 21 Q8 9 20 9 Q32 9 34 21 Q20 13 6 21 Z", fill=hair)
    elif style == "cap":
        a += el("path", d="M6 19 Q8 7 20 7 Q32 7 34 19 Z", fill=hair)
        a += el("rect", x=20, y=16, width=18, height=4, rx=2, fill=hair)
    for x in (14, 26):
        a += el("circle", cx=x, cy=24, r=2.2, fill=INK)
        a += el("circle", cx=x + 0.7, cy=23.2, r=0.7, fill=WHITE)
    a += el("circle", cx=10, cy=29, r=2.3, fill="#ff8c96", fill_opacity=0.55)
    a += el("circle", cx=30, cy=29, r=2.3, fill="#ff8c96", fill_opacity=0.55)
    a += el("path", d="M15 30 Q20 35 25 30", **line_style(INK, 1.6))
    return a + extra


FACE_BOX = (0, 2, 40, 42)


# ---- coins ----


def coin(size, metal, rim, emblem):
    """A coin of `size` pixels: rim, face, a shine and an emblem under its value."""
    r = size / 2
    a = el("circle", cx=r, cy=r, r=r - 0.6, fill=darker(metal, 0.25))
    a += el("circle", cx=r, cy=r, r=r * 0.8, fill=metal, stroke=rim, stroke_width=max(1.0, size * 0.05))
    if emblem == "star":
        a += el("path", d=star_path(r, r, r * 0.62, r * 0.27), fill=lighter(metal, 0.35))
    elif emblem == "leaf":
        a += el("ellipse", cx=r, cy=r, rx=r * 0.3, ry=r * 0.58, fill=lighter(metal, 0.35))
    elif emblem == "ring":
        a += el("circle", cx=r, cy=r, r=r * 0.55, fill="none", stroke=lighter(metal, 0.35),
                stroke_width=max(1.0, size * 0.07))
    a += el("path", d="M%s %s A%s %s 0 0 1 %s %s" % (num(r * 0.45), num(r * 0.7), num(r * 0.7), num(r * 0.7),
                                                        num(r * 1.1), num(r * 0.32)),
            **line_style(WHITE, max(1.0, size * 0.06)))
    return a


# ---- medals ----


def medal(size, metal, ribbon, ribbon2):
    """A medal on a ribbon in a `size` square: the ribbon's two tails, a disc with a star."""
    s = size / 84.0
    a = el("path", d="M%s 0 L%s 0 L%s %s L%s %s Z" % (num(18 * s), num(38 * s), num(50 * s), num(40 * s),
                                                       num(34 * s), num(44 * s)), fill=ribbon)
    a += el("path", d="M%s 0 L%s 0 L%s %s L%s %s Z" % (num(66 * s), num(46 * s), num(34 * s), num(40 * s),
                                                        num(50 * s), num(44 * s)), fill=ribbon2)
    a += el("circle", cx=42 * s, cy=56 * s, r=26 * s, fill=darker(metal, 0.2))
    a += el("circle", cx=42 * s, cy=56 * s, r=21 * s, fill=metal, stroke=lighter(metal, 0.4), stroke_width=2 * s)
    a += el("path", d=star_path(42 * s, 57 * s, 15 * s, 6.5 * s), fill=lighter(metal, 0.5))
    return a


# ---- Zoz's shirt prints and toy bodies ----

# The prints of Zoz's shirts by name, each drawn in a 40 x 40 box (PRINT_BOX). "abc" is
# three letter blocks: its letters are the picture's words (`abc_words`).
PRINT_BOX = (0, 0, 40, 40)
PRINT_ABC_BLOCKS = [(1, 22, "#ff6f6f", "A"), (14, 4, "#ffd23f", "B"), (26, 22, "#6fb8ff", "C")]


def fit_point(box, size, x, y):
    """Where the point (x, y) of a drawing in `box` lands once `fit` scales it into `size`."""
    bx, by, bw, bh = box
    s = min(size[0] / bw, size[1] / bh)
    return [round((size[0] - bw * s) / 2 + (x - bx) * s, 2), round((size[1] - bh * s) / 2 + (y - by) * s, 2)], s


def abc_words(box, size):
    """The letters on the "abc" print's blocks once it is fitted into `size`, as `words`."""
    words = []
    for x, y, _, letter in PRINT_ABC_BLOCKS:
        at, s = fit_point(box, size, x + 6.5, y + 7)
        words.append({"text": letter, "at": at, "size": max(6, round(9 * s)), "color": INK})
    return words


def sunny_face(fill, edge):
    return (el("circle", cx=20, cy=20, r=17.5, fill=fill, stroke=edge, stroke_width=2)
            + el("path", d="M8 14 A14 14 0 0 1 18 6", **line_style(WHITE, 2)))


def shirt_print(name):
    """Zoz's shirt print `name` as a picture in PRINT_BOX."""
    yellow, edge = "#ffd23f", "#c98a00"
    if name == "abc":
        return "".join(el("rect", x=x, y=y, width=13, height=14, rx=2.5, fill=fill, stroke=darker(fill, 0.4),
                          stroke_width=1.5) for x, y, fill, _ in PRINT_ABC_BLOCKS)
    if name == "smiley":
        return (sunny_face(yellow, edge) + el("ellipse", cx=14, cy=16, rx=2.4, ry=3.4, fill=INK)
                + el("ellipse", cx=26, cy=16, rx=2.4, ry=3.4, fill=INK)
                + el("path", d="M11 24 Q20 33 29 24", **line_style(INK, 2.4)))
    if name == "love":
        return (el("path", d=heart_path(20, 21, 20), fill="#e8365d", stroke="#9a1a38", stroke_width=2)
                + el("path", d="M9 16 Q10 12 13 11", **line_style(WHITE, 2.2)))
    if name == "cool":
        # A grin under dark glasses.
        glass = "M%s 13 L%s 13 Q%s 22 %s 22 Q%s 22 %s 13 Z"
        return (sunny_face(yellow, edge)
                + el("path", d=glass % (6, 18, 18, 12, 6, 6), fill=INK)
                + el("path", d=glass % (22, 34, 34, 28, 22, 22), fill=INK)
                + el("path", d="M17 14 L23 14", **line_style(INK, 2))
                + el("path", d="M3 13 L37 13", **line_style(INK, 2))
                + el("path", d="M8 16 L10 15", **line_style(WHITE, 1.2)) + el("path", d="M24 16 L26 15",
                                                                                **line_style(WHITE, 1.2))
                + el("path", d="M13 27 Q21 32 28 25", **line_style(INK, 2.2)))
    if name == "flower":
        a = el("path", d="M20 26 Q21 33 20 39", **line_style("#3f9a2a", 3))
        a += el("path", d="M20 34 Q27 27 32 31 Q27 36 20 34 Z", fill="#5fbf3a")
        for i in range(6):
            t = math.pi / 3 * i
            a += el("circle", cx=20 + math.cos(t) * 9, cy=16 + math.sin(t) * 9, r=6.5, fill="#ff7ab8",
                    stroke="#c2407a", stroke_width=1.2)
        return a + el("circle", cx=20, cy=16, r=6, fill=yellow, stroke=edge, stroke_width=1.2)
    if name == "star":
        return (el("path", d=star_path(20, 21, 19, 8), fill=yellow, stroke=edge, stroke_width=2,
                   stroke_linejoin="round")
                + el("path", d=star_path(20, 21, 9, 4), fill=lighter(yellow, 0.5)))
    if name == "bolt":
        return el("path", d="M25 1 L7 23 L18 23 L13 39 L33 15 L22 15 L27 1 Z", fill=yellow, stroke="#e0602a",
                  stroke_width=2, stroke_linejoin="round")
    # chicken: a round white hen with her red comb, beak and feet
    a = "".join(el("path", d="M%s 33 L%s 39 M%s 39 L%s 39" % (x, x, x - 3, x + 3), **line_style("#f08c00", 1.8))
                for x in (16, 23))
    a += el("ellipse", cx=20, cy=24, rx=15, ry=11, fill=WHITE, stroke="#8a7a60", stroke_width=1.6)
    a += el("circle", cx=26, cy=13, r=8, fill=WHITE, stroke="#8a7a60", stroke_width=1.6)
    a += el("path", d="M22 6 Q23 1 26 4 Q28 0 30 5 Q33 4 31 8 Z", fill="#e53935")
    a += el("path", d="M33 12 L39 14 L33 16 Z", fill="#f08c00")
    a += el("path", d="M32 17 Q34 21 31 21 Q30 19 32 17 Z", fill="#e53935")
    a += el("circle", cx=28, cy=11, r=1.6, fill=INK)
    return a + el("path", d="M9 22 Q16 20 20 27 Q13 31 9 22 Z", fill="#ece4d4")


# Zoz's toy bodies by the body option's value: fill, and the marks over it ("spots",
# "stars" or "stripes", in the colours that follow, taken in turn). The rainbow bodies
# are blue, brown and pink with no yellow, as the customers' colour requests take them.
RAINBOW = ["#3f7fe0", "#ff8fc8", "#e53935", "#43a047", "#a0642e", "#ffffff"]
ZOZ_BODIES = [("#3f7fe0", "spots", ["#ff8fc8"]), ("#8b5a2b", None, []), ("#f06aa8", "spots", ["#7a4a22"]),
              ("#f2c230", None, []), ("#8e4fc4", "spots", ["#ffd23f"]), ("#3f7fe0", "stripes", ["#ffd23f"]),
              ("#8b5a2b", "spots", RAINBOW), ("#2f4fa8", "stars", RAINBOW[1:] + RAINBOW[:1])]
ZOZ_BODY_BOX = (6, 4, 60, 88)


def zoz_body(option):
    """Zoz's toy body of a body option, in toy_body's 72 x 92 box: its marks laid over the
    plain body inside the body's own outline."""
    fill, pattern, colours = ZOZ_BODIES[option]
    marks = ""
    if pattern == "stripes":
        for i, y in enumerate((14, 30, 46, 62)):
            marks += el("rect", x=0, y=y, width=72, height=7, fill=colours[i % len(colours)])
    elif pattern:
        for i, (x, y) in enumerate([(26, 18), (46, 24), (30, 38), (50, 46), (22, 58), (42, 64), (36, 74)]):
            colour = colours[i % len(colours)]
            marks += (el("path", d=star_path(x, y, 6.5, 2.8), fill=colour) if pattern == "stars"
                      else el("circle", cx=x, cy=y, r=4.5, fill=colour))
    return toy_body(fill, None, None) + ('<g clip-path="url(#toy)">%s</g>' % marks if marks else "")


# ---- toys ----


def toy_body(fill, pattern, mark):
    """A plush toy's body in 72 x 92: arms and legs round a soft middle, stitched down the front."""
    edge = darker(fill, 0.4)
    shape = ("M36 6 C56 6 62 24 60 46 C58 66 54 80 36 80 C18 80 14 66 12 46 C10 24 16 6 36 6 Z")
    a = ""
    for x in (14, 58):
        a += el("ellipse", cx=x, cy=34, rx=9, ry=15, fill=fill, stroke=edge, stroke_width=2)
    for x in (24, 48):
        a += el("ellipse", cx=x, cy=82, rx=11, ry=8, fill=fill, stroke=edge, stroke_width=2)
    a += '<clipPath id="toy"><path d="%s"/></clipPath>' % shape
    a += el("path", d=shape, fill=fill, stroke=edge, stroke_width=2)
    if pattern:
        marks = ""
        for i, (x, y) in enumerate([(24, 20), (46, 24), (30, 40), (50, 48), (22, 60), (40, 66), (36, 14)]):
            if pattern == "stars":
                marks += el("path", d=star_path(x, y, 6, 2.6), fill=mark)
            elif pattern == "hearts":
                marks += el("path", d=heart_path(x, y, 5), fill=mark)
            else:
                marks += el("circle", cx=x, cy=y, r=4, fill=mark)
        a += '<g clip-path="url(#toy)">%s</g>' % marks
    a += el("ellipse", cx=36, cy=50, rx=13, ry=16, fill=WHITE, fill_opacity=0.3)
    a += el("path", d="M36 10 L36 78", stroke=edge, stroke_width=1.2, stroke_dasharray="3 3", fill="none")
    return a
