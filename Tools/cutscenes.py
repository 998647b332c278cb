#!/usr/bin/env python3
"""Writes the story's 90 cutscene scripts, Assets/data/NIS_<c>.<s>_<kid>_<intro|outro>.json,
and their spoken lines (the "NIS_" block at the end of Assets/speech.json).

The scripts are committed; run this again after changing the story below:
    python3 Tools/cutscenes.py
Every name a script uses comes from the tables here, which match the cutscene scenes
Assets/scenes/nis_<chapter>.json and Assets/characters/nis_<chapter>.json; the check at
the end stops on any name those files lack.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "Assets")

KIDS = ["zoz", "zad", "rud"]
# The chapter's scene, its props and its helper character, and its sound.
CHAPTERS = {
    1: {"scene": "nis_castle", "prop": "balloon", "landmark": "castle", "helper": "nis_bouncer", "sfx": "NIS_Boing_Sfx.ogg"},
    2: {"scene": "nis_volcano", "prop": "rock", "landmark": "volcano", "helper": "nis_lava", "sfx": "NIS_Rumble_Sfx.ogg"},
    3: {"scene": "nis_nursery", "prop": "egg", "landmark": "barn", "helper": "nis_chick", "sfx": "NIS_Chirp_Sfx.ogg"},
}
WHOOSH = "NIS_Whoosh_Sfx.ogg"
BUBBLES = "NIS_Bubbles_Loop.ogg"  # a loop, for the hot spring

# The story: for each chapter and subchapter, what the narrator tells at the kids'
# intros and outros, and what each kid says about it.
STORY = {
    (1, 1): ("A giant bouncy castle has opened at Adventure Land, and the kids want a stall beside it.",
             "The stall's first day is done. Families bounced all afternoon.",
             {"zoz": ("I'll make a soft toy for the castle crowd!", "My toys bounced right off the shelf!"),
              "zad": ("I'll make a game about bouncing knights!", "Everyone lined up to play my castle game!"),
              "rud": ("I'll mix a potion that smells like popcorn!", "The popcorn potion made the whole fair hungry!")}),
    (1, 2): ("A gust of wind blew the castle's flag away, and the kids chase it across the fair.",
             "The flag is back on the tower, and the chase brought new customers.",
             {"zoz": ("A toy with a flag would cheer everyone up!", "Kids followed the flag right to our stall!"),
              "zad": ("My hero could race after the flag!", "The flag chase made a great game level!"),
              "rud": ("A breezy potion for a windy day!", "My windy potion blew everyone away!")}),
    (1, 3): ("Today is the big bounce contest, and every jumper wants a prize.",
             "The contest is over, and every jumper went home with a prize.",
             {"zoz": ("Prizes need to be cuddly and bright!", "The winners hugged my toys all the way home!"),
              "zad": ("The best prize is a brand new game!", "The champion asked for a second copy!"),
              "rud": ("A sparkly potion makes a fine prize!", "Every bottle sparkled in the sunshine!")}),
    (1, 4): ("Oh no! The bouncy castle has sprung a leak, and it is getting droopy.",
             "The castle is pumped up again, as tall and bouncy as ever.",
             {"zoz": ("Let's make toys while the castle gets pumped up!", "My toys kept everyone smiling while we waited!"),
              "zad": ("A game about patching castles, that's it!", "Players fixed a hundred castles in my game!"),
              "rud": ("I'll fill bottles while the castle fills with air!", "My bottles went as fast as the air pump!")}),
    (1, 5): ("It is the grand bounce party, the last day at the castle.",
             "What a party! The castle will never forget the kids' stall.",
             {"zoz": ("This party needs the best toys yet!", "Goodbye, bouncy castle! Thanks for all the fun!"),
              "zad": ("Let's make a game as big as the party!", "Best party ever! On to the next place!"),
              "rud": ("A party potion, coming right up!", "The castle party smelled wonderful to the end!")}),
    (2, 1): ("The kids have arrived at the volcano museum, next to a real sleeping volcano.",
             "The museum visitors loved the kids' first volcano stall.",
             {"zoz": ("A toy volcano would make a great souvenir!", "My little volcano toys were a big hit!"),
              "zad": ("I'll make a game about exploring the museum!", "Visitors explored every room in my game!"),
              "rud": ("A potion that smells like warm stones!", "Warm stones smell much nicer than you'd think!")}),
    (2, 2): ("Rumble, rumble! The volcano grumbles, and the museum needs souvenirs, fast.",
             "The rumbling stopped, and the souvenir shelf is almost empty.",
             {"zoz": ("Rumbly toys for a rumbly day!", "My rumbly toys rolled right off the shelf!"),
              "zad": ("My hero can ride the rumble!", "That rumble made my game shake with fun!"),
              "rud": ("A calming potion for a grumbly volcano!", "Even the volcano seemed calmer after that!")}),
    (2, 3): ("The museum's glowing rock display went dark, and the kids have bright ideas.",
             "The display is glowing again, and so are the visitors.",
             {"zoz": ("Glow in the dark toys, here we come!", "My glowing toys lit up the whole hall!"),
              "zad": ("A game with glowing rocks to find!", "Players found every glowing rock!"),
              "rud": ("A potion that glows like lava!", "The lava potion glowed all the way home!")}),
    (2, 4): ("A hot spring bubbles up behind the museum, and the visitors come to look.",
             "The hot spring crowd took home bags full of treats.",
             {"zoz": ("Splashy toys for the hot spring!", "My toys made a splash at the spring!"),
              "zad": ("My hero will surf the bubbles!", "The bubble level was everyone's favourite!"),
              "rud": ("Bubbly bottles for the bubbly spring!", "My bottles bubbled over with customers!")}),
    (2, 5): ("Tonight is the museum's big show: a model volcano goes boom!",
             "Ka-boom! The show was a blast, and the stall was busier than ever.",
             {"zoz": ("Toys that go boom, the safe way!", "Boom! What a night at the volcano!"),
              "zad": ("A game with the biggest boom ever!", "That boom was louder than my game!"),
              "rud": ("A fizzing potion for the big show!", "Fizz, pop, boom! Goodbye, volcano!")}),
    (3, 1): ("The kids have come to the animal nursery, where baby animals need a home.",
             "The baby animals are settled, and the nursery loves the kids' stall.",
             {"zoz": ("Cuddly toys for little animals!", "The baby animals love their new toys!"),
              "zad": ("A game about caring for baby animals!", "Kids learned to care for animals in my game!"),
              "rud": ("A potion that smells like fresh hay!", "The hay potion made the barn smell lovely!")}),
    (3, 2): ("A baby panda cannot fall asleep, and the whole nursery is yawning.",
             "The panda is fast asleep at last. Shh!",
             {"zoz": ("A sleepy toy for a sleepy panda!", "The panda snuggled my toy and fell asleep!"),
              "zad": ("A quiet game to help everyone rest!", "My quiet game sent the whole nursery to sleep!"),
              "rud": ("A lavender potion for sweet dreams!", "Sweet dreams, little panda!")}),
    (3, 3): ("The ducklings wandered off, and the kids help look for them.",
             "All the ducklings are home again, safe and sound.",
             {"zoz": ("A duck toy could lead them back!", "The ducklings followed my duck toy home!"),
              "zad": ("A game of hide and seek with ducklings!", "We found every duckling, in the game and for real!"),
              "rud": ("A pond potion to call them home!", "Quack! The pond potion worked!")}),
    (3, 4): ("It is the baby giraffe's birthday, and everyone is getting ready.",
             "Happy birthday, little giraffe! What a day.",
             {"zoz": ("A tall toy for a tall birthday!", "The giraffe loved her tall new toy!"),
              "zad": ("A birthday game for the birthday giraffe!", "The giraffe played my game all afternoon!"),
              "rud": ("A birthday cake potion!", "The cake potion smelled good enough to eat!")}),
    (3, 5): ("The nursery throws a cuddle party for all the baby animals.",
             "The cuddle party was a hug-filled success!",
             {"zoz": ("The cuddliest toys I have ever made!", "So many cuddles! Goodbye, nursery!"),
              "zad": ("A game full of hugs!", "What a cuddly ending to our trip!"),
              "rud": ("A potion as warm as a hug!", "Everyone left with a warm and happy smile!")}),
}
SIGN_OFF = {
    "zoz": ("Let's get building!", "See you at the next stop!"),
    "zad": ("Time to make something great!", "On to the next adventure!"),
    "rud": ("Let's mix it up!", "Until next time!"),
}
# Scripts that branch at random, and those that push the change-making screen.
BRANCHING = {(1, 3, "zoz", "outro"), (1, 4, "rud", "intro"), (2, 2, "zad", "outro"), (2, 4, "zoz", "intro"),
             (3, 3, "rud", "outro"), (3, 5, "zad", "intro")}
CHANGE_MAKING = {(1, 2, "zoz", "outro"), (2, 5, "rud", "outro")}
# Animations every kid has, and those of a helper.
KID_ANIMATIONS = {"idle": 2, "blink": 2, "talk": 3, "wave": 4, "jump": 4, "walk": 4}
HELPER_ANIMATIONS = {"idle": 4, "hop": 6}


def narrator_file(c, s, direction):
    return "NIS_BN_%d%d_%s.ogg" % (c, s, direction[0])


def kid_file(c, s, kid, direction):
    return "NIS_%s_%d%d_%s.ogg" % (kid.upper(), c, s, direction[0])


def sign_off_file(kid, direction):
    return "NIS_%s_bye_%s.ogg" % (kid.upper(), direction[0])


def speech_lines():
    lines = []
    for (c, s), (intro, outro, kids) in sorted(STORY.items()):
        lines.append((narrator_file(c, s, "intro"), intro))
        lines.append((narrator_file(c, s, "outro"), outro))
        for kid in KIDS:
            lines.append((kid_file(c, s, kid, "intro"), kids[kid][0]))
            lines.append((kid_file(c, s, kid, "outro"), kids[kid][1]))
    for kid in KIDS:
        lines.append((sign_off_file(kid, "intro"), SIGN_OFF[kid][0]))
        lines.append((sign_off_file(kid, "outro"), SIGN_OFF[kid][1]))
    return lines


def cmd(name, **keys):
    command = {"command": name}
    command.update(keys)
    return command


def talk(files, kid_id=0, name=""):
    """Lip flap on, the kid's own lines, and off again in the next step."""
    flap = cmd("playLipFlapAnimation", character_ID=kid_id, play=True)
    if name:
        flap["animation_name"] = name
    return [flap, cmd("playspeechList", useIncrementStateCB=True, list=files)]


def script(c, s, kid, direction):
    ch = CHAPTERS[c]
    scene = ch["scene"]
    variant = (c * 5 + s + KIDS.index(kid)) % 3
    intro = direction == "intro"
    key = (c, s, kid, direction)
    steps = []

    # Set the stage: the backdrop, the ground, the landmark, the prop and the kid with its idle,
    # blink and mouth; the kid waits off the left edge before an intro.
    setup = [
        cmd("addsceneInfo", scene=scene),
        cmd("addsprite", filename="%s/backdrop.png" % scene, spriteID=0),
        cmd("addsprite", filename="%s/ground.png" % scene, spriteID=1),
        cmd("addsprite", filename="%s/%s.png" % (scene, ch["landmark"]), spriteID=2),
        cmd("addsprite", filename="%s/%s.png" % (scene, ch["prop"]), spriteID=3),
        cmd("add_character", character_name="nis_" + kid, character_ID=0),
        cmd("setIdleAnimation", animation_name="idle", character_ID=0),
        cmd("setBlinkAnimation", animation_name="blink", character_ID=0, x=0, y=0, z=0.1),
        cmd("setLipFlapAnimation", animation_name="talk", character_ID=0, x=0, y=0, z=0.2),
    ]
    if intro:
        setup.append(cmd("moveCharacter", character_ID=0, x=-150, y=0, z=0))
    if variant == 1:
        # The helper of the chapter looks on from the right.
        setup += [
            cmd("add_character", character_name=ch["helper"], character_ID=1),
            cmd("setIdleAnimation", animation_name="idle", character_ID=1),
            cmd("moveCharacter", character_ID=1, x=10.5, y=0, z=0),
        ]
    if variant == 2:
        setup += [cmd("sprite_moveposition", spriteID=3, x=-40, y=10, z=0),
                  cmd("show_item", itemID=3, showVal=False, item_type=0)]
    if (c, s) == (2, 4):
        setup.append(cmd("play_sfx", sfx_filename=BUBBLES, looping=True))
    setup.append(cmd("add_timedelay", time_delay=300))
    steps.append(setup)

    # Enter: the kid walks in (intro), or the prop floats up (outro).
    if intro:
        steps.append([cmd("play_sfx", sfx_filename=WHOOSH, looping=False),
                      cmd("translate_over_time", useIncrementStateCB=True, item_ID=0, item_type=1,
                          x=150, y=0, z=0, time=1000)])
    else:
        enter = []
        if variant == 2:
            enter.append(cmd("show_item", itemID=3, showVal=True, item_type=0))
        enter += [cmd("play_sfx", sfx_filename=ch["sfx"], looping=False),
                  cmd("translate_over_time", useIncrementStateCB=True, item_ID=3, item_type=0,
                      x=0, y=24, z=0, time=800)]
        steps.append(enter)

    # The story.
    # The story: the narrator tells it while the kid listens, then the kid speaks, mouth moving.
    steps.append([cmd("playspeechList", useIncrementStateCB=True, list=[narrator_file(c, s, direction)])])
    steps.append(talk([kid_file(c, s, kid, direction)]))
    wave = cmd("push_animation", animation_name="wave", character_ID=0, useIncrementStateCB=True)
    if variant == 0:
        wave["idle_anim_name"] = "idle"
    steps.append([cmd("playLipFlapAnimation", character_ID=0, play=False), wave])
    if variant == 1:
        steps.append([cmd("push_animation", animation_name="hop", character_ID=1, useIncrementStateCB=True),
                      cmd("show_item", itemID=1, showVal=True, item_type=1)])

    if intro:
        # The request is drawn when the screen is entered; this is where it is heard of.
        steps.append([cmd("playScuttlebutt", character_ID=0, character_name=[kid, kid.upper(), kid.capitalize()][variant])])

    if key in BRANCHING:
        # Half the time the kid jumps for joy before signing off.
        here = len(steps)
        steps.append([cmd("check_val_then_jump_to_step", valueToCheck=-1, minRandVal=0, maxRandVal=1,
                          valueToCheckAgainst=1, statementType=4, statementTrue=here + 1, statementFalse=here + 2)])
        steps.append([cmd("push_animation", animation_name="jump", character_ID=0, useIncrementStateCB=True)])
    elif s == 5:
        # A fixed check: the last subchapter always takes its true branch.
        here = len(steps)
        steps.append([cmd("check_val_then_jump_to_step", valueToCheck=5, minRandVal=0, maxRandVal=0,
                          valueToCheckAgainst=4, statementType=[2, 3, 2][KIDS.index(kid)],
                          statementTrue=here + 1, statementFalse=here + 2)])
        steps.append([cmd("push_animation", animation_name="jump", character_ID=0, useIncrementStateCB=True)])

    if key in CHANGE_MAKING:
        # Counting the takings: the change-making screen once; the delay carries on after.
        steps.append([cmd("push_gamestate", gamestate_name="MathTestState"), cmd("add_timedelay", time_delay=500)])

    steps.append(talk([sign_off_file(kid, direction)], name="talk" if variant == 2 else ""))
    if intro:
        steps.append([cmd("playLipFlapAnimation", character_ID=0, play=False),
                      cmd("push_animation", animation_name="jump", character_ID=0, useIncrementStateCB=True)])
    else:
        # The kid turns and walks off to the right.
        steps.append([cmd("playLipFlapAnimation", character_ID=0, play=False),
                      cmd("flipAnimation", animation_name="walk", character_ID=0),
                      cmd("setIdleAnimation", animation_name="walk", character_ID=0),
                      cmd("translate_over_time", useIncrementStateCB=True, item_ID=0, item_type=1,
                          x=220, y=0, z=0, time=1200)])
    steps.append([cmd("pop_gamestate")])

    level = []
    for number, commands in enumerate(steps):
        for command in commands:
            command["step"] = number
            level.append(command)
    return {"level": level}


def check(name, data, sprites, characters, sounds):
    """Stops naming the script and element for a name the assets lack."""
    added_sprites = added_characters = 0
    for index, command in enumerate(data["level"]):
        where = "%s element %d" % (name, index)
        kind = command["command"]
        if kind == "addsprite" and command["filename"] not in sprites:
            sys.exit("%s: no sprite %s" % (where, command["filename"]))
        if kind == "addsprite":
            added_sprites += 1
        if kind == "add_character":
            if command["character_name"] not in characters:
                sys.exit("%s: no character %s" % (where, command["character_name"]))
            added_characters += 1
        if "animation_name" in command:
            character = [c for c in data["level"] if c["command"] == "add_character"][command["character_ID"]]
            if command["animation_name"] not in characters[character["character_name"]]:
                sys.exit("%s: no animation %s" % (where, command["animation_name"]))
        for key in ("list", "sfx_filename"):
            for sound in (command[key] if key == "list" else [command[key]]) if key in command else []:
                if sound not in sounds:
                    sys.exit("%s: no sound %s" % (where, sound))


def load(path):
    with open(os.path.join(ASSETS, path)) as f:
        return json.load(f)


def write_speech(lines):
    """Replaces the "NIS_" lines at the end of the speech manifest, one line each."""
    path = os.path.join(ASSETS, "speech.json")
    with open(path) as f:
        text = f.read()
    kept = [line for line in text.split("\n") if not line.startswith('    {"file": "NIS_')]
    text = "\n".join(kept)
    end = text.rindex("  ]\n}")
    body = text[:end].rstrip("\n").rstrip(",")
    block = ",\n\n" + ",\n".join("    " + json.dumps({"file": f, "text": t}) for f, t in lines) + "\n"
    with open(path, "w") as f:
        f.write(body + block + text[end:])


def main():
    lines = speech_lines()
    write_speech(lines)
    sprites = set()
    characters = {}
    for c in CHAPTERS.values():
        sprites |= {s["name"] for s in load("scenes/%s.json" % c["scene"])["sprites"]}
        for character in load("characters/%s.json" % c["scene"])["characters"]:
            characters[character["name"]] = {a["name"] for a in character["animations"]}
    sounds = {s["file"] for s in load("audio.json")["sounds"]} | {l["file"] for l in load("speech.json")["lines"]}
    for c in CHAPTERS:
        for s in range(1, 6):
            for kid in KIDS:
                for direction in ("intro", "outro"):
                    name = "NIS_%d.%d_%s_%s.json" % (c, s, kid, direction)
                    data = script(c, s, kid, direction)
                    check(name, data, sprites, characters, sounds)
                    with open(os.path.join(ASSETS, "data", name), "w") as f:
                        f.write('{\n  "level": [\n')
                        f.write(",\n".join("    " + json.dumps(command) for command in data["level"]))
                        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
