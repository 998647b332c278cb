#!/usr/bin/env python3
"""Writes the store's pictures and characters: the scenes and character files
"Sell_It_Other" (the seven customers), "Sell_It_Main" (the three kids as shoppers),
"Sell_It_Adventure_Land", "Sell_It_Museum" and "Sell_It_Nursery" (each background with
its booth, shelf, item icons, thought bubble and animations) and "Sell_It_Upgrades" (the
coin meter, the fancy booth, the wild sky, the upgrades, the signs and their small
labels), under Assets/scenes/ and Assets/characters/.

The files are committed; run this again after changing the tables below:
    python3 Tools/store_art.py

Layout. Places are on the tablet's 480x272 screen, y up; the handheld shows x 80 to 400,
y 16 to 256 of it. The store moves its pictures from these places:
- A booth customer's node ends its walk-in at (152, 25), (205, 37) or (265, 49) (slots
  0, 1, 2; on the handheld (195, 37) and (235, 49) for slots 1 and 2); the seller's node
  stands at (75 to 95, 37). A customer is drawn at CUSTOMER_AT inside its node, so it
  stands right of the booth and the seller behind its counter.
- The thought bubble and its parts move with the slot by (B - 170, -30) and the item
  pictures and the coin by (B + 112, 133 or 136), B being -10, 0 or 10 (Zoz -25, -7, 6);
  BUBBLE_AT and ITEMS_AT put the bubble over the customer's head and the items inside it
  (the coin, "change_it/bubble_coin.png", is drawn at (-2, -24) to match), and keep the
  bubbles of slots 1 and 2 inside the handheld's screen and clear of its star count.
- An item icon is drawn where it stands on the shelf; its product labels are moved to
  the seller's label places, so a label drawn centred on (0, 0) lands on them and each
  product is drawn centred under its label.
- The star picture and the star character are moved by (382, 234) and (40, 9) on the
  tablet (by 160 and 32 less on the handheld), so that both centre on the star count.
- The coin bar stands 20 higher on the tablet; the coin meter's character is moved by
  (265, 232) on the tablet and (265, 212) on the handheld, left of the bar and clear of
  the back key.
"""

import json
import os

import math

from flat_art import INK, WHITE, darker, el, fit, lighter, line_style, num, star_path
from poster_reward import ANIMALS, BOTTLES, COLOURS, PORTRAITS, animal_head, bottle_art, portrait_art

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

CLEAR = "#00000000"
GLOW = "#ffe040"

# ---- customers ----

CUSTOMER_SIZE = [60, 96]
CUSTOMER_AT = [93, 0]
# Frames of each animation; "walk" is one stride, its length the customer's own.
CUSTOMER_FRAMES = [("walk-p1", 3), ("p1_idle", 4), ("p1LF", 3), ("ca", 5), ("no", 5), ("timeout", 5)]
# Each customer: folder, character name, body, feature, body colour, outline, feature
# colour, skin and stride frames. The kids look as they do everywhere else in the title.
CUSTOMERS = [
    ("Sell_It_Other", "ali", "dress", "bunches", "#9b6ad8", "#4a2a80", "#2c1b10", "#f1c9a0", 10),
    ("Sell_It_Other", "cam", "round", "cap", "#3fa9f5", "#1a5a8a", "#e0a526", "#ffe0bd", 10),
    ("Sell_It_Other", "hap-sm", "square", "hat", "#ffcf3f", "#8a6a10", "#e8743b", "#c68642", 10),
    ("Sell_It_Other", "ivy-sm", "dress", "bunches", "#3fbf9f", "#1a6a55", "#7a3b10", "#ffe0bd", 10),
    ("Sell_It_Other", "obe-sm", "square", "cap", "#e84a5f", "#7a1a2a", "#1a1a1a", "#8d5524", 10),
    ("Sell_It_Other", "x-sm", "round", "horns", "#6ad0e8", "#1a6a80", "#7a6fd6", "#d0e0f0", 10),
    ("Sell_It_Other", "yup-sm", "round", "cap", "#9ccc3c", "#4a6a10", "#e53935", "#f6d1b0", 10),
    ("Sell_It_Main", "zoz-sm", "round", "antenna", "#e8743b", "#7a3210", "#4fc3f7", "#ffe0bd", 15),
    ("Sell_It_Main", "zad-sm", "square", "cap", "#4fb06d", "#1d5a26", "#1e63c8", "#ffe0bd", 10),
    ("Sell_It_Main", "rud", "dress", "bunches", "#d94f8a", "#6e1f45", "#7a3b10", "#ffe0bd", 12),
]


def customer_scene(folder):
    """The drop targets: a clear picture over the standing customer (it takes the drop
    and lets the animation show) and a glowing ring round it while an item hovers."""
    w, h = CUSTOMER_SIZE
    sprites = []
    for f, name, *_ in CUSTOMERS:
        if f != folder:
            continue
        sprites.append({"name": "%s/%s_p1.png" % (folder, name), "size": CUSTOMER_SIZE, "pos": CUSTOMER_AT,
                        "fill": CLEAR})
        ring = el("ellipse", cx=w / 2, cy=h * 0.55, rx=w / 2 - 3, ry=h * 0.45 - 3, fill=GLOW, fill_opacity=0.18,
                  stroke=GLOW, stroke_width=4)
        sprites.append({"name": "%s/%s_p1_highlight.png" % (folder, name), "size": CUSTOMER_SIZE,
                        "pos": CUSTOMER_AT, "fill": CLEAR, "art": ring})
    return {"sprites": sprites}


def customer_characters(folder):
    chars = []
    for f, name, shape, feature, fill, outline, accent, skin, stride in CUSTOMERS:
        if f != folder:
            continue
        animations = [{"folder": folder, "name": "walk", "frames": stride}]
        animations += [{"folder": folder, "name": a, "frames": n} for a, n in CUSTOMER_FRAMES]
        chars.append({"name": name, "figure": "kid", "shape": shape, "feature": feature, "size": CUSTOMER_SIZE,
                      "pos": CUSTOMER_AT, "fill": fill, "outline": outline, "accent": accent, "skin": skin,
                      "animations": animations})
    return {"characters": chars}


# ---- the seller's products ----

PRODUCTS = {"box": "#f29a38", "game": "#3a6ee8", "potion": "#b36ae2"}
# Where the seller's labels land on the one-, two- and three-item icons.
LABEL_AT = {
    "box": [[(108, 141)], [(98, 100.5), (118, 101.5)], [(88, 65), (108, 66), (128, 67)]],
    "game": [[(112.5, 146)], [(100, 108), (120, 109)], [(93, 72), (113, 73), (133, 74)]],
    "potion": [[(106, 142)], [(98, 103), (116, 104)], [(89, 66), (107, 67), (125, 68)]],
}
# One product's size on the icon of n items: the three-item icons' products are 20 apart.
PRODUCT_SIZE = {1: (30, 34), 2: (20, 27), 3: (16, 24)}
LABEL_SIZE = 12


def product(kind, x, y, w, h):
    """One product in the box (x, y, w, h), y down: Zoz's toy in a present box, Zad's game
    on its handheld, Rud's potion. Its middle is left plain for the label."""
    fill = PRODUCTS[kind]
    if kind == "box":
        return present_box(x, y, w, h, fill)
    if kind == "game":
        return handheld(x, y, w, h, fill)
    return flask(x, y, w, h, fill)


def present_box(x, y, w, h, fill):
    """A box tied with a red ribbon and a big bow on its lid: a toy wrapped as a present."""
    ribbon = "#e53935"
    top = y + h * 0.3
    a = el("rect", x=x + 0.5, y=top, width=w - 1, height=y + h - 0.5 - top, rx=2, fill=fill, stroke=darker(fill),
           stroke_width=1)
    a += el("rect", x=x + w * 0.4, y=top, width=w * 0.2, height=y + h - 0.5 - top, fill=ribbon)
    a += el("rect", x=x + 0.5, y=top + (y + h - top) * 0.45, width=w - 1, height=h * 0.13, fill=ribbon)
    a += el("rect", x=x, y=top - h * 0.02, width=w, height=h * 0.13, rx=1, fill=lighter(fill, 0.3),
            stroke=darker(fill), stroke_width=1)
    # The bow: two loops and a knot over the lid.
    cx, knot = x + w / 2, top - h * 0.02
    for side in (-1, 1):
        a += el("path", d="M%s %s C%s %s %s %s %s %s Z" % (
            num(cx), num(knot), num(cx + side * w * 0.5), num(y - h * 0.02), num(cx + side * w * 0.34),
            num(knot + h * 0.06), num(cx), num(knot)), fill=ribbon, stroke=darker(ribbon), stroke_width=0.8)
    a += el("circle", cx=cx, cy=knot, r=max(1.2, w * 0.08), fill=darker(ribbon, 0.15))
    return a


def handheld(x, y, w, h, fill):
    """A handheld game: a screen, with the cross pad and two buttons below it."""
    a = el("rect", x=x + 0.5, y=y + 0.5, width=w - 1, height=h - 1, rx=w * 0.18, fill=fill,
           stroke=darker(fill), stroke_width=1)
    a += el("rect", x=x + w * 0.14, y=y + h * 0.1, width=w * 0.72, height=h * 0.56, rx=2, fill="#e8f4ff",
            stroke=darker(fill, 0.5), stroke_width=0.8)
    pad, py = max(1.2, w * 0.09), y + h * 0.82
    px = x + w * 0.3
    a += el("rect", x=px - pad * 1.5, y=py - pad / 2, width=pad * 3, height=pad, fill=INK)
    a += el("rect", x=px - pad / 2, y=py - pad * 1.5, width=pad, height=pad * 3, fill=INK)
    a += el("circle", cx=x + w * 0.66, cy=py + pad * 0.5, r=pad * 0.75, fill="#ffd23f")
    a += el("circle", cx=x + w * 0.8, cy=py - pad * 0.5, r=pad * 0.75, fill="#e53935")
    return a


def flask(x, y, w, h, fill):
    """A round flask in the box (x, y, w, h), y down: cork, neck and a full round belly,
    stout enough to read at the size of a thumbnail."""
    r = min(w / 2, h * 0.36) - 0.5
    cx, cy = x + w / 2, y + h - r - 0.5
    neck = max(2.0, r * 0.7)
    a = el("rect", x=cx - neck / 2, y=y + h * 0.12, width=neck, height=cy - r * 0.6 - (y + h * 0.12), fill="#eaf6ff",
           stroke=darker(fill, 0.4), stroke_width=0.8)
    a += el("rect", x=cx - neck * 0.6, y=y, width=neck * 1.2, height=h * 0.14, rx=1, fill="#b07a48")
    a += el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=darker(fill, 0.4), stroke_width=0.8)
    a += el("path", d="M%s %s A%s %s 0 0 1 %s %s" % (cx - r * 0.65, cy - r * 0.1, r * 0.65, r * 0.65, cx - r * 0.1,
                                                     cy - r * 0.65), **line_style(WHITE, max(0.8, r * 0.2)))
    return a


def icon_box(kind, n):
    """The icon's picture place: lower-left corner and size, round its products."""
    pw, ph = PRODUCT_SIZE[n]
    xs = [p[0] for p in LABEL_AT[kind][n - 1]]
    ys = [p[1] for p in LABEL_AT[kind][n - 1]]
    # Not left of x 80, where the handheld's screen begins.
    x0 = max(80, int(min(xs) - pw / 2) - 1)
    x1 = int(max(xs) + pw / 2 + 0.99) + 1
    lift = 4 if kind == "potion" else 0  # a label sits on a potion's belly, below its neck
    y0 = int(min(ys) - ph / 2 + lift) - 1
    y1 = int(max(ys) + ph / 2 + lift + 0.99) + 1
    return x0, y0, x1 - x0, y1 - y0


def icon_art(kind, n):
    x0, y0, w, h = icon_box(kind, n)
    pw, ph = PRODUCT_SIZE[n]
    lift = 4 if kind == "potion" else 0
    a = ""
    for lx, ly in LABEL_AT[kind][n - 1]:
        # Screen y up to the picture's y down.
        cx, cy = lx - x0, (y0 + h) - (ly + lift)
        a += product(kind, cx - pw / 2, cy - ph / 2, pw, ph)
    return a


def item_sprites(folder):
    sprites = []
    for kind in PRODUCTS:
        for n in (1, 2, 3):
            x0, y0, w, h = icon_box(kind, n)
            sprites.append({"name": "%s%s_%d.png" % (folder, kind, n), "size": [w, h], "pos": [x0, y0],
                            "fill": CLEAR, "art": icon_art(kind, n)})
            sprites.append({"name": "%s%s_%d_Hi.png" % (folder, kind, n), "size": [w + 8, h + 8],
                            "pos": [x0 - 4, y0 - 4], "fill": CLEAR,
                            "art": el("rect", x=2, y=2, width=w + 4, height=h + 4, rx=6, fill=GLOW, fill_opacity=0.55,
                                      stroke=GLOW, stroke_width=3)})
    return sprites


# ---- the thought bubble ----

BUBBLE_SIZE = [60, 60]
BUBBLE_AT = [263, 123]
# The wanted items: inside the bubble, centred where the coin shows.
ITEMS_SIZE = [44, 32]
ITEMS_AT = [-10, -22]
# Where each of 1 to 5 products stands in the bubble (centre, in the items' box).
ITEM_ROWS = {1: [(22, 16)], 2: [(13, 16), (31, 16)], 3: [(8, 16), (22, 16), (36, 16)],
             4: [(13, 9), (31, 9), (13, 24), (31, 24)], 5: [(8, 9), (22, 9), (36, 9), (13, 24), (31, 24)]}


def bubble_art(w, h):
    a = el("circle", cx=w * 0.62, cy=h - 4, r=2.5, fill=WHITE, stroke="#7f95b0", stroke_width=1.2)
    a += el("circle", cx=w * 0.55, cy=h - 10, r=3.8, fill=WHITE, stroke="#7f95b0", stroke_width=1.4)
    a += el("ellipse", cx=w / 2 + 1, cy=h * 0.43, rx=w / 2 - 2, ry=h * 0.4, fill=WHITE, stroke="#7f95b0",
            stroke_width=2)
    return a


def bubble_items(kind, n):
    pw, ph = {1: (20, 26), 2: (16, 22), 3: (13, 20)}.get(n, (14, 15))
    a = ""
    for cx, cy in ITEM_ROWS[n]:
        a += product(kind, cx - pw / 2, cy - ph / 2, pw, ph)
    return a


def bubble_sprites(folder):
    w, h = BUBBLE_SIZE
    ring = el("ellipse", cx=w / 2 + 1, cy=h * 0.43, rx=w / 2 - 2, ry=h * 0.4, fill="none", stroke=GLOW,
              stroke_width=4)
    sprites = [{"name": folder + "bubble_highlight.png", "size": BUBBLE_SIZE, "pos": BUBBLE_AT, "fill": CLEAR,
                "art": ring}]
    for n in range(1, 6):
        for kind in PRODUCTS:
            sprites.append({"name": "%s%d_%s.png" % (folder, n, kind), "size": ITEMS_SIZE, "pos": ITEMS_AT,
                            "fill": CLEAR, "art": bubble_items(kind, n)})
    return sprites


def bubble_character(folder):
    return {"name": "bubble", "figure": "thing", "size": BUBBLE_SIZE, "pos": BUBBLE_AT, "fill": CLEAR,
            "art": bubble_art(*BUBBLE_SIZE),
            "animations": [{"folder": folder[:-1], "name": "idle", "frames": 1},
                           {"folder": folder[:-1], "name": "grow", "frames": 4}]}


# ---- the booth, the shelf and the star ----

def booth_art(wood, trim, awning, fancy=False):
    """The booth in 120 x 192 (y down): an awning on two poles over a counter."""
    a = ""
    for x in (10, 104):
        a += el("rect", x=x, y=24, width=6, height=120, fill=trim, stroke=darker(trim), stroke_width=1)
    # The awning: stripes and a scalloped edge.
    for i in range(6):
        colour = awning if i % 2 == 0 else WHITE
        a += el("path", d="M%s 0 L%s 0 L%s 30 L%s 30 Z" % (2 + 20 * i, 22 + 20 * i, 22 + 20 * i, 2 + 20 * i),
                fill=colour)
        a += el("path", d="M%s 30 A10 7 0 0 0 %s 30 Z" % (2 + 20 * i, 22 + 20 * i), fill=colour)
    a += el("rect", x=2, y=0, width=120, height=4, fill=darker(awning, 0.2))
    # The counter: its top, its front with planks, and its foot.
    a += el("rect", x=0, y=116, width=124, height=12, rx=3, fill=lighter(wood, 0.2), stroke=darker(wood),
            stroke_width=1.5)
    a += el("rect", x=6, y=128, width=112, height=62, fill=wood, stroke=darker(wood), stroke_width=1.5)
    for x in (34, 62, 90):
        a += el("path", d="M%s 130 L%s 188" % (x, x), stroke=darker(wood, 0.2), stroke_width=1)
    if fancy:
        a += el("rect", x=6, y=128, width=112, height=6, fill="#ffc933")
        a += el("rect", x=6, y=184, width=112, height=6, fill="#ffc933")
        for x in (14, 110):
            a += el("path", d=star_path(x, 156, 6, 2.6), fill="#ffc933")
        a += el("rect", x=0, y=116, width=124, height=4, fill="#ffc933")
    return a


BOOTH_AT = [146, 18]
BOOTH_SIZE = [124, 190]


def shelf_art(wood, back, fancy=False):
    """The shelf in 80 x 132 (y down): a cabinet with three boards for the item icons."""
    a = el("rect", x=2, y=2, width=76, height=128, rx=4, fill=wood, stroke=darker(wood), stroke_width=2)
    a += el("rect", x=7, y=8, width=66, height=116, rx=2, fill=back)
    for y in (50, 86, 122):
        a += el("rect", x=4, y=y, width=72, height=6, rx=1, fill=lighter(wood, 0.2), stroke=darker(wood),
                stroke_width=1)
    if fancy:
        a += el("path", d="M2 10 Q40 -6 78 10", **line_style("#ffc933", 4))
        for y in (50, 86, 122):
            a += el("rect", x=4, y=y, width=72, height=2, fill="#ffc933")
    return a


SHELF_AT = [70, 40]
SHELF_SIZE = [80, 132]


def star_sprite(folder):
    return {"name": folder + "star.png", "size": [36, 36], "pos": [0, -4], "fill": CLEAR,
            "art": el("path", d=star_path(18, 19.5, 17, 7.5), fill="#ffd23f", stroke="#e09a00", stroke_width=2)
            + el("path", d=star_path(18, 19.5, 10, 6), fill="#fff1a0")}


def sky(folder, name, colour, size):
    return {"name": folder + name, "size": [size, size], "pos": [0, 0], "fill": colour}


def common_sprites(folder, sky_colour, booth, shelf):
    return ([star_sprite(folder), sky(folder, "sky.png", sky_colour, 2),
             {"name": folder + "booth.png", "size": BOOTH_SIZE, "pos": BOOTH_AT, "fill": CLEAR,
              "art": booth_art(*booth)},
             {"name": folder + "display.png", "size": SHELF_SIZE, "pos": SHELF_AT, "fill": CLEAR,
              "art": shelf_art(*shelf)}]
            + item_sprites(folder) + bubble_sprites(folder))


def thing(name, folder, size, pos, art, animations, clear_idle=False):
    """A character drawn from its own picture; its animations move the whole of it. With
    `clear_idle` it is away until an animation is pushed on it."""
    entry = {"name": name, "figure": "thing", "size": size, "pos": pos, "fill": CLEAR, "art": art,
             "animations": [{"folder": folder, "name": a, "frames": n} for a, n in animations]}
    if clear_idle:
        entry["animations"][0]["clear"] = True
    return entry


def wide(name, size, pos, art):
    return {"name": name, "size": size, "pos": pos, "fill": CLEAR, "art": art}


# ---- Adventure Land: a theme park by the sea ----

def adventure_land_landscape():
    # 480 x 272, y down (screen y 272 at the top); the sky above the sea stays clear for
    # the skies and the sun. The sea's horizon is at screen y 190, the park below it.
    a = el("rect", x=0, y=82, width=480, height=44, fill="#2f9bd8")
    a += el("rect", x=0, y=82, width=480, height=5, fill="#7fd0f5")
    # The cliff on the right, for the waterfall and the zipline's cable.
    a += el("path", d="M420 212 L420 70 Q428 46 450 42 L480 42 L480 212 Z", fill="#8c7a5a", stroke="#5a4a30",
            stroke_width=2)
    a += el("path", d="M420 70 Q428 46 450 42 L480 42 L480 54 L452 54 Q432 58 424 78 Z", fill="#5fb85a")
    a += el("path", d="M470 46 L300 22", stroke="#444444", stroke_width=1.5)
    a += el("rect", x=296, y=18, width=5, height=108, fill="#8a5a2b")
    # The park's lawn, and a big wheel on it.
    a += el("rect", x=0, y=122, width=420, height=94, fill="#6cc46a")
    a += el("path", d="M0 170 Q120 150 240 176 Q340 196 420 170", **line_style("#f2d68a", 10))
    a += el("circle", cx=44, cy=84, r=34, fill="none", stroke="#e8463a", stroke_width=4)
    for i in range(8):
        ang = i * math.pi / 4
        a += el("path", d="M44 84 L%s %s" % (44 + 34 * math.cos(ang), 84 + 34 * math.sin(ang)),
                stroke="#e8463a", stroke_width=1.5)
        a += el("rect", x=44 + 34 * math.cos(ang) - 4, y=84 + 34 * math.sin(ang) - 3, width=8, height=7, rx=2,
                fill=["#ffd23f", "#4fc3f7", "#9b6ad8", "#6cc46a"][i % 4])
    a += el("path", d="M32 136 L44 84 L56 136", **line_style("#8a5a2b", 4))
    # The sand and the boardwalk the customers walk on.
    a += el("rect", x=0, y=212, width=480, height=16, fill="#f2d68a")
    a += el("rect", x=0, y=226, width=480, height=46, fill="#d9a066")
    for x in range(0, 480, 40):
        a += el("path", d="M%s 228 L%s 272" % (x, x), stroke="#a8743c", stroke_width=1.5)
    a += el("path", d="M0 238 L480 238", stroke="#c08850", stroke_width=1)
    return a


SAILBOAT_SIZE = [390, 42]


def sailboat(colour):
    return (el("path", d="M4 30 L44 30 L38 40 L10 40 Z", fill="#8a5a2b", stroke="#5a3a1a", stroke_width=1.5)
            + el("path", d="M24 2 L24 30", stroke="#5a3a1a", stroke_width=2)
            + el("path", d="M26 4 L42 28 L26 28 Z", fill=WHITE, stroke="#7f95b0", stroke_width=1)
            + el("path", d="M22 8 L8 28 L22 28 Z", fill=colour))


def adventure_land():
    folder = "Sell_It_Adventure_Land/"
    f = folder[:-1]
    sprites = common_sprites(folder, "#8fd3ff", ("#c8743a", "#8a5a2b", "#e8463a"), ("#b07a48", "#f6e2c0"))
    sprites += [wide(folder + "landscape.png", [480, 272], [0, 0], adventure_land_landscape()),
                sky(folder, "orange_sky.png", "#ffb36b", 2), sky(folder, "night_sky.png", "#1b2350", 1),
                {"name": folder + "sun.png", "size": [44, 44], "pos": [0, 0], "fill": CLEAR,
                 "art": el("circle", cx=22, cy=22, r=20, fill="#ffe14a", fill_opacity=0.45)
                 + el("circle", cx=22, cy=22, r=14, fill="#ffd23f", stroke="#f5a000", stroke_width=2)}]
    waves = "".join(el("path", d="M%s 10 Q%s 2 %s 10" % (x, x + 10, x + 20), **line_style(WHITE, 2))
                    for x in range(4, 480, 36))
    fall = (el("rect", x=4, y=0, width=22, height=100, fill="#9fe0ff")
            + "".join(el("path", d="M%s 0 L%s 100" % (x, x), **line_style(WHITE, 1.5)) for x in (9, 15, 21))
            + el("ellipse", cx=15, cy=102, rx=15, ry=6, fill=WHITE))
    # A rider hanging from the cable by a pulley.
    rider = (el("path", d="M16 4 L16 14", stroke="#444444", stroke_width=1.5)
             + el("circle", cx=16, cy=4, r=3.5, fill="#e8463a")
             + el("rect", x=9, y=24, width=14, height=14, rx=5, fill="#4fc3f7")
             + el("path", d="M10 26 L6 14 M22 26 L26 14", **line_style("#ffe0bd", 3))
             + el("circle", cx=16, cy=18, r=7, fill="#ffe0bd", stroke="#c89060", stroke_width=1)
             + el("circle", cx=13.5, cy=17, r=1.2, fill=INK) + el("circle", cx=18.5, cy=17, r=1.2, fill=INK)
             + el("path", d="M13 21 Q16 23.5 19 21", **line_style(INK, 1)))
    # Both sailboats are this one character: "Left" holds it left of its middle and
    # "Right" right of it, each rocking a little.
    boat = '<g transform="translate(%d 0)">%s</g>' % (SAILBOAT_SIZE[0] // 2 - 24, sailboat("#e8463a"))
    chars = [thing("Sailboat", f, SAILBOAT_SIZE, [90, 156], boat, [("Left", 3), ("Right", 3)]),
             thing("Waves", f, [480, 14], [0, 150], waves, [("idle", 4)]),
             thing("Waterfall", f, [28, 130], [432, 64], fall, [("idle", 4)]),
             thing("zipline", f, [32, 40], [360, 190], rider, [("idle", 6)]),
             bubble_character(folder)]
    return folder, sprites, chars


# ---- Museum: a hall with exhibits ----

def museum_landscape():
    # The wall, with three arched windows left open for the sky.
    a = ('<path d="M0 0 L480 0 L480 226 L0 226 Z %s" fill-rule="evenodd" fill="#e8dcc4"/>' % " ".join(
        "M%s 104 L%s 54 A60 40 0 0 1 %s 54 L%s 104 Z" % (x, x, x + 120, x + 120) for x in (20, 180, 340)))
    for x in (20, 180, 340):
        a += el("path", d="M%s 104 L%s 54 A60 40 0 0 1 %s 54 L%s 104 Z" % (x, x, x + 120, x + 120), fill="none",
                stroke="#8a6a40", stroke_width=4)
        a += el("path", d="M%s 14 L%s 104 M%s 60 L%s 60" % (x + 60, x + 60, x, x + 120), stroke="#8a6a40",
                stroke_width=2)
    a += el("rect", x=0, y=110, width=480, height=8, fill="#c8a878")
    # Pictures on the wall.
    for x, colour in ((40, "#4fa3e0"), (220, "#e8743b"), (380, "#6cc46a")):
        a += el("rect", x=x, y=130, width=44, height=34, fill=colour, stroke="#c9a032", stroke_width=4)
    # The floor of chequered tiles.
    a += el("rect", x=0, y=220, width=480, height=52, fill="#b8a080")
    for x in range(0, 480, 32):
        for y in (220, 246):
            if (x // 32 + y // 26) % 2 == 0:
                a += el("rect", x=x, y=y, width=32, height=26, fill="#d8c4a0")
    return a


def museum():
    folder = "Sell_It_Museum/"
    f = folder[:-1]
    sprites = common_sprites(folder, "#8fd3ff", ("#8a5a3a", "#5a3a1a", "#2f6fd8"), ("#8a5a3a", "#f0e4cc"))
    pipe = (el("rect", x=0, y=6, width=150, height=10, fill="#9aa0a8", stroke="#5a6068", stroke_width=1.5)
            + el("rect", x=96, y=2, width=10, height=18, rx=2, fill="#7a8088"))
    bars = "".join(el("rect", x=x, y=0, width=5, height=36, rx=2, fill="#c9a032") for x in range(4, 80, 14))
    bars += el("rect", x=0, y=0, width=80, height=6, rx=3, fill="#e0b840")
    sprites += [wide(folder + "landscape.png", [480, 272], [0, 0], museum_landscape()),
                wide(folder + "foreground_pipe.png", [150, 22], [0, 0], pipe),
                wide(folder + "foreground_bars.png", [80, 36], [400, 0], bars)]
    bubbles = "".join(el("circle", cx=x, cy=y, r=r, fill="#bfe8ff", fill_opacity=0.6, stroke="#6ab0e0",
                         stroke_width=1) for x, y, r in ((12, 12, 6), (26, 6, 4), (30, 22, 5), (16, 30, 4)))
    bubbles += el("rect", x=6, y=40, width=30, height=24, rx=4, fill="#4fc3f7", stroke="#1a6a80", stroke_width=1.5)
    mobile = el("path", d="M40 0 L40 10 M10 10 L70 10 M10 10 L10 22 M40 10 L40 30 M70 10 L70 20",
                **line_style("#5a5a5a", 1.5))
    mobile += el("circle", cx=10, cy=28, r=7, fill="#e8743b") + el("circle", cx=40, cy=36, r=8, fill="#4fa3e0")
    mobile += el("circle", cx=70, cy=26, r=6, fill="#ffd23f") + el("ellipse", cx=70, cy=26, rx=10, ry=2.5,
                                                                    fill="none", stroke="#c9a032", stroke_width=1)
    scope = (el("path", d="M8 50 L22 30 L36 50", **line_style("#5a3a1a", 2.5))
             + el("rect", x=6, y=12, width=40, height=12, rx=5, fill="#9b6ad8", stroke="#4a2a80", stroke_width=1.5,
                  transform="rotate(-30 26 18)"))
    bone = "#f4ecd8"
    trex = (el("path", d="M10 90 L18 60 L60 50 L90 24 L112 20 L118 34 L96 40 L80 62 L70 90",
               **line_style(bone, 5))
            + "".join(el("path", d="M%s %s L%s %s" % (x, 52 - (x - 30) * 0.15, x, 66 - (x - 30) * 0.15),
                         **line_style(bone, 2.5)) for x in range(30, 70, 8))
            + el("rect", x=96, y=12, width=24, height=16, rx=5, fill=bone)
            + el("circle", cx=112, cy=18, r=2, fill=INK)
            + el("path", d="M34 66 L30 94 M56 64 L60 94", **line_style(bone, 4))
            + el("rect", x=14, y=94, width=70, height=6, fill="#8a6a40"))
    chars = [thing("Bubbles", f, [44, 66], [14, 48], bubbles, [("idle", 4)]),
             thing("Mobile", f, [82, 46], [36, 190], mobile, [("idle", 6)]),
             thing("Telescope", f, [52, 52], [420, 60], scope, [("idle", 4)]),
             thing("trex", f, [124, 102], [336, 124], trex, [("idle", 4)]),
             bubble_character(folder)]
    return folder, sprites, chars


# ---- Nursery: a zoo for young animals ----

def nursery_back():
    a = el("path", d="M0 80 Q80 40 160 70 Q260 30 340 66 Q420 40 480 70 L480 140 L0 140 Z", fill="#8fce7a")
    for x in (40, 130, 250, 400):
        a += el("circle", cx=x, cy=70, r=22, fill="#4ea84a") + el("rect", x=x - 3, y=84, width=6, height=24,
                                                                   fill="#8a5a2b")
    return a


def nursery_landscape():
    a = el("rect", x=0, y=150, width=480, height=122, fill="#7cc86a")
    # A fence round the animals' meadow.
    a += el("path", d="M0 160 L480 160 M0 176 L480 176", stroke="#c89a5a", stroke_width=4)
    for x in range(6, 480, 30):
        a += el("rect", x=x, y=146, width=6, height=40, rx=2, fill="#d8aa6a")
    # The path the customers walk on.
    a += el("rect", x=0, y=222, width=480, height=50, fill="#e8d2a0")
    for x in range(14, 480, 46):
        a += el("ellipse", cx=x, cy=250, rx=9, ry=4, fill="#d8be88")
    return a


def nursery():
    folder = "Sell_It_Nursery/"
    f = folder[:-1]
    sprites = common_sprites(folder, "#8fd3ff", ("#6cc46a", "#3a7a30", "#ffb0d0"), ("#c89a5a", "#fff4dc"))
    flowers = "".join(el("circle", cx=x, cy=y, r=5, fill=c) + el("circle", cx=x, cy=y, r=2, fill="#ffd23f")
                      for x, y, c in ((10, 26, "#ff6fb5"), (26, 18, WHITE), (42, 28, "#9b6ad8"), (58, 20, "#ff6fb5")))
    flowers = el("path", d="M0 40 Q30 10 70 40 Z", fill="#4ea84a") + flowers
    sprites += [wide(folder + "landscape.png", [480, 272], [0, 0], nursery_landscape()),
                wide(folder + "nursery_BG.png", [480, 140], [0, 132], nursery_back()),
                wide(folder + "nursery_FG.png", [70, 40], [0, 0], flowers)]
    train = (el("path", d="M0 30 L200 30", stroke="#9aa0a8", stroke_width=4)
             + "".join(el("rect", x=x, y=8, width=44, height=20, rx=8, fill=c, stroke="#2a5a8a", stroke_width=1.5)
                       + el("rect", x=x + 8, y=12, width=10, height=7, rx=2, fill="#cfefff")
                       + el("rect", x=x + 24, y=12, width=10, height=7, rx=2, fill="#cfefff")
                       for x, c in ((10, "#4fc3f7"), (58, "#ffd23f"), (106, "#4fc3f7"))))
    spots = "".join(el("circle", cx=x, cy=y, r=3, fill="#b0702a") for x, y in ((18, 80), (24, 60), (16, 44),
                                                                                 (22, 100), (30, 86)))
    giraffe = (el("rect", x=12, y=30, width=16, height=90, rx=6, fill="#f5c04a")
               + el("ellipse", cx=24, cy=22, rx=16, ry=11, fill="#f5c04a") + spots
               + el("circle", cx=28, cy=18, r=2.5, fill=INK) + el("path", d="M16 12 L14 4 M22 11 L22 3",
                                                                     **line_style("#b0702a", 2)))
    pond = (el("ellipse", cx=44, cy=16, rx=42, ry=14, fill="#4fa3e0", stroke="#2a6a9a", stroke_width=2)
            + el("ellipse", cx=30, cy=14, rx=8, ry=3, fill=WHITE, fill_opacity=0.6)
            + el("ellipse", cx=62, cy=12, rx=9, ry=4, fill="#4ea84a"))
    chars = [thing("Monorail", f, [200, 36], [230, 196], train, [("idle", 6)]),
             thing("Giraffe", f, [44, 124], [18, 90], giraffe, [("idle", 4)]),
             thing("Pond", f, [88, 32], [390, 14], pond, [("idle", 4)]),
             bubble_character(folder)]
    return folder, sprites, chars


# ---- upgrades, the coin meter and the signs ----

UP = "Sell_It_Upgrades/"
SIGN_SIZE = [56, 34]


def sign_board(picture):
    """The store's sign: a painted board with the seller's product on it."""
    w, h = SIGN_SIZE
    return (el("rect", x=1, y=1, width=w - 2, height=h - 2, rx=5, fill="#fff4dc", stroke="#8a5a2b", stroke_width=2)
            + picture)


def signs():
    sprites = []
    half = LABEL_SIZE / 2
    for animal in ANIMALS:
        for colour in COLOURS:
            head = animal_head(animal, COLOURS[colour])
            sprites.append({"name": "%s%s_%s.png" % (UP, animal, colour), "size": SIGN_SIZE, "pos": [0, 0],
                            "fill": CLEAR, "art": sign_board(fit(head, (0, 0, 56, 48), (SIGN_SIZE[0], 30))
                                                            .replace('translate(', 'translate(0 2) translate(', 1))})
            sprites.append({"name": "%sicon_%s_%s.png" % (UP, animal, colour), "size": [LABEL_SIZE, LABEL_SIZE],
                            "pos": [-half, -half], "fill": CLEAR,
                            "art": fit(head, (4, 0, 48, 48), (LABEL_SIZE, LABEL_SIZE))})
    for portrait in PORTRAITS:
        art = portrait_art(portrait, PORTRAITS[portrait])
        sprites.append({"name": UP + portrait + ".png", "size": SIGN_SIZE, "pos": [0, 0], "fill": CLEAR,
                        "art": sign_board(fit(art, (0, 0, 88, 108), (SIGN_SIZE[0], 30))
                                          .replace('translate(', 'translate(0 2) translate(', 1))})
        sprites.append({"name": UP + "icon_" + portrait + ".png", "size": [LABEL_SIZE, LABEL_SIZE],
                        "pos": [-half, -half], "fill": lighter(PORTRAITS[portrait], 0.6), "shape": "round",
                        "art": fit(art, (10, 8, 68, 68), (LABEL_SIZE, LABEL_SIZE))})
    for bottle in BOTTLES:
        art = bottle_art(BOTTLES[bottle])
        sprites.append({"name": "%s%s_bottle.png" % (UP, bottle), "size": SIGN_SIZE, "pos": [0, 0], "fill": CLEAR,
                        "art": sign_board(fit(art, (0, 0, 52, 110), (SIGN_SIZE[0], 30))
                                          .replace('translate(', 'translate(0 2) translate(', 1))})
        sprites.append({"name": "%sicon_%s_bottle.png" % (UP, bottle), "size": [LABEL_SIZE, LABEL_SIZE],
                        "pos": [-half, -half], "fill": WHITE, "shape": "round",
                        "art": flask(2, 1, LABEL_SIZE - 4, LABEL_SIZE - 2, BOTTLES[bottle])})
    return sprites


def upgrades():
    coin = "#ffc933"
    sprites = [
        # The coin bar: its frame, and the fill the bar scales, drawn 3 right of and 8 above
        # where it shows.
        {"name": UP + "coin_meter.png", "size": [130, 24], "pos": [166, 224], "fill": "#4a3a2a", "shape": "round",
         "outline": "#ffc933", "outlineWidth": 3},
        {"name": UP + "coin_meter_fill.png", "size": [122, 16], "pos": [173, 236], "fill": coin, "shape": "round",
         "art": "".join(el("circle", cx=x, cy=8, r=4, fill="#fff1a0", stroke="#e09a00", stroke_width=1)
                        for x in range(10, 122, 14))},
        {"name": UP + "Fancy_shelf.png", "size": SHELF_SIZE, "pos": SHELF_AT, "fill": CLEAR,
         "art": shelf_art("#8a3a6a", "#ffe8f4", True)},
        {"name": UP + "Fancy_booth.png", "size": BOOTH_SIZE, "pos": BOOTH_AT, "fill": CLEAR,
         "art": booth_art("#8a3a6a", "#ffc933", "#9b6ad8", True)},
        wide(UP + "wild_sky.png", [480, 272], [0, 0], wild_sky()),
        wide(UP + "Salebooth_Carpet.png", [280, 40], [150, 8],
             el("path", d="M20 2 L260 2 L278 38 L2 38 Z", fill="#d8263a", stroke="#ffc933", stroke_width=3)),
        wide(UP + "Salebooth_FrontPoles.png", [250, 28], [146, 14], front_poles()),
        wide(UP + "Salebooth_balloon.png", [36, 62], [296, 170],
             el("path", d="M18 40 Q16 50 20 62", **line_style("#555555", 1))
             + el("ellipse", cx=18, cy=20, rx=16, ry=19, fill="#e8463a", stroke="#9a1a10", stroke_width=1.5)
             + el("path", d="M15 39 L21 39 L18 43 Z", fill="#9a1a10")
             + el("ellipse", cx=12, cy=12, rx=4, ry=6, fill=WHITE, fill_opacity=0.6)),
        wide(UP + "Salebooth_Gadget_Bit.png", [34, 34], [150, 88], hamster_wheel()),
    ]
    sprites += signs()
    return sprites


def wild_sky():
    bands = ["#ff5a5a", "#ff9a3a", "#ffd23f", "#6cd06a", "#4fa3e0", "#9b6ad8"]
    a = el("rect", x=0, y=0, width=480, height=272, fill="#ffe8f8")
    for i, c in enumerate(bands):
        a += el("path", d="M-40 272 A280 240 0 0 1 520 272", fill="none", stroke=c, stroke_width=18,
                transform="translate(0 %d)" % (-20 - i * 18))
    for x, y in ((60, 40), (420, 30), (200, 20), (330, 60), (30, 120), (450, 140)):
        a += el("path", d=star_path(x, y, 9, 4), fill=WHITE)
    return a


def front_poles():
    a = el("path", d="M6 10 Q60 24 122 10 Q184 24 244 10", **line_style("#d8263a", 3))
    for x in (6, 122, 244):
        a += el("rect", x=x - 3, y=4, width=6, height=24, rx=2, fill="#ffc933", stroke="#b08a10", stroke_width=1)
        a += el("circle", cx=x, cy=4, r=3.5, fill="#ffc933", stroke="#b08a10", stroke_width=1)
    return a


def hamster_wheel():
    a = el("circle", cx=17, cy=16, r=15, fill="#e8f4ff", stroke="#9aa0a8", stroke_width=2.5)
    for i in range(6):
        ang = i * math.pi / 3
        a += el("path", d="M17 16 L%s %s" % (17 + 15 * math.cos(ang), 16 + 15 * math.sin(ang)),
                stroke="#c0c6cc", stroke_width=1)
    a += el("ellipse", cx=17, cy=22, rx=8, ry=6, fill="#e8b77d", stroke="#a0703a", stroke_width=1)
    a += el("circle", cx=22, cy=19, r=4.5, fill="#e8b77d", stroke="#a0703a", stroke_width=1)
    a += el("circle", cx=23.5, cy=18.5, r=1, fill=INK) + el("circle", cx=21, cy=15, r=1.6, fill="#f5c8a0")
    a += el("path", d="M9 34 L25 34 L17 30 Z", fill="#9aa0a8")
    return a


def upgrade_characters():
    f = UP[:-1]
    sale = (el("path", d="M20 0 L4 10 M20 0 L36 10", **line_style("#555555", 1.5))
            + el("rect", x=2, y=10, width=36, height=20, rx=3, fill="#ffd23f", stroke="#d8263a", stroke_width=2)
            + el("path", d=star_path(11, 20, 6, 2.6), fill="#d8263a") + el("path", d=star_path(29, 20, 6, 2.6),
                                                                           fill="#d8263a"))
    tube = (el("path", d="M10 114 L10 30 Q4 20 8 10", **line_style("#ff5a8a", 12))
            + el("path", d="M10 50 L-2 34 M10 50 L24 32", **line_style("#ff5a8a", 7))
            + el("circle", cx=9, cy=12, r=7, fill="#ff5a8a") + el("circle", cx=7, cy=10, r=1.4, fill=INK)
            + el("circle", cx=12, cy=10, r=1.4, fill=INK) + el("path", d="M6 15 Q9 18 12 15", **line_style(INK, 1))
            + el("rect", x=0, y=108, width=22, height=8, rx=2, fill="#555555"))
    tube = '<g transform="translate(5 0)">%s</g>' % tube
    drawer = (el("rect", x=1, y=1, width=30, height=14, rx=2, fill="#9aa0a8", stroke="#5a6068", stroke_width=1.5)
              + el("rect", x=4, y=4, width=24, height=8, rx=1, fill="#c8ced4")
              + el("circle", cx=16, cy=8, r=2, fill="#ffc933"))
    fancy = (el("rect", x=1, y=1, width=30, height=14, rx=2, fill="#ffc933", stroke="#b08a10", stroke_width=1.5)
             + el("rect", x=4, y=4, width=24, height=8, rx=1, fill="#fff1a0")
             + el("path", d=star_path(16, 8, 3.5, 1.5), fill="#d8263a"))
    spin = (el("circle", cx=11, cy=11, r=10, fill="#ffc933", stroke="#b08a10", stroke_width=1.5)
            + el("path", d=star_path(11, 11.5, 6, 2.6), fill="#fff1a0"))
    return {"characters": [
        thing("SaleSign", f, [40, 30], [100, 176], sale, [("idle", 6)]),
        thing("TubeMan", f, [34, 116], [102, 96], tube, [("idle", 6)]),
        {"name": "coinmeter", "figure": "critter", "size": [28, 30], "pos": [-129, 8], "fill": "#ffc933",
         "outline": "#b08a10", "accent": "#b08a10",
         "animations": [{"folder": f, "name": "idle", "frames": 1}, {"folder": f, "name": "hi", "frames": 6}]},
        thing("coineffect", f, [22, 22], [228, 106], spin, [("idle", 1), ("spin", 6)], clear_idle=True),
        thing("fancyDrawer", f, [32, 16], [222, 88], fancy, [("idle", 1), ("open", 4)]),
        thing("regularDrawer", f, [32, 16], [222, 88], drawer, [("idle", 1), ("open", 4)]),
        {"name": "star", "figure": "burst", "size": [56, 56], "pos": [332, 211], "fill": "#fff1a0",
         "accent": "#ffd23f", "animations": [{"folder": f, "name": "idle", "frames": 1, "clear": True},
                                             {"folder": f, "name": "sparkle", "frames": 6}]},
    ]}


# ---- files ----

def write_list(path, key, entries):
    with open(path, "w") as out:
        out.write('{\n  "%s": [\n' % key)
        out.write(",\n".join("    " + json.dumps(entry) for entry in entries))
        out.write("\n  ]\n}\n")


def write(scene, sprites, chars):
    write_list(os.path.join(ASSETS, "scenes", scene + ".json"), "sprites", sprites)
    write_list(os.path.join(ASSETS, "characters", scene + ".json"), "characters", chars)


def main():
    for folder in ("Sell_It_Other", "Sell_It_Main"):
        write(folder, customer_scene(folder)["sprites"], customer_characters(folder)["characters"])
    for build in (adventure_land, museum, nursery):
        folder, sprites, chars = build()
        write(folder[:-1], sprites, chars)
    write(UP[:-1], upgrades(), upgrade_characters()["characters"])


if __name__ == "__main__":
    main()
