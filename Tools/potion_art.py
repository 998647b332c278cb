"""Rud's potion drawings: the 24 ingredients of the potion mixer and the things its
potions smell of, shared by the mixer's scene (potion_mixer.py) and Rud's option
pickers (option_pickers.py).

Every drawing is made in a 40 x 40 box (y down) and scaled into its sprite with
`flat_art.fit`; `INGREDIENTS` and `SMELLS` map a picture's name to its drawing.
"""

from flat_art import INK, WHITE, darker, el, lighter, line_style, num

BOX = (0, 0, 40, 40)


def stink(x, y, colour="#6aa82a"):
    """Three wavy lines rising from (x, y): the thing smells."""
    a = ""
    for dx in (-6, 0, 6):
        a += el("path", d="M%d %d q-3 -4 0 -7 q3 -3 0 -7" % (x + dx, y), **line_style(colour, 1.6))
    return a


def drop(cx, top, size, fill):
    """A water drop hanging from its point at (cx, top)."""
    points = (cx, top, cx + size * 0.2, top + size * 0.5, cx + size * 0.5, top + size * 1.1, size * 0.5, size * 0.5,
              cx - size * 0.5, top + size * 1.1, cx - size * 0.2, top + size * 0.5, cx, top)
    return el("path", d="M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % tuple(num(p) for p in points),
              fill=fill, stroke=darker(fill, 0.3), stroke_width=1)


def cheese_wedge(fill, rind, holes):
    """A wedge of cheese seen from its cut side, holes in its face."""
    a = el("path", d="M3 30 L3 20 L37 11 L37 30 Z", fill=fill, stroke=darker(fill, 0.4), stroke_width=1.5,
           stroke_linejoin="round")
    a += el("path", d="M3 20 L37 11 L27 6 Z", fill=lighter(fill, 0.35), stroke=darker(fill, 0.4), stroke_width=1.5,
            stroke_linejoin="round")
    a += el("path", d="M37 11 L37 30", **line_style(rind, 3))
    for x, y, r in holes:
        a += el("circle", cx=x, cy=y, r=r, fill=darker(fill, 0.2))
    return a


def cheese():
    return cheese_wedge("#f7d03c", "#e0a810", [(12, 24, 2.5), (22, 19, 2), (28, 25, 3), (33, 17, 1.5)])


def limburger_cheese():
    return (cheese_wedge("#efe2a0", "#d08a3a", [(14, 25, 2), (27, 22, 2.5)])
            + stink(16, 14) + stink(30, 9, "#8ab83a"))


def tomato(cx, cy, r):
    a = el("circle", cx=cx, cy=cy, r=r, fill="#e0302a", stroke="#8a1a12", stroke_width=1.2)
    a += el("path", d="M%s %s l-3 -2 l3 0 l0 -3 l2 3 l3 -1 l-2 3 Z" % (cx - 1, cy - r + 2), fill="#3a9a2a")
    a += el("ellipse", cx=cx - r * 0.4, cy=cy - r * 0.3, rx=r * 0.2, ry=r * 0.3, fill=WHITE, fill_opacity=0.5)
    return a


def tomato_sauce():
    a = el("path", d="M4 20 L36 20 Q36 36 20 36 Q4 36 4 20 Z", fill="#f4f0e8", stroke="#8a7a6a", stroke_width=1.5)
    a += el("ellipse", cx=20, cy=20, rx=16, ry=4, fill="#d8342a", stroke="#8a7a6a", stroke_width=1.5)
    a += el("path", d="M12 20 q2 3 4 0 q2 3 4 0", **line_style("#a01a12", 1))
    return a + tomato(27, 12, 6.5)


def garlic():
    a = el("path", d="M20 4 Q22 10 30 16 Q38 24 32 32 Q26 37 20 37 Q14 37 8 32 Q2 24 10 16 Q18 10 20 4 Z",
           fill="#f6f2e4", stroke="#a89a70", stroke_width=1.5)
    for d in ("M20 9 Q12 20 15 36", "M20 9 Q28 20 25 36", "M20 9 L20 37"):
        a += el("path", d=d, **line_style("#cfc4a0", 1.2))
    a += el("path", d="M15 37 L13 39 M20 37 L20 39.5 M25 37 L27 39", **line_style("#a89a70", 1.2))
    return a + el("path", d="M18 5 L20 1 L22 5", **line_style("#a89a70", 1.5))


def cream_cheese():
    a = el("path", d="M6 18 L34 18 L31 36 L9 36 Z", fill="#7ab8e8", stroke="#2a6a9a", stroke_width=1.5)
    a += el("rect", x=5, y=15, width=30, height=5, rx=2, fill="#5a9ad0", stroke="#2a6a9a", stroke_width=1.5)
    a += el("path", d="M9 15 Q10 8 16 9 Q18 3 24 6 Q31 6 31 15 Z", fill="#fdfaf2", stroke="#b8b0a0", stroke_width=1.2)
    a += el("path", d="M15 12 Q20 9 25 12", **line_style("#d8d0c0", 1))
    return a + el("rect", x=12, y=24, width=16, height=7, rx=2, fill=WHITE)


def cracker(x, y, s, fill):
    a = el("rect", x=x, y=y, width=s, height=s, rx=2, fill=fill, stroke=darker(fill, 0.4), stroke_width=1.2)
    for i in (0.25, 0.5, 0.75):
        for j in (0.3, 0.7):
            a += el("circle", cx=x + s * i, cy=y + s * j, r=0.9, fill=darker(fill, 0.35))
    return a


def crackers():
    return cracker(4, 14, 20, "#d8a458") + cracker(16, 6, 20, "#e8b86a") + cracker(12, 18, 20, "#e0b064")


def strawberry():
    a = el("path", d="M20 38 Q6 30 6 18 Q6 10 14 10 Q20 12 26 10 Q34 10 34 18 Q34 30 20 38 Z", fill="#e8344a",
           stroke="#8a1020", stroke_width=1.2)
    for x, y in ((13, 17), (20, 16), (27, 17), (11, 24), (18, 23), (25, 24), (29, 22), (15, 30), (22, 30)):
        a += el("ellipse", cx=x, cy=y, rx=0.9, ry=1.4, fill="#ffe070")
    a += el("path", d="M10 11 L16 9 L14 5 L20 8 L26 5 L24 9 L30 11 L20 13 Z", fill="#3a9a2a",
            stroke="#1f6a1a", stroke_width=1)
    return a + el("path", d="M20 8 L21 2", **line_style("#1f6a1a", 1.5))


def oats():
    a = el("path", d="M4 20 L36 20 Q36 36 20 36 Q4 36 4 20 Z", fill="#5a9ad0", stroke="#2a5a8a", stroke_width=1.5)
    a += el("ellipse", cx=20, cy=20, rx=16, ry=4, fill="#dcc48e")
    for x, y, t in ((9, 18, 20), (14, 15, -30), (20, 17, 10), (26, 14, 40), (31, 18, -20), (17, 11, 60),
                    (23, 10, -10), (12, 21, 0), (28, 21, 30)):
        a += ('<ellipse cx="%d" cy="%d" rx="3" ry="2" transform="rotate(%d %d %d)" fill="#e8d4a0" '
              'stroke="#a08050" stroke-width="0.8"/>' % (x, y, t, x, y))
    return a


def chip(cx, base, s):
    """A chocolate chip: a drop standing on its flat foot."""
    points = (cx - s, base, cx - s * 0.6, base - s, cx, base - s * 1.6, cx + s * 0.6, base - s, cx + s, base, cx,
              base + s * 0.5, cx - s, base)
    return el("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(num(p) for p in points),
              fill="#6b3f1e", stroke="#2e1808", stroke_width=1.2, stroke_linejoin="round")


def chocolate_chip():
    return (chip(13, 34, 8) + chip(28, 32, 7) + chip(20, 18, 7)
            + el("path", d="M10 27 Q11 24 13 23", **line_style("#a87850", 1.2))
            + el("path", d="M18 12 Q19 9 21 8", **line_style("#a87850", 1.2)))


def butter():
    a = el("ellipse", cx=20, cy=31, rx=18, ry=5, fill="#e8eef4", stroke="#8a9aa8", stroke_width=1.2)
    a += el("path", d="M6 20 L26 14 L36 18 L36 26 L16 32 L6 28 Z", fill="#ffe680", stroke="#c8a830", stroke_width=1.2,
            stroke_linejoin="round")
    a += el("path", d="M6 20 L26 14 L36 18 L16 24 Z", fill="#fff2b0", stroke="#c8a830", stroke_width=1.2,
            stroke_linejoin="round")
    a += el("path", d="M16 24 L16 32", **line_style("#c8a830", 1.2))
    return a + el("path", d="M22 26 L32 22 L32 25 L22 29 Z", fill="#e8f0ff", stroke="#7a9ac8", stroke_width=1)


def rose():
    a = el("path", d="M20 22 Q18 30 20 39", **line_style("#2f7a2a", 2.2))
    a += el("path", d="M20 31 Q12 26 9 30 Q14 35 20 31 Z", fill="#3a9a2a")
    a += el("path", d="M20 28 Q28 24 31 27 Q26 32 20 28 Z", fill="#3a9a2a")
    a += el("path", d="M9 12 Q8 24 20 25 Q32 24 31 12 Q26 16 20 14 Q14 16 9 12 Z", fill="#c8244e")
    a += el("circle", cx=20, cy=11, r=8, fill="#e8427a", stroke="#a01848", stroke_width=1.2)
    return a + el("path", d="M20 11 m-1 0 a2 2 0 1 1 3 1 a4 4 0 1 1 -6 -3 a5.5 5.5 0 0 1 9 1",
                  **line_style("#a01848", 1.3))


def blue_bell():
    a = el("path", d="M8 39 Q8 14 22 6 Q30 4 34 8", **line_style("#2f7a2a", 2))
    for x, y in ((12, 22), (20, 12), (30, 11)):
        a += el("path", d="M%s %s l0 3" % (x, y - 3), **line_style("#2f7a2a", 1.5))
        # A bell hanging from its stalk, its rim cut in points.
        a += el("path", d="M%d %d Q%d %d %d %d L%d %d L%d %d L%d %d L%d %d L%d %d L%d %d Q%d %d %d %d Z" % (
            x, y, x + 5, y, x + 5, y + 7, x + 6, y + 10, x + 2, y + 8, x, y + 10, x - 2, y + 8, x - 6, y + 10,
            x - 5, y + 7, x - 5, y, x, y), fill="#5a7ae8", stroke="#2a3a8a", stroke_width=1)
    return a + el("path", d="M8 34 Q2 26 4 20 Q10 26 8 34 Z", fill="#3a9a2a")


def lavender():
    a = ""
    for x0, x1 in ((12, 8), (20, 20), (28, 32)):
        a += el("path", d="M20 39 Q%s 26 %s 8" % (x0, x1), **line_style("#4a8a3a", 1.6))
        for k in range(6):
            t = k / 6.0
            x = x1 + (x0 - x1) * t * 0.6
            y = 6 + k * 3.2
            a += el("ellipse", cx=x - 1.5, cy=y, rx=1.8, ry=1.5, fill="#a77ad8")
            a += el("ellipse", cx=x + 1.5, cy=y + 1, rx=1.8, ry=1.5, fill="#8a5ac0")
    return a


def wood():
    a = el("path", d="M10 12 L32 12 Q40 20 32 28 L10 28 Z", fill="#a0683a", stroke="#5a3418", stroke_width=1.5)
    a += el("path", d="M14 17 L30 17 M16 23 L28 23", **line_style("#7a4a24", 1.2))
    a += el("ellipse", cx=10, cy=20, rx=7, ry=8, fill="#e0b078", stroke="#5a3418", stroke_width=1.5)
    a += el("ellipse", cx=10, cy=20, rx=4, ry=5, fill="none", stroke="#b07a48", stroke_width=1)
    return a + el("circle", cx=10, cy=20, r=1.5, fill="#b07a48")


def puff(cx, cy, r, fill, edge):
    return "".join(el("circle", cx=cx + dx * r, cy=cy + dy * r, r=r * s, fill=fill, stroke=edge, stroke_width=1)
                   for dx, dy, s in ((-0.7, 0.2, 0.7), (0.7, 0.2, 0.7), (0, -0.2, 0.9))) + el(
        "ellipse", cx=cx, cy=cy + r * 0.3, rx=r * 1.2, ry=r * 0.5, fill=fill)


def smoke():
    return (puff(20, 31, 7, "#9aa0a8", "#5a6068") + puff(15, 19, 6, "#b4b9c0", "#6a7078")
            + puff(24, 8, 5, "#cdd1d6", "#7a8088"))


def marshmallow():
    a = el("path", d="M4 38 L22 18", **line_style("#a0683a", 2.2))
    a += el("rect", x=17, y=4, width=18, height=20, rx=6, fill="#fde8f0", stroke="#d0a0b8", stroke_width=1.5,
            transform="rotate(-40 26 14)")
    a += el("ellipse", cx=23, cy=11, rx=3, ry=5, fill=WHITE, transform="rotate(-40 23 11)")
    return a + el("path", d="M30 20 Q33 17 32 13", **line_style("#c89060", 2))


def wave():
    """The sea: a curling wave with foam over deeper water."""
    a = el("path", d="M0 40 L0 22 Q8 16 14 22 Q20 28 26 20 Q30 12 24 8 Q34 8 38 18 Q40 24 40 30 L40 40 Z",
           fill="#4ab0e0", stroke="#1a6a9a", stroke_width=1.5)
    a += el("path", d="M26 20 Q30 12 24 8 Q34 8 38 18", **line_style(WHITE, 2.2))
    a += el("path", d="M2 30 q4 -3 8 0 q4 3 8 0 M20 34 q4 -3 8 0 q4 3 8 0", **line_style("#bfe8f8", 1.5))
    return a


def salt_water():
    a = wave()
    for x, y in ((7, 8), (13, 4), (10, 13)):
        a += el("rect", x=x, y=y, width=3, height=3, fill=WHITE, stroke="#7a9aaa", stroke_width=0.8,
                transform="rotate(20 %d %d)" % (x, y))
    return a


def sand():
    a = el("path", d="M2 36 Q8 18 20 16 Q32 18 38 36 Z", fill="#ecd08c", stroke="#a88a40", stroke_width=1.5)
    for x, y in ((12, 30), (18, 24), (24, 29), (28, 33), (16, 34), (22, 20)):
        a += el("circle", cx=x, cy=y, r=0.9, fill="#b89850")
    a += el("path", d="M25 14 L32 4", **line_style("#e53935", 2))
    return a + el("path", d="M21 14 Q22 22 27 20 L30 15 Z", fill="#e53935", stroke="#8a1a12", stroke_width=1)


def sun(cx, cy, r, rays=True):
    a = ""
    if rays:
        for k in range(8):
            a += ('<path d="M%s %s L%s %s" transform="rotate(%d %s %s)" fill="none" stroke="#f0a020" '
                  'stroke-width="1.6" stroke-linecap="round"/>' % (cx, cy - r - 1.5, cx, cy - r - 4, k * 45, cx, cy))
    return a + el("circle", cx=cx, cy=cy, r=r, fill="#ffd23f", stroke="#f0a020", stroke_width=1)


def sun_screen():
    a = el("path", d="M10 10 L30 10 L28 34 L12 34 Z", fill="#fff4c0", stroke="#e09a20", stroke_width=1.5,
           stroke_linejoin="round")
    a += el("rect", x=14, y=3, width=12, height=7, rx=2, fill="#f08c20", stroke="#a05a10", stroke_width=1.2)
    return a + sun(20, 22, 4.5) + el("rect", x=13, y=30, width=14, height=2, fill="#f08c20")


def cloud(cx, cy, s, fill, edge):
    d = "M%s %s " % (cx - 14 * s, cy + 5 * s)
    d += "Q%s %s %s %s " % (cx - 18 * s, cy - 3 * s, cx - 9 * s, cy - 3 * s)
    d += "Q%s %s %s %s " % (cx - 7 * s, cy - 12 * s, cx + 2 * s, cy - 9 * s)
    d += "Q%s %s %s %s " % (cx + 10 * s, cy - 12 * s, cx + 12 * s, cy - 3 * s)
    d += "Q%s %s %s %s Z" % (cx + 19 * s, cy - 1 * s, cx + 14 * s, cy + 5 * s)
    return el("path", d=d, fill=fill, stroke=edge, stroke_width=1.5, stroke_linejoin="round")


def rain_water():
    a = cloud(20, 12, 1.0, "#c8d6e4", "#6a7a8a")
    for x, y in ((12, 21), (21, 24), (29, 20)):
        a += drop(x, y, 6, "#8ad0f8")
    return a + el("ellipse", cx=20, cy=37, rx=14, ry=2.5, fill="#8ad0f8", stroke="#3a80b8", stroke_width=1)


def dog_drool():
    a = el("path", d="M2 8 Q14 2 30 10 Q38 14 38 20 Q38 24 33 24 L10 24 Q2 22 2 8 Z", fill="#c89060",
           stroke="#6a4020", stroke_width=1.5)
    a += el("ellipse", cx=35, cy=15, rx=3.5, ry=2.5, fill=INK)
    a += el("circle", cx=17, cy=10, r=2, fill=INK)
    a += el("path", d="M4 6 Q0 14 4 20 Q9 16 9 7 Z", fill="#8a5a30")
    a += el("path", d="M8 24 Q22 32 36 24 Z", fill="#7a2a2a", stroke="#6a4020", stroke_width=1.5)
    a += el("path", d="M20 25 Q22 34 27 33 Q31 31 28 25 Z", fill="#f47a9a", stroke="#b04060", stroke_width=1)
    return a + drop(13, 26, 5, "#d8f0f0") + drop(31, 28, 4, "#d8f0f0") + drop(13, 34, 3.5, "#d8f0f0")


def mud():
    a = el("path", d="M3 30 Q4 20 12 22 Q14 14 22 17 Q30 12 33 20 Q40 22 37 30 Q38 37 28 36 Q20 39 12 36 Q2 37 3 30 Z",
           fill="#6a4a2a", stroke="#3a2410", stroke_width=1.5)
    a += el("ellipse", cx=14, cy=27, rx=4, ry=2, fill="#8a6a42")
    a += el("ellipse", cx=27, cy=24, rx=3, ry=1.5, fill="#8a6a42")
    return a + el("circle", cx=24, cy=31, r=1.8, fill="none", stroke="#a08058", stroke_width=1) + el(
        "path", d="M34 12 l2 -3 M6 16 l-2 -3 M20 10 l0 -4", **line_style("#6a4a2a", 2))


def swamp_goo():
    a = el("path", d="M4 30 Q2 12 20 10 Q38 12 36 30 L36 33 Q33 38 31 33 L31 31 Q27 30 24 32 L24 36 Q21 40 19 36 "
           "L18 32 Q12 30 10 32 Q8 36 6 33 Z", fill="#6a9a2a", stroke="#2e4a10", stroke_width=1.5,
           stroke_linejoin="round")
    a += el("circle", cx=14, cy=18, r=2.5, fill="#9ac84a") + el("circle", cx=26, cy=22, r=1.8, fill="#9ac84a")
    a += el("circle", cx=20, cy=26, r=1.3, fill="#9ac84a")
    return a + stink(20, 8, "#4a7a1a")


def stinky_sock():
    a = el("path", d="M14 12 L26 12 L26 26 Q26 30 30 31 Q36 33 34 37 Q32 40 24 38 L16 36 Q12 35 13 30 Z",
           fill="#f4f0d8", stroke="#6a6020", stroke_width=1.5, stroke_linejoin="round")
    a += el("path", d="M14 16 L26 16 M14 20 L26 20", **line_style("#d04040", 2))
    a += el("circle", cx=20, cy=30, r=1.5, fill="#a09a60") + el("circle", cx=28, cy=35, r=1.2, fill="#a09a60")
    return a + stink(20, 10, "#6aa82a")


INGREDIENTS = {
    "cheese": cheese, "tomato_sauce": tomato_sauce, "garlic": garlic, "cream_cheese": cream_cheese,
    "crackers": crackers, "strawberry": strawberry, "oats": oats, "chocolate_chip": chocolate_chip,
    "butter": butter, "rose": rose, "blue_bell": blue_bell, "lavender": lavender, "wood": wood, "smoke": smoke,
    "marshmallow": marshmallow, "salt_water": salt_water, "sand": sand, "sun_screen": sun_screen,
    "rain_water": rain_water, "dog_drool": dog_drool, "mud": mud, "limburger_cheese": limburger_cheese,
    "swamp_goo": swamp_goo, "stinky_sock": stinky_sock,
}


# ---- the smells Rud's potions take ----


def cookie():
    a = el("circle", cx=20, cy=20, r=16, fill="#d8a050", stroke="#8a5a20", stroke_width=1.5)
    for x, y in ((13, 14), (24, 11), (27, 22), (16, 25), (21, 31), (10, 21), (30, 29)):
        a += el("ellipse", cx=x, cy=y, rx=2.3, ry=1.8, fill="#5a3414")
    return a


def pizza():
    a = el("path", d="M20 38 L4 8 Q20 0 36 8 Z", fill="#f7d03c", stroke="#b08a10", stroke_width=1.5,
           stroke_linejoin="round")
    a += el("path", d="M4 8 Q20 0 36 8 L34 12 Q20 5 6 12 Z", fill="#d8a050", stroke="#8a5a20", stroke_width=1.2)
    for x, y in ((14, 14), (25, 15), (20, 25)):
        a += el("circle", cx=x, cy=y, r=3.5, fill="#d8342a", stroke="#8a1a12", stroke_width=1)
    return a + el("path", d="M11 20 q1 3 -1 6 M29 21 q-1 3 1 5", **line_style("#f0b400", 1.2))


def banana():
    a = el("path", d="M6 10 Q6 32 24 34 Q34 34 37 28 Q30 30 22 27 Q12 22 11 9 Z", fill="#ffe04a",
           stroke="#b08a10", stroke_width=1.5, stroke_linejoin="round")
    a += el("path", d="M11 16 Q14 26 24 30", **line_style("#e0b820", 1.2))
    a += el("path", d="M6 10 L6 6 L10 6 L11 9", fill="#6a5020", stroke="#4a3010", stroke_width=1)
    return a + el("circle", cx=37, cy=28, r=1.2, fill="#4a3010")


def ocean():
    return el("rect", x=0, y=0, width=40, height=40, fill="#cdeeff") + sun(31, 8, 4) + wave()


def pine():
    a = el("rect", x=17, y=31, width=6, height=8, fill="#8b5a2b")
    for top, half, y in ((3, 8, 14), (10, 12, 23), (17, 15, 32)):
        a += el("path", d="M20 %d L%d %d L%d %d Z" % (top, 20 - half, y, 20 + half, y), fill="#2f8f3a",
                stroke="#1a5a22", stroke_width=1.2, stroke_linejoin="round")
    return a


def lemon_soap():
    a = el("rect", x=3, y=20, width=24, height=14, rx=5, fill="#fff4a0", stroke="#c8a830", stroke_width=1.5)
    a += el("rect", x=6, y=22, width=18, height=4, rx=2, fill=WHITE, fill_opacity=0.6)
    for cx, cy, r in ((8, 14, 4), (16, 9, 3), (24, 14, 2.5), (12, 4, 2)):
        a += el("circle", cx=cx, cy=cy, r=r, fill="#e8f8ff", stroke="#7ab8e8", stroke_width=1)
        a += el("circle", cx=cx - r * 0.35, cy=cy - r * 0.35, r=r * 0.3, fill=WHITE)
    a += el("circle", cx=30, cy=30, r=8, fill="#f7e040", stroke="#b0a010", stroke_width=1.5)
    a += el("circle", cx=30, cy=30, r=5.5, fill="#fff6b0")
    for k in range(6):
        a += '<path d="M30 30 L30 24.5" transform="rotate(%d 30 30)" stroke="#e8d030" stroke-width="1"/>' % (k * 60)
    return a


SMELLS = {"cookie": cookie, "pizza": pizza, "banana": banana, "rose": rose, "ocean": ocean, "pine": pine,
          "lemon_soap": lemon_soap, "rain": rain_water}
