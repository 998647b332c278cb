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


def minted_coin(size, metal, glow=None):
    """A coin seen flat in a `size` square: a milled edge, a raised rim round its face and
    a shine, its face left plain for the value; `glow` rings it when it is picked up."""
    r = size / 2
    edge = darker(metal, 0.35)
    a = el("circle", cx=r, cy=r, r=r - 0.5, fill=edge)
    teeth = max(12, int(size * 1.2))
    a += el("circle", cx=r, cy=r, r=r - 1.1, fill="none", stroke=darker(metal, 0.15), stroke_width=1.0,
            stroke_dasharray="%s %s" % (num(math.pi * (r - 1.1) / teeth), num(math.pi * (r - 1.1) / teeth)))
    a += el("circle", cx=r, cy=r, r=r * 0.8, fill=metal)
    a += el("circle", cx=r, cy=r, r=r * 0.68, fill=lighter(metal, 0.12), stroke=darker(metal, 0.12),
            stroke_width=max(0.8, size * 0.035))
    a += el("path", d="M%s %s A%s %s 0 0 1 %s %s" % (num(r * 0.42), num(r * 0.78), num(r * 0.6), num(r * 0.6),
                                                        num(r * 0.92), num(r * 0.36)),
            stroke_opacity=0.8, **line_style(WHITE, max(1.0, size * 0.07)))
    if glow:
        a += el("circle", cx=r, cy=r, r=r - 1.3, fill="none", stroke=glow, stroke_width=2.6)
    return a


def coin_value(size, value, metal):
    """The value on a `minted_coin` face, as the "words" of its sprite."""
    text = str(value)
    tall = max(7, round(size * (0.56 if len(text) < 2 else 0.44)))
    return [{"text": text, "at": [size / 2, size / 2 + 0.5], "size": tall, "color": darker(metal, 0.7)}]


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


# ---- shirt prints ----


def shirt_print(kind, cx, cy, size):
    """The picture printed on Zoz's shirt of that kind, `size` pixels across, centred on
    (cx, cy): a smiley, a heart for "love", sunglasses for "cool", a flower, a star, a
    bolt or a chick. None for "abc", whose print is its letters."""
    prints = {
        "smiley": el("circle", cx=0, cy=0, r=9.5, fill="#ffd23f", stroke="#c89400", stroke_width=1)
        + el("ellipse", cx=-3.4, cy=-2.6, rx=1.4, ry=2, fill=INK) + el("ellipse", cx=3.4, cy=-2.6, rx=1.4, ry=2,
                                                                       fill=INK)
        + el("path", d="M-5.5 2.5 Q0 8.5 5.5 2.5", **line_style(INK, 1.6)),
        "love": el("path", d=heart_path(0, -1.5, 11), fill="#e0245e", stroke=darker("#e0245e", 0.3),
                   stroke_width=0.8) + el("ellipse", cx=-5, cy=-4.5, rx=2.2, ry=1.5, fill=WHITE, fill_opacity=0.6),
        "cool": el("path", d="M-10 -3 L10 -3", **line_style(INK, 1.6))
        + "".join(el("path", d="M%s -3.5 L%s -3.5 Q%s 5 %s 4 Q%s 5 %s -3.5 Z" % (
            num(x - 5), num(x + 5), num(x + 5), num(x), num(x - 5), num(x - 5)), fill=INK)
            + el("path", d="M%s -1.5 L%s 0.5" % (num(x - 2.5), num(x - 1)), **line_style(WHITE, 1))
            for x in (-4.8, 4.8)),
        "flower": "".join(el("circle", cx=5 * math.cos(k * math.pi / 3), cy=5 * math.sin(k * math.pi / 3), r=4,
                             fill="#ff6fb5") for k in range(6))
        + el("circle", cx=0, cy=0, r=3.6, fill="#ffd23f"),
        "star": el("path", d=star_path(0, 0.5, 10, 4.2), fill="#f5b400", stroke=darker("#f5b400", 0.3),
                   stroke_width=0.8),
        "bolt": el("path", d="M2 -10 L-6 1.5 L-1 1.5 L-3 10 L6 -2 L1 -2 Z", fill="#f28c00",
                   stroke=darker("#f28c00", 0.3), stroke_width=0.8, stroke_linejoin="round"),
        "chicken": el("circle", cx=0, cy=1.5, r=8, fill="#ffe04a", stroke="#e0a800", stroke_width=0.8)
        + el("path", d="M-2.5 -6 L-1 -9.5 L0.5 -6.5 L2 -9.5 L3 -5.5 Z", fill="#e53935")
        + el("circle", cx=2.5, cy=-0.5, r=1.2, fill=INK) + el("path", d="M7 0 L10.5 1.5 L7 3 Z", fill="#f08c00"),
    }
    if kind not in prints:
        return None
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (num(cx), num(cy), num(size / 20.0), prints[kind])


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


# ---- Zoz's toy bodies ----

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


# ---- locks ----


def padlock(cx, cy, size, metal="#f2c230"):
    """A shut padlock `size` pixels tall, centred on (cx, cy): a steel shackle over a body
    of `metal` with a keyhole, for a thing a child cannot open yet."""
    edge = darker(metal, 0.4)
    a = el("path", d="M-6 -2 V-9 A6 6 0 0 1 6 -9 V-2", **line_style("#9aa3ad", 3.4))
    a += el("path", d="M-6 -2 V-9 A6 6 0 0 1 6 -9 V-2", **line_style("#5d6670", 1.2))
    a += el("rect", x=-9.5, y=-3, width=19, height=15, rx=3, fill=metal, stroke=edge, stroke_width=1.2)
    a += el("rect", x=-7.5, y=-1.5, width=4, height=11.5, rx=1.5, fill=WHITE, fill_opacity=0.35)
    a += el("circle", cx=0, cy=3, r=2.3, fill=INK) + el("path", d="M-1.2 3.5 L1.2 3.5 L0.8 8 L-0.8 8 Z", fill=INK)
    # The drawing spans y -17 to 12.6 round x = 0.
    scale = size / 29.6
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (num(cx), num(cy + 2.2 * scale), num(scale), a)


# ---- arrows ----


def turn_arrow(cx, cy, size, colour):
    """A round arrow turning clockwise, `size` pixels across, centred on (cx, cy): the
    sign on a button that turns a thing."""
    r = 7.0
    start, end = math.radians(-50), math.radians(220)
    x0, y0 = r * math.cos(start), r * math.sin(start)
    x1, y1 = r * math.cos(end), r * math.sin(end)
    a = el("path", d="M%s %s A%s %s 0 1 1 %s %s" % (num(x0), num(y0), num(r), num(r), num(x1), num(y1)),
           **line_style(colour, 2.6))
    # The head points on along the turn, from the arc's end.
    tx, ty = -math.sin(end), math.cos(end)
    nx, ny = math.cos(end), math.sin(end)
    a += el("path", d="M%s %s L%s %s L%s %s Z" % (num(x1 + tx * 5), num(y1 + ty * 5), num(x1 + nx * 4.2),
                                                   num(y1 + ny * 4.2), num(x1 - nx * 4.2), num(y1 - ny * 4.2)),
            fill=colour, stroke=colour, stroke_width=1, stroke_linejoin="round")
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (num(cx), num(cy), num(size / 22.0), a)
