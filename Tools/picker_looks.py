#!/usr/bin/env python3
"""Draws the pictures of the three kids' option pickers that are not options, in
Assets/scenes/picker_zoz.json, picker_zad.json and picker_rud.json: the locked option
button, up and pressed, and the chicken's costume of Zoz's pickers. The other looks of
those scenes (background, buttons, confirm) are written there by hand; this keeps them
and rewrites only these pictures' drawings.

The files are committed; run this again after changing the drawings below:
    python3 Tools/picker_looks.py
A child who cannot read yet sees a padlock on an option that is not open, never a word;
the costume sits on the picker's chicken ("pickerchicken", 40 x 40 at (292, 180)), its
lower edge over the top of the chicken's head.
"""

import json
import os

from flat_art import WHITE, darker, el, lighter, padlock
from zad_maps import write

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "Assets", "scenes")

KIDS = ["zoz", "zad", "rud"]
BUTTON = 56
COMB = "#e53935"
BONNET = "#8e4fc4"


def locked(fill, outline, metal):
    """A locked option button: the plain button of its colour with a padlock on it."""
    return {"fill": fill, "outline": outline, "outlineWidth": 2, "art": padlock(BUTTON / 2, BUTTON / 2, 36, metal)}


def hen_costume():
    """Mrs Clucksalot's Sunday best in 40 x 30: a hen's red comb standing up through a
    lady's bonnet with a ribbon and a flower, its brim along the sprite's lower edge, just
    over the top of the head below, which lies under x = 23."""
    a = el("path", d="M15 15 Q14 6 19 6 Q20 1.5 24 2.5 Q27 0.5 29 5 Q34 5 32 15 Z", fill=COMB,
           stroke=darker(COMB, 0.35), stroke_width=1)
    a += el("path", d="M9 27 Q8 13 23 13 Q38 13 37 27 Z", fill=BONNET, stroke=darker(BONNET, 0.4), stroke_width=1.2)
    a += el("path", d="M12 19 Q23 15 34 19", fill="none", stroke="#ffd23f", stroke_width=2.4)
    a += el("ellipse", cx=23, cy=27.4, rx=16.4, ry=2.2, fill=lighter(BONNET, 0.5), stroke=darker(BONNET, 0.3),
            stroke_width=0.8)
    for x in (29, 33):
        a += el("circle", cx=x, cy=17.5, r=2.2, fill="#ff8fc8", stroke=darker("#ff8fc8", 0.3), stroke_width=0.6)
    a += el("circle", cx=31, cy=17.8, r=1.3, fill="#ffd23f")
    a += el("ellipse", cx=16, cy=17, rx=3, ry=1.6, fill=WHITE, fill_opacity=0.45)
    a += el("path", d="M27 6 Q28.5 7 28 9", fill="none", stroke=WHITE, stroke_opacity=0.6, stroke_width=1)
    return a


def looks(kid):
    folder = "picker_%s/" % kid
    drawn = {folder + "button_locked.png": locked("#707070", "#404040", "#f2c230"),
             folder + "button_locked_down.png": locked("#505050", "#404040", darker("#f2c230", 0.2))}
    if kid == "zoz":
        drawn[folder + "chicken_costume.png"] = {"fill": "#00000000", "art": hen_costume()}
    return drawn


def main():
    for kid in KIDS:
        path = os.path.join(SCENES, "picker_%s.json" % kid)
        with open(path) as source:
            scene = json.load(source)
        drawn = looks(kid)
        for sprite in scene["sprites"]:
            look = drawn.pop(sprite["name"], None)
            if look is None:
                continue
            for key in ("fill", "outline", "outlineWidth", "label", "labelColor", "words", "art"):
                sprite.pop(key, None)
            sprite.update(look)
        if drawn:
            raise SystemExit("%s has no %s" % (path, ", ".join(sorted(drawn))))
        write(path, scene)


if __name__ == "__main__":
    main()
