#!/usr/bin/env python3
"""Draws Zad's anim station: sets the "art" of its buttons and frame
(Assets/scenes/anim_station.json) and of its film-strip bars and clapper panel
(Assets/characters/anim_station.json), leaving every other key as it stands.

The files are committed; run this again after changing the drawings below:
    python3 Tools/anim_station_art.py
"""

import json
import os

from flat_art import WHITE, el, line_style

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "Assets", "scenes", "anim_station.json")
CHARACTERS = os.path.join(ROOT, "Assets", "characters", "anim_station.json")


def film_strip(w, h):
    """A strip of film: sprocket holes along both edges, frames between them."""
    hole = max(3, h // 6)
    a = ""
    for x in range(6, w, 14):
        a += el("rect", x=x, y=2, width=7, height=hole, rx=1, fill="#d8d8f0")
        a += el("rect", x=x, y=h - 2 - hole, width=7, height=hole, rx=1, fill="#d8d8f0")
    if h > 3 * hole + 8:
        for x in range(4, w, 56):
            a += el("rect", x=x, y=hole + 5, width=50, height=h - 2 * hole - 10, rx=2, fill="#30305a")
    return a


def button(pressed):
    """A round push button: a shine on top when up, a shadow on top when pushed in."""
    if pressed:
        return el("path", d="M4 15 A11 11 0 0 1 26 15", stroke_opacity=0.35, **line_style("#000000", 3))
    return el("ellipse", cx=15, cy=5.5, rx=9, ry=2.5, fill=WHITE, fill_opacity=0.4)


def clapper(w, h):
    """The animation panel: a clapperboard beside a little play sign."""
    return (el("rect", x=6, y=9, width=22, height=12, fill="#1e1e1e")
            + el("path", d="M6 4 L28 4 L28 9 L6 9 Z", fill="#f2f2f2")
            + "".join(el("path", d="M%d 4 L%d 9" % (x, x + 3), **line_style("#1e1e1e", 2)) for x in (9, 15, 21))
            + el("path", d="M%d 6 L%d 12 L%d 18 Z" % (w - 22, w - 10, w - 22), fill="#ffd23f"))


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    for entry in scene["sprites"]:
        name = entry["name"]
        if name == "anim_station/Button.png":
            entry["art"] = button(False)
        elif name == "anim_station/Button_Press.png":
            entry["art"] = button(True)
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=1))

    with open(CHARACTERS) as f:
        characters = json.load(f)["characters"]
    for entry in characters:
        w, h = entry["size"]
        entry["art"] = clapper(w, h) if entry["name"] == "AnimPanel" else film_strip(w, h)
    # One character a line, as the file is written.
    with open(CHARACTERS, "w") as f:
        f.write('{\n  "characters": [\n' + ",\n".join("    " + json.dumps(c) for c in characters) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
