#!/usr/bin/env python3
"""Writes the pictures of Zoz's face-finder game and of its show-animal outro:
Assets/scenes/face_finder.json (drawers, highlights, number digits, silly items, the
64 face parts of the eight animals in their colours, each also small for the HUD, the
HUD and the two backgrounds), Assets/characters/face_finder.json (the drawer that opens
and closes) and the face-finder block of Assets/scenes/outro_zoz.json (its background,
the eight toy bodies and the 200 part pictures "<animal>_<colour>_0<n>.png"; for Zoz's
shirt game's outro the eight shirt prints "shirt_<print>.png" and the 40 whole animals
"<animal>_<colour>.png" that sit on a body).

The files are committed; run this again after changing the tables below:
    python3 Tools/face_finder.py
Entries of outro_zoz.json that other games add (not named "outro_zoz/bg.png",
"outro_zoz/body<n>.png", a part, a print or an animal of the tables) are kept as they
stand, after this block.

Layout (480x272, the handheld's 320x240 shows x 80 to 400, y 16 to 256). The game
moves its pictures from these places: drawer i of ten by 32 * i (of five by
14 + 64 * i) and halves it with its place, so the full-size drawer is drawn with its
centre at (192, 240) and shows at (96, 120);
the item behind a drawer is moved at half size by (64 * i + 113, 100) (five:
14 + 128 * i + 128), so its centre lies at (39, 70); a digit's left edge is at its
label's centre, moved left by half the number's width; a HUD part is moved by
(153 + 40 * i, 210) and the HUD circle by (163, 219).
"""

import json
import math
import os

from flat_art import (INK, WHITE, ZOZ_BODIES, ZOZ_BODY_BOX, darker, el, fit, lighter, line_style, num, shirt_print,
                      zoz_body)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

ANIMALS = ["dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"]
# Each animal's own colour, where a part is not in the picked colour.
ANIMAL_FILL = {"dog": "#c8a060", "cat": "#f0a040", "rabbit": "#e8e0d8", "elephant": "#9aa4b0",
               "pig": "#f4a6b8", "bear": "#6b4a2e", "monkey": "#a0703c", "bit": "#70c8e8"}
# The picked colours by suffix ("_blue" in the face finder, "blue_0" in the outro).
COLOURS = {"blue": "#3f7fe0", "brown": "#8b5a2b", "pink": "#f06aa8", "yellow": "#f2c230", "purple": "#8e4fc4"}
# The table of the game: ears or hat, eyes, mouth, nose for each animal.
FACE_PART_NAMES = [
    ["dog_ears", "dog_eyes", "dog_mouth", "dog_nose"],
    ["cat_ears", "cat_eyes", "cat_mouth", "cat_nose"],
    ["rabbit_ears", "rabbit_eyes", "rabbit_mouth", "rabbit_nose"],
    ["elephant_ears", "elephant_eyes", "elephant_mouth", "elephant_nose"],
    ["pig_ears", "pig_eyes", "pig_mouth", "pig_nose"],
    ["black_bear_hat", "bear_eyes", "bear_mouth", "bear_nose"],
    ["shriner_hat_monkey", "monkey_eyes", "monkey_mouth", "monkey_nose"],
    ["bit_hat", "bit_eyes", "bit_mouth", "bit_nose"],
]
# The drawers' silly items: how each is drawn, in its 56 x 56 box.
ITEMS = [
    ("cans", "".join(el("rect", x=x, y=y, width=16, height=22, rx=2, fill="#b8c0c8", stroke="#5a6470", stroke_width=2)
                     + el("rect", x=x, y=y + 7, width=16, height=8, fill="#e53935") for x, y in
                     ((6, 30), (22, 30), (38, 30), (14, 8), (30, 8)))),
    ("chick", el("ellipse", cx=28, cy=34, rx=18, ry=16, fill="#ffe04a", stroke="#f08c00", stroke_width=2)
     + el("circle", cx=32, cy=18, r=11, fill="#ffe04a", stroke="#f08c00", stroke_width=2)
     + el("circle", cx=35, cy=16, r=2, fill=INK) + el("path", d="M42 18 L50 20 L42 23 Z", fill="#f08c00")
     + el("path", d="M14 32 Q22 26 28 36", **line_style("#f0b400", 2))),
    ("corn", el("path", d="M28 4 Q42 16 38 40 Q34 52 28 52 Q22 52 18 40 Q14 16 28 4 Z", fill="#f5c518",
                stroke="#c89400", stroke_width=2)
     + "".join(el("path", d="M%d 14 L%d 46" % (x, x), **line_style("#d9a400", 1.2)) for x in (23, 28, 33))
     + el("path", d="M28 54 Q10 44 12 20 Q20 36 28 40 Z", fill="#4f9a2a")
     + el("path", d="M28 54 Q46 44 44 20 Q36 36 28 40 Z", fill="#5fb03a")),
    ("egg", el("path", d="M28 4 Q46 6 46 34 Q46 52 28 52 Q10 52 10 34 Q10 6 28 4 Z", fill="#fff8ea",
               stroke="#d8c8a8", stroke_width=2.5) + el("ellipse", cx=21, cy=20, rx=4, ry=7, fill=WHITE)),
    ("feather", el("path", d="M12 50 Q10 20 44 6 Q46 34 12 50 Z", fill="#9fd8ff", stroke="#3a8ad0",
                   stroke_width=2) + el("path", d="M8 54 Q22 34 42 10", **line_style("#3a8ad0", 2))),
    ("horns", el("path", d="M6 44 Q2 14 20 6 Q14 22 22 40 Z", fill="#f2eee0", stroke="#8a6a3a", stroke_width=2.5)
     + el("path", d="M50 44 Q54 14 36 6 Q42 22 34 40 Z", fill="#f2eee0", stroke="#8a6a3a", stroke_width=2.5)),
    ("onion", el("path", d="M28 6 Q30 16 44 28 Q50 48 28 50 Q6 48 12 28 Q26 16 28 6 Z", fill="#d9a0c8",
                 stroke="#8a3a78", stroke_width=2.5)
     + el("path", d="M28 14 Q20 30 24 48", **line_style("#b06aa0", 1.5))
     + el("path", d="M28 14 Q36 30 32 48", **line_style("#b06aa0", 1.5))
     + el("path", d="M24 52 L22 56 M28 52 L28 56 M32 52 L34 56", **line_style("#8a6a3a", 1.5))),
    ("seeds", el("path", d="M12 10 L15 6 L18 10 L21 6 L24 10 L27 6 L30 10 L33 6 L36 10 L39 6 L42 10 L44 42 L12 42 Z",
                 fill="#e8d8a0", stroke="#6a5030", stroke_width=2, stroke_linejoin="round")
     + el("path", d="M28 36 L28 26", **line_style("#4f9a2a", 2.5))
     + "".join(el("ellipse", cx=28 + 6 * math.cos(k * math.pi / 4), cy=21 + 6 * math.sin(k * math.pi / 4), rx=3,
                  ry=3, fill="#ffc21a") for k in range(8))
     + el("circle", cx=28, cy=21, r=4, fill="#7a4a1a")
     + "".join(el("ellipse", cx=x, cy=y, rx=2.2, ry=3.2, fill="#6a5030",
                  transform="rotate(%d %d %d)" % (r, x, y)) for x, y, r in
               ((14, 49, -30), (22, 52, 20), (30, 48, -10), (37, 52, 40), (44, 49, -20)))),
]
# A drawer's front: a sunk panel and a round knob on the right, away from its number below.
DRAWER_ART = (el("rect", x=9, y=8, width=46, height=46, rx=5, fill="none", stroke="#8a5228", stroke_width=3)
              + el("circle", cx=46, cy=31, r=5, fill="#ffd23f", stroke="#5a3418", stroke_width=2))
DIGIT_WIDTHS = [28, 20, 28, 29, 31, 29, 29, 28, 29, 29]

# Where the pictures lie: centres, from the layout above.
ITEM_CENTRE = (39, 70)
HUD_PART_CENTRE = (29, 28)


def at(centre, size):
    return [centre[0] - size[0] // 2, centre[1] - size[1] // 2]


def coloured(animal, part):
    """Whether the game asks for this part in the picked colour."""
    return (part == 0 and animal not in (5, 6)) or (part == 3 and animal in (3, 4))


def dog_ear(fill):
    """The dog's left ear in the left half of a 56 x 56 box, hanging from (22, 4)."""
    return (el("path", d="M22 4 C30 8 26 28 22 40 C19 50 8 54 4 46 C0 36 8 12 22 4 Z", fill=fill,
               stroke=darker(fill, 0.45), stroke_width=2)
            + el("path", d="M19 14 C14 22 9 34 9 42 C11 47 16 45 18 39 C20 32 21 22 19 14 Z", fill=darker(fill, 0.2)))


def ears_art(animal, fill):
    """Ears or a hat, in a 56 x 56 box."""
    edge = darker(fill, 0.45)
    inner = "#ffb3c6"
    if animal == 0:  # dog: floppy ears, narrow where they hang from and wide at the tip
        return dog_ear(fill) + '<g transform="matrix(-1 0 0 1 56 0)">%s</g>' % dog_ear(fill)
    if animal == 1:  # cat: pointed ears
        return "".join(el("path", d=d, fill=fill, stroke=edge, stroke_width=2) for d in (
            "M4 46 L10 6 L28 34 Z", "M52 46 L46 6 L28 34 Z")) + "".join(
            el("path", d=d, fill=inner) for d in ("M9 40 L12 15 L22 33 Z", "M47 40 L44 15 L34 33 Z"))
    if animal == 2:  # rabbit: long ears
        return "".join(el("ellipse", cx=x, cy=27, rx=8, ry=24, fill=fill, stroke=edge, stroke_width=2)
                       + el("ellipse", cx=x, cy=29, rx=4, ry=17, fill=inner) for x in (17, 39))
    if animal == 3:  # elephant: big round ears
        return "".join(el("ellipse", cx=x, cy=28, rx=14, ry=20, fill=fill, stroke=edge, stroke_width=2)
                       + el("ellipse", cx=x, cy=29, rx=8, ry=13, fill=lighter(fill, 0.3)) for x in (14, 42))
    if animal == 4:  # pig: small ears whose tips fold forward
        return "".join(el("path", d=d, fill=fill, stroke=edge, stroke_width=2, stroke_linejoin="round") for d in (
            "M6 40 Q4 20 10 8 Q22 14 28 30 Z", "M50 40 Q52 20 46 8 Q34 14 28 30 Z")) + "".join(
            el("path", d=d, fill=inner) for d in ("M11 34 Q10 22 13 15 Q20 20 23 30 Z",
                                                  "M45 34 Q46 22 43 15 Q36 20 33 30 Z")) + "".join(
            el("path", d=d, fill=darker(fill, 0.15), stroke=edge, stroke_width=1.5, stroke_linejoin="round")
            for d in ("M10 8 Q18 10 22 18 Q14 22 12 26 Q8 18 10 8 Z", "M46 8 Q38 10 34 18 Q42 22 44 26 Q48 18 46 8 Z"))
    if animal == 5:  # bear: a tall black guard's hat
        return (el("path", d="M12 50 Q8 6 28 4 Q48 6 44 50 Z", fill="#1e1e1e", stroke="#000000", stroke_width=1.5)
                + el("path", d="M14 46 L42 46", **line_style("#ffd23f", 3)))
    if animal == 6:  # monkey: a red fez with its tassel
        return (el("path", d="M14 50 L18 14 L38 14 L42 50 Z", fill="#d0342c", stroke="#7a1410", stroke_width=2)
                + el("ellipse", cx=28, cy=14, rx=10, ry=3, fill="#b02a22")
                + el("path", d="M28 12 Q40 16 40 32", **line_style("#1e1e1e", 2))
                + el("circle", cx=40, cy=34, r=3, fill="#ffd23f"))
    # Bit: a propeller cap
    return (el("path", d="M8 46 Q8 20 28 20 Q48 20 48 46 Z", fill=fill, stroke=edge, stroke_width=2)
            + el("path", d="M28 20 L28 12", **line_style(INK, 2))
            + el("ellipse", cx=20, cy=10, rx=8, ry=3, fill="#e53935") + el("ellipse", cx=36, cy=10, rx=8, ry=3,
                                                                              fill="#ffd23f"))


def eyes_art(animal):
    """A pair of eyes, in a 56 x 56 box."""
    a = ""
    for x in (16, 40):
        if animal == 7:  # Bit's screen eyes
            a += el("rect", x=x - 9, y=18, width=18, height=20, rx=3, fill="#1e2a38", stroke="#70c8e8",
                    stroke_width=2) + el("rect", x=x - 4, y=23, width=8, height=10, rx=2, fill="#7ff0ff")
            continue
        a += el("ellipse", cx=x, cy=28, rx=11, ry=13, fill=WHITE, stroke=INK, stroke_width=2)
        if animal == 1:  # cat: slit pupils
            a += el("ellipse", cx=x, cy=29, rx=3, ry=9, fill="#2e7d32")
        else:
            a += el("circle", cx=x + 1, cy=30, r=6, fill=INK) + el("circle", cx=x + 3, cy=27, r=2, fill=WHITE)
    return a


def mouth_art(animal):
    """A mouth, in a 56 x 56 box."""
    if animal == 0:  # dog: a smile with its tongue out
        return (el("path", d="M10 22 Q28 40 46 22", **line_style(INK, 3))
                + el("path", d="M22 31 Q22 46 28 46 Q34 46 34 31 Z", fill="#ff6f8e", stroke=INK, stroke_width=2))
    if animal == 1:  # cat: a "w"
        return el("path", d="M10 24 Q19 36 28 26 Q37 36 46 24", **line_style(INK, 3))
    if animal == 2:  # rabbit: buck teeth
        return (el("path", d="M10 20 Q28 34 46 20", **line_style(INK, 3))
                + el("rect", x=21, y=27, width=14, height=12, rx=2, fill=WHITE, stroke=INK, stroke_width=2)
                + el("path", d="M28 27 L28 39", **line_style(INK, 1.5)))
    if animal == 7:  # Bit: a speaker grille
        return el("rect", x=10, y=18, width=36, height=20, rx=5, fill="#1e2a38") + "".join(
            el("path", d="M%d 22 L%d 34" % (x, x), **line_style("#7ff0ff", 2)) for x in (18, 24, 30, 36))
    # a wide open smile
    return (el("path", d="M8 18 Q28 50 48 18 Z", fill="#b0283f", stroke=INK, stroke_width=2.5)
            + el("path", d="M18 34 Q28 42 38 34 Q28 30 18 34 Z", fill="#ff6f8e"))


def nose_art(animal, fill):
    """A nose, in a 56 x 56 box; the elephant's trunk and the pig's snout take the colour."""
    if animal == 3:
        return (el("path", d="M20 4 Q18 36 30 50 Q40 54 44 44", **line_style(darker(fill, 0.4), 16))
                + el("path", d="M20 4 Q18 36 30 50 Q40 54 44 44", **line_style(fill, 12)))
    if animal == 4:
        return (el("ellipse", cx=28, cy=28, rx=22, ry=16, fill=fill, stroke=darker(fill, 0.45), stroke_width=2.5)
                + el("ellipse", cx=20, cy=28, rx=4, ry=6, fill=darker(fill, 0.5))
                + el("ellipse", cx=36, cy=28, rx=4, ry=6, fill=darker(fill, 0.5)))
    if animal in (1, 2):  # cat, rabbit: a small pink nose
        return el("path", d="M14 18 L42 18 L28 38 Z", fill="#ff8fab", stroke=INK, stroke_width=2,
                  stroke_linejoin="round")
    if animal == 6:  # monkey: two nostrils on a pale muzzle
        return (el("ellipse", cx=28, cy=28, rx=22, ry=15, fill="#f3d6b0", stroke=INK, stroke_width=2)
                + el("ellipse", cx=22, cy=28, rx=3, ry=4, fill=INK) + el("ellipse", cx=34, cy=28, rx=3, ry=4,
                                                                         fill=INK))
    if animal == 7:  # Bit: a light
        return (el("circle", cx=28, cy=28, r=14, fill="#ff5252", stroke="#1e2a38", stroke_width=3)
                + el("circle", cx=23, cy=23, r=4, fill=WHITE, fill_opacity=0.8))
    # dog, bear: a round black nose with a shine
    return (el("ellipse", cx=28, cy=28, rx=18, ry=13, fill="#2a2020")
            + el("ellipse", cx=22, cy=23, rx=5, ry=3, fill=WHITE, fill_opacity=0.6))


def part_art(animal, part, colour):
    fill = COLOURS[colour] if colour else ANIMAL_FILL[ANIMALS[animal]]
    return [ears_art, lambda a, f: eyes_art(a), lambda a, f: mouth_art(a), nose_art][part](animal, fill)


# Where each part's drawing lies in its 56 x 56 box: ears or hat, eyes, mouth, nose.
PART_BOXES = [(0, 0, 56, 56), (4, 14, 48, 28), (6, 16, 44, 32), (4, 4, 48, 48)]


def part_look(animal, part, colour, size=(56, 56)):
    """A face part: ears or a hat, eyes, a mouth, a nose. In the game's square places it
    keeps its shape; on the show animal's face it spreads over the place its part takes."""
    square = size[0] == size[1]
    if not square and animal == 0 and part == 0:
        # Over the head's top the dog's ears flop out to each side, not flattened.
        w, h = size
        scale = h / 40.0
        ear = dog_ear(COLOURS[colour] if colour else ANIMAL_FILL["dog"])
        left = '<g transform="translate(%s %s) scale(%s) rotate(66 22 4)">%s</g>' % (
            num(w * 0.4 - 22 * scale), num(h * 0.6 - 4 * scale), num(scale), ear)
        return {"fill": "#00000000", "art": left + '<g transform="matrix(-1 0 0 1 %s 0)">%s</g>' % (num(w), left)}
    art = part_art(animal, part, colour)
    drawn = fit(art, (0, 0, 56, 56), size) if square else fit(art, PART_BOXES[part], size, stretch=True)
    return {"fill": "#00000000", "art": drawn}


def face_finder_scene():
    sprites = []

    def add(name, size, pos, look):
        entry = {"name": "face_finder/" + name, "size": list(size), "pos": list(pos)}
        entry.update(look)
        sprites.append(entry)

    wall = {"fill": "#f6e7c8", "outline": "#b08850", "outlineWidth": 6}
    sprites.append(dict({"name": "face_finder_bg/bgBig.png", "size": [480, 272], "pos": [0, 0]}, **wall))
    sprites.append(dict({"name": "face_finder_bg/bg2Big.png", "size": [480, 272], "pos": [0, 0],
                         "checker": {"cell": 34, "color": "#f0dcb4"}}, **wall))
    add("drawer_idle.png", (64, 96), (160, 192), {"fill": "#a8683a", "shape": "round", "outline": "#5a3418",
                                                "outlineWidth": 4, "art": DRAWER_ART})
    add("drawer_Highlight.png", (72, 104), (156, 186), {"fill": "#00000000", "shape": "round",
                                                       "outline": "#ffe040", "outlineWidth": 6})
    for digit, width in enumerate(DIGIT_WIDTHS):
        add("ffinder_font_%d.png" % digit, (width, 40), (0, -20),
            {"fill": "#00000000", "label": str(digit), "labelColor": "#ffffff"})
    for name, art in ITEMS:
        add(name + ".png", (56, 56), at(ITEM_CENTRE, (56, 56)), {"fill": "#00000000", "art": art})
    for animal, names in enumerate(FACE_PART_NAMES):
        for part, base in enumerate(names):
            colours = list(COLOURS) if coloured(animal, part) else [None]
            for colour in colours:
                name = base + ("_" + colour if colour else "")
                add(name + ".png", (56, 56), at(ITEM_CENTRE, (56, 56)), part_look(animal, part, colour))
                add(name + "_hud.png", (30, 30), at(HUD_PART_CENTRE, (30, 30)),
                    part_look(animal, part, colour, (30, 30)))
    add("faces_hud.png", (170, 40), (160, 214), {"fill": "#fff4d8", "shape": "round", "outline": "#b08850",
                                                 "outlineWidth": 3})
    add("highlight_circle.png", (37, 37), (0, 0), {"fill": "#00000000", "shape": "round", "outline": "#ff8a00",
                                                  "outlineWidth": 4})
    add("question_mark_hud.png", (30, 30), at(HUD_PART_CENTRE, (30, 30)),
        {"fill": "#e8dcc0", "shape": "round", "label": "?", "labelColor": "#806040"})
    return {"sprites": sprites}


def drawer_character():
    drawer = {"name": "drawer", "figure": "thing", "shape": "box", "size": [64, 96], "pos": [160, 192],
              "fill": "#a8683a", "outline": "#5a3418", "outlineWidth": 4, "accent": "#5a3418", "art": DRAWER_ART,
              "animations": [
                  {"folder": "face_finder", "name": "idle", "frames": 1},
                  {"folder": "face_finder", "name": "open", "frames": 6},
                  {"folder": "face_finder", "name": "idle_open", "frames": 1, "clear": True},
                  {"folder": "face_finder", "name": "close", "frames": 6},
              ]}
    return {"characters": [drawer]}


# The finished toy: the body moved by (70, -13), the parts of the dog, the elephant,
# the monkey and Bit too; the others' parts lie where they are drawn.
BODY_CENTRE = (240, 100)
MOVED = ("dog", "elephant", "monkey", "bit")
# Each part by number: centre and size over the body.
OUTRO_PARTS = {1: ((240, 200), (96, 76)), 2: ((240, 244), (124, 30)), 3: ((240, 210), (60, 18)),
               4: ((240, 180), (44, 14)), 5: ((240, 194), (20, 14))}


def outro_entries():
    entries = []

    def add(name, centre, size, look, moved):
        pos = at(centre, size)
        if moved:
            pos = [pos[0] - 70, pos[1] + 13]
        entry = {"name": "outro_zoz/" + name, "size": list(size), "pos": pos}
        entry.update(look)
        entries.append(entry)

    entries.append({"name": "outro_zoz/bg.png", "size": [480, 272], "pos": [0, 0], "fill": "#cfe9ff",
                    "checker": {"cell": 40, "color": "#c2e0fa"}})
    # The body the child picked in Zoz's body picker, as the picker shows it.
    for n in range(len(ZOZ_BODIES)):
        add("body%d.png" % (n + 1), BODY_CENTRE, (120, 140),
            {"fill": "#00000000", "art": fit(zoz_body(n), ZOZ_BODY_BOX, (120, 140))}, True)
    for animal in ANIMALS:
        index = ANIMALS.index(animal)
        for colour in COLOURS:
            for n in range(1, 6):
                # The dog's ears (its fourth part) hang behind its head.
                part = {1: "head", 2: "mouth" if animal == "dog" else "ears", 3: "eyes",
                        4: "ears" if animal == "dog" else "mouth", 5: "nose"}[n]
                centre, size = OUTRO_PARTS[n]
                if part == "head":
                    fill = ANIMAL_FILL[animal]
                    look = {"fill": "#00000000", "art": el("ellipse", cx=size[0] / 2, cy=size[1] / 2,
                                                           rx=size[0] / 2 - 2, ry=size[1] / 2 - 2, fill=fill,
                                                           stroke="#202020", stroke_width=3)
                            + el("ellipse", cx=size[0] / 2, cy=size[1] * 0.66, rx=size[0] * 0.3, ry=size[1] * 0.2,
                                 fill=lighter(fill, 0.35))}
                elif part == "ears":
                    centre, size = OUTRO_PARTS[2]
                    look = part_look(index, 0, colour if coloured(index, 0) else None, size)
                elif part == "eyes":
                    look = part_look(index, 1, None, size)
                elif part == "mouth":
                    centre, size = OUTRO_PARTS[4]
                    look = part_look(index, 2, None, size)
                else:
                    look = part_look(index, 3, colour if coloured(index, 3) else None, size)
                add("%s_%s_0%d.png" % (animal, colour, n), centre, size, look, animal in MOVED)
    return entries


# The shirt game's outro: its body is moved by (69, -11), so the body's middle lies at
# (239, 102); the print sits on its chest and the animal by its shoulder, where the
# chapter reward's dogs ("dog_<colour>.png", the reward's pictures, kept as they are)
# already lie. The prints in the order of Zoz's shirt picker; the "abc" print is its letters.
SHIRT_PRINTS = ["abc", "smiley", "love", "cool", "flower", "star", "bolt", "chicken"]
PRINT_CENTRE = (239, 108)
ANIMAL_PLACE, ANIMAL_SIZE = (156, 127), (56, 48)
# What sits on each animal's head, in the picked colour.
ANIMAL_FEATURE = {"dog": "ears", "cat": "ears", "rabbit": "ears", "elephant": "ears", "pig": "ears", "bear": "hat",
                  "monkey": "hat", "bit": "antenna"}


def shirt_outro_entries():
    entries = []
    for name in SHIRT_PRINTS:
        entry = {"name": "outro_zoz/shirt_%s.png" % name, "size": [56, 44], "pos": at(PRINT_CENTRE, (56, 44)),
                 "fill": "#ffffff", "shape": "round", "outline": "#202020", "outlineWidth": 2}
        drawn = shirt_print(name, 28, 22, 34)
        entry.update({"art": drawn} if drawn else {"label": "ABC", "labelColor": "#202020"})
        entries.append(entry)
    for animal in ANIMALS[1:]:
        for colour in COLOURS:
            entries.append({"name": "outro_zoz/%s_%s.png" % (animal, colour), "size": list(ANIMAL_SIZE),
                            "pos": list(ANIMAL_PLACE), "figure": "critter",
                            "feature": ANIMAL_FEATURE[animal], "fill": ANIMAL_FILL[animal],
                            "accent": COLOURS[colour], "outline": "#202020"})
    return entries


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def main():
    write(os.path.join(ASSETS, "scenes", "face_finder.json"), face_finder_scene())
    write(os.path.join(ASSETS, "characters", "face_finder.json"), drawer_character())
    outro_path = os.path.join(ASSETS, "scenes", "outro_zoz.json")
    mine = outro_entries() + shirt_outro_entries()
    names = {entry["name"] for entry in mine}
    others = []
    if os.path.exists(outro_path):
        with open(outro_path) as source:
            others = [e for e in json.load(source)["sprites"] if e["name"] not in names]
    write(outro_path, {"sprites": mine + others})


if __name__ == "__main__":
    main()
