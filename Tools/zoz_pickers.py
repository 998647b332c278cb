#!/usr/bin/env python3
"""Writes the option pictures of Zoz's three option pickers:
Assets/scenes/picker_zoz_fill.json (the toy bodies, each in its colours),
Assets/scenes/picker_zoz_multiplechoice.json (the eight animals of the face finder, each
in the five colours a body gives its ears: "option<n>_<colour>.png") and
Assets/scenes/picker_zoz_pattern.json (the shirt prints); and the look of the fill
game's see-through bodies, Assets/characters/fill_zoz_body<n>.json, in the colours and
marks of the body picked (their animations stay as they are).

The files are committed; run this again after changing the drawings, here or in what it
draws from (the face finder's parts in Tools/face_finder.py, the bodies and prints in
Tools/flat_art.py):
    python3 Tools/zoz_pickers.py
Each picture is a 44 x 44 card drawn at (6, 6) inside its 56 x 56 option button, so that it
sits in the button's middle; the options are in the picker data's order (the option's
value), which the games after the picker read: the fill game's and the outro's body, the
face finder's animal and the shirt game's design.
"""

import json
import os

from face_finder import ANIMAL_FILL, ANIMALS, COLOURS, coloured, part_look
from flat_art import (INK, ZOZ_BODIES, ZOZ_BODY_BOX, darker, el, fit, lighter, line_style, shirt_print, star_path,
                      zoz_body)
from zad_maps import write
from zoz_shirts import DESIGNS

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "Assets", "scenes")
CHARACTERS = os.path.join(ROOT, "Assets", "characters")

SIZE = (44, 44)


def card(scene, image, art):
    """A white card with its picture."""
    return {"name": "%s/%s.png" % (scene, image), "size": list(SIZE), "pos": [6, 6], "fill": "#ffffff",
            "outline": "#303030", "outlineWidth": 2, "art": art}


def fitted(art, box):
    """A drawing in `box` fitted into the card, a little in from its edge."""
    x, y, w, h = box
    margin = w * 0.1
    return fit(art, (x - margin, y - margin, w + 2 * margin, h + 2 * margin), SIZE)


# The face the face finder builds, in a 60 x 70 box: a head, and each part of the game's
# drawings (56 x 56 each) scaled into a square of its own, given as (x, y, side); the
# ears or hat by animal, then eyes, mouth and nose.
FACE_BOX = (0, 0, 60, 70)
HEAD = (30, 46, 20, 17)
TOPS = [(0, 18, 60), (6, 2, 48), (6, -2, 48), (-2, 12, 64), (8, 10, 44), (8, 0, 44), (10, 2, 40), (8, 4, 44)]
EYES, MOUTH, NOSE = (14, 26, 32), (20, 47, 20), (23, 43, 14)
# A snout or trunk is larger than a nose.
BIG_NOSE = {3: (19, 42, 22), 4: (21, 42, 18), 6: (21, 42, 18)}
# The animals whose option is whiskers as well (cat, rabbit, Bit).
WHISKERED = (1, 2, 7)


def part(animal, index, colour, square):
    x, y, side = square
    art = part_look(animal, index, colour if coloured(animal, index) else None, (side, side))["art"]
    return '<g transform="translate(%g %g)">%s</g>' % (x, y, art)


def animal_face(animal, colour):
    """An animal of the face finder as the child will build it: its head, its ears or hat
    in the body's colour where the game colours them, eyes, nose, mouth and whiskers."""
    fill = ANIMAL_FILL[ANIMALS[animal]]
    cx, cy, rx, ry = HEAD
    head = (el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke="#202020", stroke_width=1.6)
            + el("ellipse", cx=cx, cy=cy + ry * 0.35, rx=rx * 0.6, ry=ry * 0.4, fill=lighter(fill, 0.35)))
    top = part(animal, 0, colour, TOPS[animal])
    face = part(animal, 1, colour, EYES) + part(animal, 2, colour, MOUTH)
    face += part(animal, 3, colour, BIG_NOSE.get(animal, NOSE))
    if animal in WHISKERED:
        face += "".join(el("path", d="M%g %g L%g %g" % (cx + side * 7, 50 + dy, cx + side * 21, 50 + dy * 2.5),
                           **line_style(INK, 1.2)) for side in (-1, 1) for dy in (-2, 0, 2))
    # Ears grow from behind the head; a hat sits on it.
    return head + top + face if animal in (5, 6, 7) else top + head + face


def fill_scene():
    scene = "picker_zoz_fill"
    return {"sprites": [card(scene, "option%d" % n, fitted(zoz_body(n), ZOZ_BODY_BOX)) for n in range(len(ZOZ_BODIES))]}


def multiplechoice_scene():
    scene = "picker_zoz_multiplechoice"
    return {"sprites": [card(scene, "option%d_%s" % (n, colour), fitted(animal_face(n, colour), FACE_BOX))
                        for n in range(len(ANIMALS)) for colour in COLOURS]}


def pattern_scene():
    scene = "picker_zoz_pattern"
    sprites = []
    for n, name in enumerate(design[0] for design in DESIGNS):
        # The letters print is its letters.
        drawn = shirt_print(name, SIZE[0] / 2, SIZE[1] / 2, 36)
        entry = card(scene, "option%d" % n, drawn or "")
        if not drawn:
            entry.pop("art")
            entry["words"] = [{"text": "ABC", "at": [SIZE[0] / 2, SIZE[1] / 2], "size": 14, "color": "#202020"}]
        sprites.append(entry)
    return {"sprites": sprites}


def vat_marks(option, size):
    """The body's marks over the fill game's see-through body of `size`."""
    _, pattern, colours = ZOZ_BODIES[option]
    w, h = size
    marks = ""
    if pattern == "stripes":
        for i in range(5):
            marks += el("rect", x=0, y=h * (0.12 + 0.18 * i), width=w, height=h * 0.06,
                        fill=colours[i % len(colours)], fill_opacity=0.8)
    elif pattern:
        for i in range(8):
            x, y = w * (0.32 + 0.36 * (i % 2)), h * (0.12 + 0.108 * i)
            colour = colours[i % len(colours)]
            marks += (el("path", d=star_path(x, y, w * 0.09, w * 0.04), fill=colour, fill_opacity=0.75)
                      if pattern == "stars" else el("circle", cx=x, cy=y, r=w * 0.065, fill=colour, fill_opacity=0.7))
    return marks


def fill_bodies():
    """The fill game's bodies in the picked body's colours: a see-through fill, stuffing
    of the same colour, and the body's marks."""
    for n, (fill, _, _) in enumerate(ZOZ_BODIES):
        path = os.path.join(CHARACTERS, "fill_zoz_body%d.json" % (n + 1))
        with open(path) as source:
            data = json.load(source)
        for body in data["characters"]:
            body.update({"fill": fill + "70", "outline": darker(fill, 0.2), "accent": fill})
            marks = vat_marks(n, body["size"])
            body.pop("art", None)
            if marks:
                body["art"] = marks
        write(path, data, True)


def main():
    write(os.path.join(SCENES, "picker_zoz_fill.json"), fill_scene(), True)
    write(os.path.join(SCENES, "picker_zoz_multiplechoice.json"), multiplechoice_scene(), True)
    write(os.path.join(SCENES, "picker_zoz_pattern.json"), pattern_scene(), True)
    fill_bodies()


if __name__ == "__main__":
    main()
