#!/usr/bin/env python3
"""Writes the chapter reward's scene, Assets/scenes/poster_reward.json: the kids'
backgrounds and medals, the fancy frame, and the product families the child's picks
choose from (Zoz's toy bodies, shirts and animals, Rud's bottles and labels, Zad's
portraits).

The scene is committed; run this again after changing the tables below:
    python3 Tools/poster_reward.py
Places are on the tablet's 480x272 screen, y up. The screen moves the product's node
so that every product stands to the right of the medal, at about (340, 130).
"""

import json
import os

from flat_art import INK, WHITE, darker, el, face, fit, lighter, line_style, medal, shirt_print, toy_body

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "Assets", "scenes", "poster_reward.json")

# Where the screen puts each kid's product node; a product is drawn so that it shows
# centred on PRODUCT_CENTRE.
PRODUCT_CENTRE = (340, 130)
PRODUCT_NODE = {"zoz": (156, 31), "rud": (198, 76), "zad": (151, 28)}

KIDS = {"zoz": "#ffd6e8", "rud": "#d8f3d0", "zad": "#d9e4ff"}
# Each kid's ribbon colour.
RIBBON = {"zoz": "#e8743b", "rud": "#f06eaa", "zad": "#71b9ff"}
MEDALS = {"gold": ("#ffc933", "1"), "silver": ("#c9d0d6", "2"), "bronze": ("#cd7f32", "3")}

COLOURS = {"blue": "#4a90e2", "brown": "#8b5a2b", "pink": "#ff8fc8", "yellow": "#ffd84a", "purple": "#9b59d0"}
# The patterned bodies: a plain colour with a pattern over it.
PATTERNS = {"stars": ("#4a90e2", "#ffe066"), "hearts": ("#ff8fc8", "#e0245e"), "polkadots": ("#4a90e2", "#ffffff")}
BODIES = ["blue", "brown", "pink", "yellow", "purple", "stars", "hearts", "polkadots"]
# Each shirt's colour, and the letters of a print that is letters.
SHIRTS = {"abc": ("#ffffff", "abc"), "smiley": ("#ffe066", None), "love": ("#ffd1dc", None),
          "cool": ("#9be7ff", None), "flower": ("#c6f6c6", None), "star": ("#fff3a0", None),
          "bolt": ("#ffcc66", None), "chicken": ("#fff7e0", None)}
# Each animal's head: its shape and the colour of its ears and outline.
ANIMALS = {"dog": ("round", "#5a3a1a"), "cat": ("box", "#333333"), "rabbit": ("round", "#ffffff"),
           "elephant": ("box", "#7f8c8d"), "pig": ("round", "#e75480"), "bear": ("box", "#4b2e12"),
           "monkey": ("round", "#a0522d"), "bit": ("box", "#00a0a0")}

BOTTLES = {"yellow": "#ffd84a", "purple": "#9b59d0", "green": "#3fa34d", "magenta": "#e040a0",
           "red": "#e74c3c", "aqua": "#3fd0d0", "orange": "#f39c12", "blue": "#4a90e2"}
LABELS = {"moon": "#f5f0a0", "tree": "#2f8f3a", "present": "#e74c3c", "cone": "#f7b267",
          "robot": "#95a5a6", "house": "#c0392b", "spider": "#2c3e50", "flower": "#ff6fb5"}
PORTRAITS = {"robot": "#95a5a6", "princess": "#ffb6d9", "monkey": "#a0522d", "hamster": "#e8b77d",
             "ninja": "#34495e", "pirate": "#c0392b", "duck": "#ffd84a", "cowgirl": "#e67e22"}


def sprite(name, size, centre, fill, **look):
    """A picture of `size` whose centre shows at `centre` on the tablet."""
    entry = {"name": "poster_reward/" + name, "size": list(size),
             "pos": [centre[0] - size[0] // 2, centre[1] - size[1] // 2], "fill": fill}
    entry.update(look)
    return entry


def product(kid, dx=0, dy=0):
    """The place inside the kid's product node that shows at the product's centre."""
    node = PRODUCT_NODE[kid]
    return (PRODUCT_CENTRE[0] - node[0] + dx, PRODUCT_CENTRE[1] - node[1] + dy)


def shirt_art(fill, icon):
    """A T-shirt in 52 x 34, with its print's picture when it has one."""
    edge = "#555555"
    a = el("path", d="M16 2 L22 4 Q26 8 30 4 L36 2 L50 10 L45 18 L40 15 L40 32 L12 32 L12 15 L7 18 L2 10 Z",
           fill=fill, stroke=edge, stroke_width=1.6, stroke_linejoin="round")
    return a + (shirt_print(icon, 26, 19.5, 17) or "")


# An animal's head in 56 x 48: its ears, the head, eyes and a nose of its own.
EARS = {
    "dog": '<ellipse cx="9" cy="22" rx="7" ry="13" fill="{e}"/><ellipse cx="47" cy="22" rx="7" ry="13" fill="{e}"/>',
    "cat": '<path d="M10 20 L12 2 L24 12 Z" fill="{f}" stroke="{e}" stroke-width="2"/>'
           '<path d="M46 20 L44 2 L32 12 Z" fill="{f}" stroke="{e}" stroke-width="2"/>',
    "rabbit": '<ellipse cx="20" cy="10" rx="5" ry="11" fill="{f}" stroke="{e}" stroke-width="2"/>'
              '<ellipse cx="36" cy="10" rx="5" ry="11" fill="{f}" stroke="{e}" stroke-width="2"/>',
    "elephant": '<circle cx="9" cy="24" r="10" fill="{f}" stroke="{e}" stroke-width="2"/>'
                '<circle cx="47" cy="24" r="10" fill="{f}" stroke="{e}" stroke-width="2"/>',
    "pig": '<path d="M14 14 L16 4 L24 11 Z" fill="{f}" stroke="{e}" stroke-width="2"/>'
           '<path d="M42 14 L40 4 L32 11 Z" fill="{f}" stroke="{e}" stroke-width="2"/>',
    "bear": '<circle cx="15" cy="11" r="6" fill="{f}" stroke="{e}" stroke-width="2"/>'
            '<circle cx="41" cy="11" r="6" fill="{f}" stroke="{e}" stroke-width="2"/>',
    "monkey": '<circle cx="10" cy="26" r="6" fill="{f}" stroke="{e}" stroke-width="2"/>'
              '<circle cx="46" cy="26" r="6" fill="{f}" stroke="{e}" stroke-width="2"/>',
    "bit": '<path d="M28 8 L28 2" stroke="{e}" stroke-width="2"/><circle cx="28" cy="2" r="2" fill="#ffd23f"/>',
}


def animal_head(animal, fill):
    _, edge = ANIMALS[animal]
    a = EARS[animal].format(f=fill, e=edge)
    if animal == "bit":
        a += el("rect", x=12, y=8, width=32, height=34, rx=8, fill=fill, stroke=edge, stroke_width=2)
    else:
        a += el("ellipse", cx=28, cy=27, rx=17, ry=16, fill=fill, stroke=edge, stroke_width=2)
    for x in (22, 34):
        a += el("circle", cx=x, cy=24, r=2.6, fill=INK) + el("circle", cx=x + 0.8, cy=23.2, r=0.8, fill=WHITE)
    if animal == "pig":
        a += el("ellipse", cx=28, cy=33, rx=6, ry=4.5, fill=lighter(fill, 0.3), stroke=edge, stroke_width=1.4)
        a += el("circle", cx=26, cy=33, r=1, fill=INK) + el("circle", cx=30, cy=33, r=1, fill=INK)
    elif animal == "elephant":
        a += el("path", d="M28 28 Q27 40 33 44", **line_style(fill, 6))
        a += el("path", d="M28 28 Q27 40 33 44", fill="none", stroke=edge, stroke_width=1, stroke_opacity=0.5)
    else:
        a += el("ellipse", cx=28, cy=31, rx=3, ry=2.2, fill=INK)
        a += el("path", d="M24 35 Q28 38 32 35", **line_style(INK, 1.4))
    return a


def bottle_art(fill):
    """A potion bottle in 52 x 110: cork, neck, a round belly with the potion and a shine."""
    shape = "M19 22 L33 22 L33 40 Q48 48 48 70 Q48 104 26 104 Q4 104 4 70 Q4 48 19 40 Z"
    a = el("rect", x=18, y=6, width=16, height=14, rx=3, fill="#b07a48", stroke="#6b4423", stroke_width=1.5)
    a += '<clipPath id="glass"><path d="%s"/></clipPath>' % shape
    a += el("path", d=shape, fill="#eaf6ff", fill_opacity=0.85)
    a += ('<g clip-path="url(#glass)">' + el("rect", x=0, y=58, width=52, height=52, fill=fill)
          + el("ellipse", cx=26, cy=58, rx=24, ry=4, fill=lighter(fill, 0.35)) + "</g>")
    a += el("path", d="M12 58 Q12 48 20 45", **line_style(WHITE, 3))
    a += el("path", d=shape, fill="none", stroke=WHITE, stroke_width=3)
    return a


def label_icon(label, fill):
    """The picture on a bottle's label, in 42 x 40."""
    edge = darker(fill, 0.4)
    if label == "moon":
        return el("path", d="M25 8 A13 13 0 1 0 30 30 A10 10 0 1 1 25 8 Z", fill=fill, stroke=edge, stroke_width=1.5)
    if label == "tree":
        return (el("rect", x=18, y=24, width=6, height=10, fill="#8b5a2b")
                + el("path", d="M21 5 L33 26 L9 26 Z", fill=fill))
    if label == "present":
        return (el("rect", x=9, y=14, width=24, height=18, fill=fill) + el("rect", x=19, y=14, width=4, height=18,
                                                                          fill="#ffd23f")
                + el("path", d="M21 14 Q14 6 12 12 Q14 15 21 14 Q28 6 30 12 Q28 15 21 14 Z", fill="#ffd23f"))
    if label == "cone":
        return (el("path", d="M13 18 L29 18 L21 36 Z", fill="#d9a05b", stroke="#a06a30", stroke_width=1)
                + el("circle", cx=21, cy=14, r=8, fill="#ff9ec7") + el("circle", cx=21, cy=6, r=2.5,
                                                                       fill="#e53935"))
    if label == "robot":
        return (el("rect", x=11, y=11, width=20, height=18, rx=3, fill=fill, stroke=edge, stroke_width=1.5)
                + el("circle", cx=17, cy=19, r=2.5, fill="#ffd23f") + el("circle", cx=25, cy=19, r=2.5, fill="#ffd23f")
                + el("path", d="M21 11 L21 5", stroke=edge, stroke_width=1.5) + el("circle", cx=21, cy=5, r=2,
                                                                                    fill="#e53935"))
    if label == "house":
        return (el("path", d="M8 20 L21 8 L34 20 Z", fill=fill) + el("rect", x=11, y=20, width=20, height=14,
                                                                   fill="#f4d8a8")
                + el("rect", x=18, y=25, width=6, height=9, fill="#8b5a2b"))
    if label == "spider":
        legs = "".join(el("path", d="M21 21 L%d %d" % (21 + dx, 21 + dy), **line_style(fill, 1.6))
                       for dx, dy in ((-12, -8), (-13, 0), (-12, 8), (12, -8), (13, 0), (12, 8)))
        return legs + el("circle", cx=21, cy=21, r=7, fill=fill) + el("path", d="M21 4 L21 14",
                                                                         **line_style(fill, 1))
    # flower
    petals = "".join(el("circle", cx=21 + dx, cy=19 + dy, r=5, fill=fill)
                     for dx, dy in ((0, -7), (7, 0), (0, 7), (-7, 0)))
    return petals + el("circle", cx=21, cy=19, r=4.5, fill="#ffd23f")


# The heroes' portraits: skin, hair and a headpiece of their own.
PORTRAIT_LOOKS = {
    "robot": ("#c9d3dc", "#95a5a6", "none", "robot"), "princess": ("#ffe0bd", "#f2c230", "long", "crown"),
    "monkey": ("#e8c090", "#a0522d", "short", "monkey"), "hamster": ("#f6dcb0", "#e8b77d", "short", "ears"),
    "ninja": ("#ffe0bd", "#34495e", "short", "mask"), "pirate": ("#f1c9a0", "#2c2c2c", "short", "pirate"),
    "duck": ("#ffe04a", "#ffe04a", "none", "beak"), "cowgirl": ("#ffe0bd", "#b5651d", "long", "hat"),
}


def portrait_art(portrait, fill):
    skin, hair, style, piece = PORTRAIT_LOOKS[portrait]
    extra = ""
    if piece == "crown":
        extra = el("path", d="M12 10 L12 2 L16 7 L20 0 L24 7 L28 2 L28 10 Z", fill="#ffc933", stroke="#b8860b",
                   stroke_width=0.8)
    elif piece == "robot":
        extra = el("rect", x=8, y=17, width=24, height=9, rx=3, fill="#34495e") + el(
            "path", d="M20 10 L20 4", stroke="#34495e", stroke_width=1.5) + el("circle", cx=20, cy=3, r=2,
                                                                               fill="#e53935")
    elif piece == "monkey":
        extra = el("ellipse", cx=20, cy=30, rx=9, ry=7, fill="#f3d6b0", fill_opacity=0.9)
    elif piece == "ears":
        extra = el("circle", cx=9, cy=12, r=5, fill=hair) + el("circle", cx=31, cy=12, r=5, fill=hair)
    elif piece == "mask":
        extra = el("path", d="M6 18 Q20 8 34 18 L34 21 L6 21 Z", fill=hair) + el(
            "path", d="M6 28 L34 28 L34 36 Q20 42 6 36 Z", fill=hair)
    elif piece == "pirate":
        extra = el("path", d="M5 17 Q20 2 35 17 Z", fill="#c0392b") + el("circle", cx=26, cy=24, r=4, fill=INK) + el(
            "path", d="M8 18 L32 28", stroke=INK, stroke_width=1)
    elif piece == "beak":
        extra = el("path", d="M14 29 Q20 25 26 29 Q20 34 14 29 Z", fill="#f08c00")
    elif piece == "hat":
        extra = el("ellipse", cx=20, cy=13, rx=19, ry=3.5, fill="#8b5a2b") + el(
            "path", d="M11 13 Q12 2 20 3 Q28 2 29 13 Z", fill="#8b5a2b")
    picture = face(skin, hair, style, extra)
    body = el("path", d="M4 44 Q20 30 36 44 Z", fill=fill)
    return fit(body + picture, (0, 0, 40, 46), (88, 108))


def animal_sprite(folder, animal, colour):
    entry = sprite(animal + "_" + colour + ".png", (56, 48), product("zoz", 0, 52), "#00000000",
                   art=animal_head(animal, COLOURS[colour]))
    entry["name"] = folder + "/" + animal + "_" + colour + ".png"
    return entry


def scene():
    sprites = []
    for kid, fill in KIDS.items():
        sprites.append(sprite(kid + "_bg.png", (480, 272), (240, 136), fill,
                              checker={"cell": 16, "color": "#ffffff40"}))
    for kid in KIDS:
        for rank, (fill, place) in MEDALS.items():
            # A medal on the kid's ribbon, its place written on the disc.
            sprites.append(sprite(kid + "_" + rank + ".png", (84, 84), (240, 136), "#00000000",
                                  art=medal(84, fill, RIBBON[kid], darker(RIBBON[kid], 0.25)),
                                  words=[{"text": place, "at": [42, 57], "size": 22, "color": "#5a3a00"}]))
    sprites.append(sprite("fancy_frame.png", (108, 156), PRODUCT_CENTRE, "#00000000", outline="#ffc933",
                          outlineWidth=8))
    for body in BODIES:
        fill, pattern = PATTERNS.get(body, (COLOURS.get(body), None))
        sprites.append(sprite("body_" + body + ".png", (72, 92), product("zoz", 0, -10), "#00000000",
                              art=toy_body(fill, body if pattern else None, pattern)))
    for shirt, (fill, word) in SHIRTS.items():
        look = {"art": shirt_art(fill, shirt if not word else None)}
        if word:
            look.update(words=[{"text": word, "at": [26, 20], "size": 11, "color": "#222222"}])
        sprites.append(sprite("shirt_" + shirt + ".png", (52, 34), product("zoz", 0, -8), "#00000000", **look))
    for animal in ANIMALS:
        for colour in COLOURS:
            sprites.append(animal_sprite("poster_reward", animal, colour))
    for bottle, fill in BOTTLES.items():
        sprites.append(sprite(bottle + "_bottle.png", (52, 110), product("rud"), "#00000000",
                              art=bottle_art(fill)))
    for label, fill in LABELS.items():
        for bottle, edge in BOTTLES.items():
            sprites.append(sprite(label + "_" + bottle + ".png", (42, 40), product("rud", 0, -6), "#fff8e6",
                                  shape="round", outline=edge, outlineWidth=4, art=label_icon(label, fill)))
    for portrait, fill in PORTRAITS.items():
        sprites.append(sprite(portrait + ".png", (88, 108), product("zad"), lighter(fill, 0.6), shape="round",
                              outline="#ffc933", outlineWidth=6, art=portrait_art(portrait, fill)))
    return {"atlas": "atlases/poster_reward", "sprites": sprites}


def write(path, data):
    with open(path, "w") as out:
        out.write('{\n  "atlas": ' + json.dumps(data["atlas"]) + ',\n  "sprites": [\n')
        out.write(",\n".join("    " + json.dumps(entry) for entry in data["sprites"]))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    write(SCENE, scene())
    print("wrote", os.path.relpath(SCENE, ROOT))
