#!/usr/bin/env python3
"""Writes the option pictures of Rud's and Zad's option pickers, one scene each under
Assets/scenes/: "picker_rud_multiplechoice" (the smells of Rud's potion),
"picker_rud_fill" (the bottle shapes, tall and short), "picker_rud_label" (the shapes on
the label), "picker_zad_pattern" (the maps of Zad's pattern game, drawn as that game
draws them), "picker_zad_multiplechoice" (the costumes, as the chapter reward's
portraits) and "picker_zad_fill" (the sound themes, each a small scene with a note).

The files are committed; run this again after changing the tables below:
    python3 Tools/option_pickers.py

A child who cannot read chooses by the picture alone, so none carries its name. Option
p is the sprite "picker_<kid>_<game>/option<p>.png", 44 x 44, drawn at (6, 6): the
picker adds it to the option's 56 x 56 button, so it sits centred on it.
"""

import json
import os

import potion_art
import zad_maps
from flat_art import INK, WHITE, darker, el, fit, heart_path, lighter, line_style, star_path
from poster_reward import PORTRAITS, portrait_art

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "Assets", "scenes")

SIZE = (44, 44)
AT = [6, 6]
BOX = potion_art.BOX  # every drawing of this file is made in 40 x 40

# Option order of each picker (the picker data's "image" option0 to option7).
SMELLS = ["cookie", "pizza", "banana", "rose", "ocean", "pine", "lemon_soap", "rain"]
BOTTLES = [(tall, body) for tall in (True, False) for body in ("round", "swirl", "square", "star")]
LABELS = [("circle",), ("triangle",), ("square",), ("circle", "triangle"), ("circle", "square"),
          ("triangle", "square"), ("heart",), ("star",)]
COSTUMES = ["robot", "princess", "monkey", "hamster", "ninja", "pirate", "duck", "cowgirl"]
THEMES = ["scifi", "fantasy", "forest", "city", "old_west", "space", "tropical", "bleep"]

POTION = "#9b59d0"
GLASS = "#eaf6ff"
SHAPE_COLOURS = {"circle": "#e74c3c", "triangle": "#3f6fd8", "square": "#3fa34d", "heart": "#f06aa8",
                 "star": "#ffc933"}


def option(scene, index, fill, art, **look):
    entry = {"name": "%s/option%d.png" % (scene, index), "size": list(SIZE), "pos": AT, "fill": fill,
             "shape": "round", "art": art}
    entry.update(look)
    return entry


# ---- Rud's bottles ----


def bottle(tall, body):
    """A corked potion bottle: a long neck over a slim body, or a short neck over a wide
    one; the body round, round with a swirl, square or a star."""
    top, width = (14, 20) if tall else (21, 28)
    neck = el("rect", x=16, y=top - (10 if tall else 7), width=8, height=12 if tall else 9, fill=GLASS,
              stroke=INK, stroke_width=1.5)
    cork = el("rect", x=15, y=top - (14 if tall else 11), width=10, height=5, rx=1.5, fill="#b07a48",
              stroke="#6b4423", stroke_width=1.2)
    cx, cy, half, rise = 20, (top + 38) / 2.0, width / 2.0, (38 - top) / 2.0
    if body == "square":
        shape = el("rect", x=cx - half, y=top, width=width, height=38 - top, rx=2.5)
    elif body == "star":
        # Its points reach from the neck's foot to the bottle's foot.
        outer = (43 - top) / 1.81
        shape = '<path d="%s"/>' % star_path(cx, top - 5 + outer, outer, outer * 0.5)
    else:
        shape = el("ellipse", cx=cx, cy=cy, rx=half, ry=rise)
    inside = shape.replace("/>", ' fill="%s"/>' % GLASS)
    contents = el("rect", x=0, y=cy, width=40, height=40, fill=POTION)
    contents += el("path", d="M6 %s Q20 %s 34 %s" % (cy, cy - 2, cy), **line_style(lighter(POTION, 0.4), 1.5))
    if body == "swirl":
        # Ribs that twist round the glass.
        for k in (-2, -1, 0, 1, 2):
            y = cy + k * rise * 0.45
            contents += el("path", d="M%s %s Q%s %s %s %s" % (cx - half, y + 4, cx, y - 5, cx + half, y + 1),
                           **line_style("#5a9ad0", 1.5))
    a = neck + '<clipPath id="glass">%s</clipPath>' % shape + inside
    a += '<g clip-path="url(#glass)">%s</g>' % contents
    a += shape.replace("/>", ' fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>' % INK)
    if body != "star":
        a += el("path", d="M%s %s q0 -4 3 -6" % (cx - half * 0.55, cy), **line_style(WHITE, 2))
    return a + cork


# ---- Rud's labels ----


def label_shape(kind, cx, cy, r):
    fill = SHAPE_COLOURS[kind]
    look = {"fill": fill, "stroke": darker(fill, 0.35), "stroke_width": 1.2, "stroke_linejoin": "round"}
    if kind == "circle":
        return el("circle", cx=cx, cy=cy, r=r, **look)
    if kind == "triangle":
        return el("path", d="M%s %s L%s %s L%s %s Z" % (cx, cy - r * 1.1, cx + r * 1.15, cy + r * 0.9, cx - r * 1.15,
                                                      cy + r * 0.9), **look)
    if kind == "square":
        return el("rect", x=cx - r * 0.9, y=cy - r * 0.9, width=r * 1.8, height=r * 1.8, **look)
    if kind == "heart":
        return el("path", d=heart_path(cx, cy + r * 0.1, r * 1.3), **look)
    return el("path", d=star_path(cx, cy + r * 0.1, r * 1.2, r * 0.5), **look)


def label(shapes):
    """A paper label on its string, the shapes printed on it."""
    a = el("path", d="M3 6 Q6 2 9 8", **line_style("#a07040", 1.5))
    a += el("path", d="M6 8 L34 8 Q37 8 37 11 L37 33 Q37 36 34 36 L6 36 Q3 36 3 33 L3 11 Q3 8 6 8 Z",
            fill="#fffaf0", stroke="#a08060", stroke_width=1.5)
    a += el("circle", cx=9, cy=13, r=1.8, fill="#a08060")
    if len(shapes) == 1:
        return a + label_shape(shapes[0], 21, 23, 9)
    return a + label_shape(shapes[0], 13.5, 24, 6) + label_shape(shapes[1], 27.5, 24, 6)


# ---- Zad's sound themes ----


def note(x, y):
    """A music note: the option is a sound."""
    return (el("circle", cx=x, cy=y + 6, r=3.2, fill=WHITE, stroke=INK, stroke_width=1.2)
            + el("path", d="M%s %s L%s %s L%s %s" % (x + 2.6, y + 6, x + 2.6, y - 4, x + 6, y - 1),
                 **line_style(INK, 1.6)))


def sky(colour):
    return el("rect", x=0, y=0, width=40, height=40, fill=colour)


def ground(colour, y=30):
    return el("path", d="M0 %d Q20 %d 40 %d L40 40 L0 40 Z" % (y, y - 4, y), fill=colour)


def stars(points, colour="#fff7b0"):
    return "".join(el("path", d=star_path(x, y, r, r * 0.45), fill=colour) for x, y, r in points)


def scifi():
    a = sky("#2a2350") + stars([(6, 6, 1.8), (30, 14, 1.5), (14, 16, 1.2)]) + ground("#5a4a8a", 34)
    a += el("path", d="M14 20 L26 20 L33 36 L7 36 Z", fill="#b8ffb0", fill_opacity=0.55)
    a += el("ellipse", cx=20, cy=18, rx=14, ry=4.5, fill="#c9d3dc", stroke="#5a6470", stroke_width=1.2)
    a += el("path", d="M13 16 Q14 8 20 8 Q26 8 27 16 Z", fill="#7ff0ff", stroke="#3a8aa0", stroke_width=1.2)
    return a + "".join(el("circle", cx=x, cy=19, r=1.3, fill="#ffd23f") for x in (11, 17, 23, 29))


def fantasy():
    a = sky("#f4d8f8") + ground("#8ed07a", 34)
    a += el("path", d="M2 34 Q20 -2 38 34", fill="none", stroke="#ff8fc8", stroke_width=2.5)
    a += el("path", d="M5 34 Q20 3 35 34", fill="none", stroke="#ffd23f", stroke_width=2.5)
    a += el("rect", x=11, y=20, width=18, height=16, fill="#d8c8f0", stroke="#7a5aa0", stroke_width=1.2)
    for x in (8, 26):
        a += el("rect", x=x, y=14, width=6, height=22, fill="#e8dcff", stroke="#7a5aa0", stroke_width=1.2)
        a += el("path", d="M%d 14 L%d 7 L%d 14 Z" % (x - 1, x + 3, x + 7), fill="#e04a8a", stroke="#7a2a5a",
                stroke_width=1)
    return a + el("path", d="M17 36 L17 29 Q20 25 23 29 L23 36 Z", fill="#7a5aa0")


def pine_tree(x, y, s, fill):
    return (el("rect", x=x - s * 0.12, y=y, width=s * 0.24, height=s * 0.35, fill="#7a5030")
            + el("path", d="M%s %s L%s %s L%s %s Z" % (x, y - s, x + s * 0.45, y + s * 0.05, x - s * 0.45,
                                                      y + s * 0.05), fill=fill))


def forest():
    a = sky("#bfe6ff") + ground("#6ab04c", 30)
    a += el("circle", cx=30, cy=18, r=7, fill="#4fa04a") + el("rect", x=29, y=23, width=3, height=9, fill="#7a5030")
    return a + pine_tree(10, 28, 20, "#2f8f3a") + pine_tree(21, 33, 22, "#3f9f3a")


def city():
    a = sky("#ffd9a8")
    for x, top, w, fill in ((2, 14, 10, "#5a6a8a"), (12, 6, 10, "#3f4f6f"), (22, 18, 8, "#6a7a9a"),
                            (30, 11, 9, "#4a5a7a")):
        a += el("rect", x=x, y=top, width=w, height=40 - top, fill=fill)
        for wy in range(top + 3, 36, 5):
            for wx in range(x + 2, x + w - 2, 4):
                a += el("rect", x=wx, y=wy, width=2, height=2.5, fill="#ffe680")
    return a + el("rect", x=0, y=36, width=40, height=4, fill="#5d6670")


def old_west():
    a = sky("#ffe0a0") + el("circle", cx=31, cy=9, r=5, fill="#ffb030") + ground("#e0a860", 32)
    a += el("path", d="M14 36 L14 12 M14 26 Q7 26 7 18 M14 22 Q21 22 21 15", **line_style("#3f8f3a", 5))
    hat = el("ellipse", cx=30, cy=33, rx=9, ry=2.5, fill="#8b5a2b")
    return a + hat + el("path", d="M24 33 Q24 24 30 25 Q36 24 36 33 Z", fill="#a06a3a")


def space():
    a = sky("#1c2050") + stars([(5, 5, 1.8), (34, 6, 1.5), (6, 30, 1.4), (20, 4, 1.2), (36, 34, 1.6)])
    a += el("circle", cx=29, cy=27, r=8, fill="#e57f4f")
    a += el("ellipse", cx=29, cy=27, rx=13, ry=3, fill="none", stroke="#ffd23f", stroke_width=1.8)
    a += '<g transform="rotate(35 14 18)">'
    a += el("path", d="M14 6 Q19 11 19 20 L9 20 Q9 11 14 6 Z", fill="#f4f4f4", stroke="#5a6470", stroke_width=1.2)
    a += el("circle", cx=14, cy=13, r=2.2, fill="#7fd0ff", stroke="#3a8ad0", stroke_width=1)
    a += el("path", d="M9 16 L6 22 L9 20 Z M19 16 L22 22 L19 20 Z", fill="#e53935")
    a += el("path", d="M11 20 L14 27 L17 20 Z", fill="#ffb030")
    return a + "</g>"


def tropical():
    a = sky("#9fe0ff") + potion_art.sun(32, 8, 4)
    a += el("rect", x=0, y=30, width=40, height=10, fill="#3fa8e0")
    a += el("ellipse", cx=18, cy=31, rx=14, ry=4, fill="#f2d98a")
    a += el("path", d="M16 31 Q14 20 19 11", **line_style("#8b5a2b", 2.5))
    for d in ("M19 11 Q12 8 8 14", "M19 11 Q26 7 30 13", "M19 11 Q15 4 10 5", "M19 11 Q24 3 28 5"):
        a += el("path", d=d, **line_style("#2f8f3a", 3))
    return a + el("circle", cx=20, cy=13, r=1.6, fill="#7a5030")


def bleep():
    a = sky("#d8f0e8")
    a += el("rect", x=6, y=8, width=28, height=26, rx=4, fill="#9aa0a8", stroke="#4a5058", stroke_width=1.5)
    a += el("rect", x=10, y=12, width=20, height=11, rx=1.5, fill="#203020")
    a += el("path", d="M11 20 L14 20 L14 15 L18 15 L18 20 L22 20 L22 15 L26 15 L26 20 L29 20",
            **line_style("#6aff7a", 1.4))
    return a + el("circle", cx=14, cy=28, r=2.5, fill="#e53935") + el("circle", cx=21, cy=28, r=2.5, fill="#ffd23f")


THEME_ART = {"scifi": scifi, "fantasy": fantasy, "forest": forest, "city": city, "old_west": old_west,
             "space": space, "tropical": tropical, "bleep": bleep}


# ---- Zad's maps ----


def map_art(name, colour):
    """The top of Zad's map as the pattern game draws it: its panel cut to the picture's width."""
    width = zad_maps.EDGES["right"] - zad_maps.EDGES["left"]
    scale = SIZE[0] / float(width)
    top = {"desert": 30, "island": 40}.get(name, 10)
    panel = el("rect", x=0, y=0, width=width, height=400, fill=colour) + zad_maps.scenery(
        name, width, zad_maps.EDGES["top"] - zad_maps.EDGES["bottom"])
    return '<g transform="scale(%.4f) translate(0 %d)">%s</g>' % (scale, -top, panel)


def scenes():
    rud_smells = [option("picker_rud_multiplechoice", p, WHITE, fit(potion_art.SMELLS[name](), BOX, SIZE),
                         outline="#d8c8b0", outlineWidth=2) for p, name in enumerate(SMELLS)]
    rud_bottles = [option("picker_rud_fill", p, "#00000000", fit(bottle(tall, body), BOX, SIZE))
                   for p, (tall, body) in enumerate(BOTTLES)]
    rud_labels = [option("picker_rud_label", p, "#00000000", fit(label(shapes), BOX, SIZE))
                  for p, shapes in enumerate(LABELS)]
    zad_maps_ = [option("picker_zad_pattern", p, colour, map_art(name, colour), outline="#5a3a1a", outlineWidth=2)
                 for p, (name, colour) in enumerate(zad_maps.MAPS)]
    zad_costumes = [option("picker_zad_multiplechoice", p, lighter(PORTRAITS[name], 0.6),
                           fit(portrait_art(name, PORTRAITS[name]), (0, 0, 88, 108), SIZE), outline="#ffc933",
                           outlineWidth=2) for p, name in enumerate(COSTUMES)]
    zad_themes = [option("picker_zad_fill", p, "#ffffff", fit(THEME_ART[name]() + note(29, 8), BOX, SIZE),
                         outline="#303030", outlineWidth=2) for p, name in enumerate(THEMES)]
    return {"picker_rud_multiplechoice": rud_smells, "picker_rud_fill": rud_bottles, "picker_rud_label": rud_labels,
            "picker_zad_pattern": zad_maps_, "picker_zad_multiplechoice": zad_costumes, "picker_zad_fill": zad_themes}


def main():
    for scene, sprites in scenes().items():
        with open(os.path.join(SCENES, scene + ".json"), "w") as out:
            json.dump({"sprites": sprites}, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
