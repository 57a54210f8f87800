#!/usr/bin/env python3
"""Writes the hero and companion templates and their animations from one description of the puppet.

The characters are flat cartoon puppets: shapes on child objects (legs, torso, arms, head, face, hair,
hats) that the animator turns, a rag-doll body on each limb segment with a hinge to the segment it hangs
from (neck, shoulders, elbows, hips, knees), and one skin root per hero skin. Run it when a look or a pose
changes: tools/characters/make_puppets.py; the results are committed under assets/ (the same script
always writes the same bytes).
"""
import json
import math
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets" / "GameMain"
TEMPLATES = ASSETS / "ElementTemplates"
ANIMATIONS = ASSETS / "Animations"
ANIMATION_PATH = "Assets/GameMain/Animations/"

OUTLINE = "#2A2135"
LINE = 0.035
SHADER = "Custom/Dissolve"
SKIN_TONES = {"light": "#FFD9B8", "tan": "#F1B98A", "dark": "#B7764A", "goblin": "#8CC152", "ogre": "#B0A27A",
              "bone": "#EFE8D4"}
CHEEK = [1.0, 0.56, 0.64, 0.55]

# Sorting orders inside one puppet, back to front; characters draw above the level's walls.
PARTS = ["BackHair", "Cape", "Backpack", "ArmBackLine", "ArmBack", "HandBack", "LegBackLine", "LegBack",
         "ShoeBack", "LegFrontLine", "LegFront", "ShoeFront", "Torso", "TorsoDetail", "TorsoDetail2", "Skirt",
         "SkirtDetail", "Helmet", "Head", "Ear", "Hood", "HoodBand", "Cheek", "Face", "FaceDetail", "Beard",
         "HairFront", "Hat", "HatDetail", "HatDetail2", "ArmFrontLine", "ArmFront", "HandFront", "Visor",
         "VisorGlint"]
SHADOW_ORDER = 98

# The skeleton in the rig's space: the puppet faces +x, its feet on y = 0.
HIP_HEIGHT = 0.46
SHOULDER = 0.42
NECK = 0.48
HEAD_RADIUS = 0.3
HEAD_CENTRE = 0.28  # above the neck
# Arms and legs bend halfway down. In a limb's own space, its origin at the joint it hangs from: as wide as
# `width`, reaching from y = `top` down to `bottom`, bending at `bend`; the lower piece's name, the hinges
# at the origin and at the bend, the masses of the two pieces.
ARM = {"width": 0.14, "top": 0.04, "bottom": -0.36, "bend": -0.16, "lower": "Forearm",
       "hinges": ("Shoulder", "Elbow"), "masses": (0.1, 0.08)}
LEG = {"width": 0.17, "top": 0.04, "bottom": -0.44, "bend": -0.2, "lower": "Shin", "hinges": ("Hip", "Knee"),
       "masses": (0.15, 0.12)}
# How far each hinge lets a part turn from the rest pose against the part it hangs from, in degrees,
# counter-clockwise as the puppet faces +x: the head nods forward (negative), elbows bend forward, knees
# back. The animated poses stay inside, so a rag doll let go mid-pose does not snap.
LIMITS = {"Neck": (-45, 35), "Shoulder": (-150, 160), "Elbow": (0, 140), "Hip": (-45, 120), "Knee": (-140, 0)}


def shape(kind, fill, order, base, outline=True, softness=0.0, material=True, **extra):
    component = {"type": "ShapeRenderer", "m_Shape": kind, "m_FillColor": fill,
                 "m_SortingOrder": base + PARTS.index(order)}
    if outline:
        component["m_OutlineColor"] = OUTLINE
        component["m_OutlineWidth"] = LINE
    if softness:
        component["m_Softness"] = softness
    if material:
        component["m_Material"] = SHADER
    for key, value in extra.items():
        component["m_" + key] = value
    return component


def node(name, position=None, components=None, children=None, rotation=None):
    o = {"name": name}
    if components and any(c["type"] == "RigidBody" for c in components):
        o["layer"] = "RagDoll"
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def piece(name, position, component, rotation=None):
    return node(name, position, [component], rotation=rotation)


def limb_body(collider, mass, joint=None):
    body = [{"type": "RigidBody", "m_IsKinematic": True, "m_Mass": mass, "m_AngularDrag": 2.0},
            dict(collider, m_Friction=0.9)]
    return body + ([joint] if joint else [])


def capsule_body(radius, height, offset_y, mass, joint):
    return limb_body({"type": "CapsuleCollider", "m_Radius": radius, "m_Height": height, "m_Offset": [0, offset_y]},
                     mass, joint)


def hinge(parent, limits):
    """Turns about the part's own origin against the body at `parent` (a path from the template's root)."""
    lower, upper = LIMITS[limits]
    return {"type": "HingeJoint", "m_ConnectedBody": parent, "m_Anchor": [0, 0], "m_UseLimits": True,
            "m_LowerAngle": lower, "m_UpperAngle": upper}


def segment(colour, order, base, width, centre, length):
    """One straight piece of a limb that bends. Its outline is a wider capsule drawn below every fill of the
    limb, so that the pieces read as one limb with one outline, straight or bent."""
    return [shape("Capsule", OUTLINE, order + "Line", base, outline=False,
                  Size=[round(width + LINE, 4), round(length + LINE, 4)], Offset=[0, centre]),
            shape("Capsule", colour, order, base, outline=False,
                  Size=[round(width - LINE, 4), round(length - LINE, 4)], Offset=[0, centre])]


def bending_limb(kind, path, position, colour, order, base, torso, end):
    """The limb at `path` as two pieces: the upper one hangs from the torso at the limb's origin and ends in a
    round end centred on the bend; the lower one, its child at the bend, starts in one there and carries
    `end` (a hand, a shoe). Straight, they cover the one capsule of the limb's kind."""
    radius, bend = kind["width"] / 2, kind["bend"]
    upper_joint, lower_joint = kind["hinges"]
    upper_mass, lower_mass = kind["masses"]

    def part(low, high, mass, joint):
        centre, length = round((low + high) / 2, 4), round(high - low, 4)
        return segment(colour, order, base, kind["width"], centre, length) + \
            capsule_body(radius, length, centre, mass, joint)

    lower = node(kind["lower"], [0, bend],
                 part(kind["bottom"] - bend, radius, lower_mass, hinge(path, lower_joint)), [end])
    return node(path.rsplit("/", 1)[1], position,
                part(bend - radius, kind["top"], upper_mass, hinge(torso, upper_joint)), [lower])


# --- looks -----------------------------------------------------------------------------------------------

def leg(name, x, look, base, front, hips):
    order, shoe = ("LegFront", "ShoeFront") if front else ("LegBack", "ShoeBack")
    pants = look["pants"]
    if not front:
        pants = shade(pants, 0.85)
    end = piece("Shoe", [0.05, round(-0.4 - LEG["bend"], 4)],
                shape("RoundedRect", shade(look["shoes"], 1 if front else 0.85), shoe, base, Size=[0.25, 0.13],
                      Radius=0.06))
    return bending_limb(LEG, hips + "/" + name, [x, 0], pants, order, base, hips + "/Torso", end)


def arm(name, look, base, front, torso):
    order, hand = ("ArmFront", "HandFront") if front else ("ArmBack", "HandBack")
    sleeve = look["sleeves"] if front else shade(look["sleeves"], 0.85)
    skin = SKIN_TONES[look["skin"]] if front else shade(SKIN_TONES[look["skin"]], 0.9)
    hand_colour = look.get("gloves", skin)
    end = piece("Hand", [0, round(ARM["bottom"] - ARM["bend"], 4)],
                shape("Circle", hand_colour, hand, base, Radius=0.085))
    if front and "held" in look:
        end["children"] = look["held"](look, base)
    return bending_limb(ARM, torso + "/" + name, [0.02 if front else -0.02, SHOULDER], sleeve, order, base, torso,
                        end)


def face(look, base):
    """Eyes, glints, mouths and the dead eyes; the animator shows one expression through their alpha."""
    c = HEAD_CENTRE
    eye = "#2A2135"
    parts = []
    for key, x in (("A", 0.06), ("B", 0.2)):
        parts.append(piece("Eye" + key, [x, c + 0.03], shape("Capsule", eye, "Face", base, outline=False,
                                                             Size=[0.075, 0.12])))
        parts.append(piece("Glint" + key, [x + 0.012, c + 0.055],
                           shape("Circle", "#FFFFFF", "FaceDetail", base, outline=False, Radius=0.02)))
        for bar, angle in (("1", 45), ("2", -45)):
            parts.append(piece("Dead" + key + bar, [x, c + 0.03],
                               shape("Rect", eye, "Face", base, outline=False, Size=[0.13, 0.03],
                                     Color=[1, 1, 1, 0]), rotation=angle))
    parts.append(piece("MouthSmile", [0.15, c - 0.11], shape("Polygon", "#7A2E3A", "Face", base, outline=False,
                                                            Points=[[-0.06, 0.015], [0.06, 0.015], [0.03, -0.03],
                                                                    [-0.03, -0.03]])))
    parts.append(piece("MouthOpen", [0.15, c - 0.12], shape("Capsule", "#7A2E3A", "Face", base, outline=False,
                                                           Size=[0.08, 0.1], Color=[1, 1, 1, 0])))
    parts.append(piece("MouthSad", [0.15, c - 0.13], shape("Polygon", "#7A2E3A", "Face", base, outline=False,
                                                          Points=[[-0.05, -0.02], [0.05, -0.02], [0.03, 0.015],
                                                                  [-0.03, 0.015]], Color=[1, 1, 1, 0])))
    parts.append(piece("Tear", [0.22, c - 0.04], shape("Capsule", "#6EC6FF", "FaceDetail", base, outline=False,
                                                      Size=[0.05, 0.08], Color=[1, 1, 1, 0])))
    parts.append(piece("Cheek", [0.2, c - 0.07], shape("Circle", CHEEK, "Cheek", base, outline=False,
                                                      softness=0.03, Radius=0.05)))
    parts.append(piece("Nose", [0.29, c - 0.02], shape("Circle", shade(SKIN_TONES[look["skin"]], 0.93), "Face",
                                                      base, Radius=0.04)))
    return parts


def head(look, base, torso):
    c = HEAD_CENTRE
    skin = SKIN_TONES[look["skin"]]
    # No outline: a ringed ear on a round face reads as spectacles.
    children = [piece("Ear", [-0.11, c - 0.03], shape("Circle", shade(skin, 0.88), "Ear", base, outline=False,
                                                     Radius=0.055))]
    children += face(look, base)
    children += look["hair"](look, base)
    children += look["hat"](look, base)
    components = [shape("Circle", skin, "Head", base, Radius=HEAD_RADIUS, Offset=[0, c])]
    body = limb_body({"type": "CircleCollider", "m_Radius": HEAD_RADIUS - 0.02, "m_Offset": [0, c]}, 0.2,
                     hinge(torso, "Neck"))
    return node("Head", [0, NECK], components + body, children)


def torso(look, base, path):
    children = [arm("ArmBack", look, base, False, path), arm("ArmFront", look, base, True, path),
                head(look, base, path)]
    children += look["outfit"](look, base)
    # Skirts and robes hang from the torso so that they go down with it as a rag doll.
    children += look.get("skirt", lambda l, b: [])(look, base)
    components = [shape("RoundedRect", look["shirt"], "Torso", base, Size=[0.46, 0.52], Radius=0.15,
                        Offset=[0, 0.24])]
    body = limb_body({"type": "BoxCollider", "m_Size": [0.42, 0.48], "m_Offset": [0, 0.24]}, 0.4)
    return node("Torso", [0, 0], components + body, children)


def rig(look, base, root):
    """The puppet below the skin root named `root`; hinges name the bodies they hang from by their paths."""
    hips = root + "/Rig/Hips"
    hips_node = node("Hips", [0, HIP_HEIGHT], children=[leg("LegBack", -0.06, look, base, False, hips),
                                                        leg("LegFront", 0.06, look, base, True, hips),
                                                        torso(look, base, hips + "/Torso")])
    shadow = piece("Shadow", [0, 0.01], {"type": "ShapeRenderer", "m_Shape": "Capsule", "m_Size": [0.85, 0.16],
                                         "m_FillColor": [0.1, 0.05, 0.15, 0.3], "m_Softness": 0.07,
                                         "m_SortingOrder": SHADOW_ORDER, "m_Material": SHADER})
    rig_node = node("Rig", components=[{"type": "PuppetRig"}], children=[shadow, hips_node])
    if look.get("scale", 1) != 1:
        rig_node["scale"] = [look["scale"]] * 3
    return rig_node


def shade(colour, factor):
    if isinstance(colour, list):
        return [min(1.0, c * factor) for c in colour[:3]] + colour[3:]
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(min(255, round(v * factor)) for v in (r, g, b))


# --- hair, hats and outfits (head-local; the head's circle is centred at (0, HEAD_CENTRE)) --------------------

def cap(radius, start, end, cx=0.0, cy=HEAD_CENTRE, steps=9, extra=()):
    """A convex cap over the head: points on a circle from `start` to `end` degrees."""
    points = [[round(cx + radius * math.cos(math.radians(start + (end - start) * i / (steps - 1))), 3),
               round(cy + radius * math.sin(math.radians(start + (end - start) * i / (steps - 1))), 3)]
              for i in range(steps)]
    return points + [list(p) for p in extra]


def short_hair(look, base):
    hair = look["hair_colour"]
    return [piece("Hair", [0, 0], shape("Polygon", hair, "HairFront", base, Points=cap(0.325, 45, 195))),
            piece("Fringe", [0.19, HEAD_CENTRE + 0.21], shape("Circle", hair, "HairFront", base, Radius=0.09))]


def no_hair(look, base):
    return []


def no_hat(look, base):
    return []


def explorer_hat(look, base):
    return [piece("HatBrim", [0.03, HEAD_CENTRE + 0.24], shape("RoundedRect", "#C9A46A", "Hat", base,
                                                               Size=[0.82, 0.08], Radius=0.04)),
            piece("HatCrown", [0.0, HEAD_CENTRE + 0.36], shape("RoundedRect", "#D8B77A", "Hat", base,
                                                               Size=[0.48, 0.24], Radius=0.1)),
            piece("HatBand", [0.0, HEAD_CENTRE + 0.3], shape("Rect", "#6B4423", "HatDetail", base, outline=False,
                                                             Size=[0.47, 0.06]))]


def knight_helmet(look, base):
    return [piece("Helmet", [0, 0], shape("Polygon", "#C9D1DA", "Hat", base, Points=cap(0.34, 40, 215))),
            piece("Crest", [-0.02, HEAD_CENTRE + 0.31], shape("Rect", "#9AA5B1", "HatDetail", base,
                                                              Size=[0.07, 0.12])),
            piece("Plume", [-0.12, HEAD_CENTRE + 0.42], shape("Capsule", "#E53946", "HatDetail2", base,
                                                              Size=[0.36, 0.13]), rotation=20)]


def ninja_hood(look, base):
    cloth = "#2E3350"
    return [piece("Hood", [0, 0], shape("Polygon", cloth, "Hood", base, Points=cap(0.33, 0, 345, steps=24))),
            piece("EyeBand", [0.14, HEAD_CENTRE + 0.03], shape("RoundedRect", SKIN_TONES[look["skin"]], "HoodBand", base,
                                                               outline=False, Size=[0.34, 0.15], Radius=0.07)),
            piece("Mask", [0, 0], shape("Polygon", cloth, "Beard", base, outline=False,
                                        Points=cap(0.3, -12, -168, steps=12))),
            piece("Headband", [0, HEAD_CENTRE + 0.13], shape("Rect", "#E53946", "Hat", base, Size=[0.62, 0.07])),
            piece("BandTail", [-0.36, HEAD_CENTRE + 0.07], shape("Capsule", "#E53946", "Hat", base,
                                                                 Size=[0.24, 0.07]), rotation=-25)]


def pirate_bandana(look, base):
    red = "#D62839"
    return [piece("Bandana", [0, 0], shape("Polygon", red, "HairFront", base, Points=cap(0.33, 45, 195))),
            piece("Dot1", [0.05, HEAD_CENTRE + 0.22], shape("Circle", "#FFFFFF", "Hat", base, outline=False,
                                                            Radius=0.03)),
            piece("Dot2", [-0.13, HEAD_CENTRE + 0.18], shape("Circle", "#FFFFFF", "Hat", base, outline=False,
                                                             Radius=0.03)),
            piece("Knot", [-0.32, HEAD_CENTRE + 0.04], shape("Capsule", red, "Hat", base, Size=[0.2, 0.09]),
                  rotation=-35),
            piece("Patch", [0.2, HEAD_CENTRE + 0.03], shape("Circle", "#1B1B22", "HatDetail", base, Radius=0.065)),
            piece("PatchStrap", [0.08, HEAD_CENTRE + 0.1], shape("Rect", "#1B1B22", "HatDetail", base,
                                                                 outline=False, Size=[0.32, 0.025]), rotation=20),
            piece("Earring", [-0.05, HEAD_CENTRE - 0.1], shape("Circle", "#FFC93C", "HatDetail", base, Radius=0.03))]


def wizard_hat(look, base):
    purple = "#6A4C93"
    return [piece("HatCone", [0, HEAD_CENTRE + 0.2], shape("Polygon", purple, "Hat", base,
                                                           Points=[[-0.28, 0.04], [0.3, 0.04], [-0.08, 0.62]])),
            piece("HatBrim", [0.01, HEAD_CENTRE + 0.22], shape("RoundedRect", shade(purple, 0.8), "HatDetail", base,
                                                               Size=[0.78, 0.08], Radius=0.04)),
            piece("HatStar", [0.0, HEAD_CENTRE + 0.42], shape("Polygon", "#FFD23F", "HatDetail2", base,
                                                              Points=[[0, 0.07], [0.05, 0], [0, -0.07], [-0.05, 0]])),
            piece("Beard", [0.13, HEAD_CENTRE - 0.2], shape("Polygon", "#F1F1F1", "Beard", base,
                                                            Points=[[-0.16, 0.1], [0.2, 0.1], [0.12, -0.08],
                                                                    [0.0, -0.26], [-0.1, -0.06]])),
            piece("Moustache", [0.2, HEAD_CENTRE - 0.08], shape("Capsule", "#FFFFFF", "HatDetail", base,
                                                                Size=[0.2, 0.07]))]


def astronaut_helmet(look, base):
    return [piece("Helmet", [0.02, HEAD_CENTRE], shape("Circle", [0.94, 0.96, 1.0, 1.0], "Helmet", base,
                                                       Radius=0.39)),
            piece("Visor", [0.1, HEAD_CENTRE + 0.01], shape("Circle", [0.55, 0.85, 1.0, 0.45], "Visor", base,
                                                            Radius=0.27)),
            piece("VisorGlint", [0.2, HEAD_CENTRE + 0.13], shape("Capsule", [1, 1, 1, 0.8], "VisorGlint", base,
                                                                 outline=False, Size=[0.06, 0.14]), rotation=-30),
            piece("Antenna", [-0.16, HEAD_CENTRE + 0.42], shape("Circle", "#FF7F11", "Visor", base, Radius=0.05))]


def king_crown(look, base):
    gold = "#FFC93C"
    y = HEAD_CENTRE + 0.27
    crown = [piece("CrownBase", [0, y], shape("RoundedRect", gold, "Hat", base, Size=[0.46, 0.13], Radius=0.03))]
    for i, x in enumerate((-0.17, 0.0, 0.17)):
        crown.append(piece("CrownPoint%d" % i, [x, y + 0.06], shape("Polygon", gold, "Hat", base,
                                                                     Points=[[-0.07, 0], [0.07, 0], [0, 0.15]])))
    crown.append(piece("CrownGem", [0, y], shape("Circle", "#E53946", "HatDetail", base, Radius=0.04)))
    crown.append(piece("Beard", [0.13, HEAD_CENTRE - 0.17], shape("Polygon", look["hair_colour"], "Beard", base,
                                                                   Points=[[-0.18, 0.1], [0.2, 0.08], [0.1, -0.1],
                                                                           [-0.06, -0.14]])))
    return crown


def belt(colour):
    def build(look, base):
        return [piece("Belt", [0, 0.06], shape("Rect", colour, "TorsoDetail", base, Size=[0.47, 0.07])),
                piece("Buckle", [0.08, 0.06], shape("RoundedRect", "#FFD23F", "TorsoDetail2", base,
                                                    Size=[0.09, 0.08], Radius=0.02))]
    return build


def knight_outfit(look, base):
    return [piece("Tabard", [0.02, 0.22], shape("RoundedRect", "#2F6FDE", "TorsoDetail", base,
                                                Size=[0.2, 0.44], Radius=0.05)),
            piece("Emblem", [0.02, 0.3], shape("Circle", "#FFD23F", "TorsoDetail2", base, Radius=0.05))]


def pirate_outfit(look, base):
    return [piece("Stripe%d" % i, [0, y], shape("Rect", "#D62839", "TorsoDetail", base, outline=False,
                                                 Size=[0.4, 0.06])) for i, y in enumerate((0.38, 0.24))] + \
        belt("#5A3A22")(look, base)


def wizard_outfit(look, base):
    return [piece("Sash", [0.04, 0.2], shape("Rect", "#FFD23F", "TorsoDetail", base, outline=False,
                                             Size=[0.07, 0.46]), rotation=-20)]


def astronaut_outfit(look, base):
    return [piece("Backpack", [-0.26, 0.3], shape("RoundedRect", "#B8C0CC", "Backpack", base, Size=[0.2, 0.4],
                                                  Radius=0.06)),
            piece("Panel", [0.05, 0.3], shape("RoundedRect", "#FF7F11", "TorsoDetail", base, Size=[0.16, 0.12],
                                              Radius=0.03)),
            piece("PanelLight", [0.05, 0.3], shape("Circle", "#7CFC9A", "TorsoDetail2", base, outline=False,
                                                   Radius=0.03))]


def king_outfit(look, base):
    return [piece("Cape", [-0.08, 0.05], shape("Polygon", "#C1121F", "Cape", base,
                                               Points=[[-0.08, 0.5], [0.12, 0.5], [0.05, -0.42], [-0.34, -0.38]])),
            piece("Trim", [0, 0.47], shape("RoundedRect", "#F5F5F5", "TorsoDetail", base, Size=[0.48, 0.09],
                                           Radius=0.04))] + belt("#FFC93C")(look, base)


def robe_skirt(colour):
    def build(look, base):
        return [piece("Robe", [0, -0.02], shape("Polygon", colour, "Skirt", base,
                                                 Points=[[-0.22, 0.1], [0.22, 0.1], [0.28, -0.3], [-0.28, -0.3]]))]
    return build


def dress_skirt(look, base):
    return [piece("Skirt", [0, 0.0], shape("Polygon", look["shirt"], "Skirt", base,
                                           Points=[[-0.21, 0.1], [0.21, 0.1], [0.32, -0.25], [-0.32, -0.25]])),
            piece("Hem", [0, -0.23], shape("Rect", "#FFFFFF", "SkirtDetail", base, outline=False, Size=[0.6, 0.04]))]


def long_hair(look, base):
    hair = look["hair_colour"]
    return [piece("BackHair", [-0.08, HEAD_CENTRE - 0.16], shape("RoundedRect", hair, "BackHair", base,
                                                                 Size=[0.48, 0.62], Radius=0.2)),
            piece("Hair", [0, 0], shape("Polygon", hair, "HairFront", base, Points=cap(0.33, 45, 200))),
            piece("Fringe", [0.19, HEAD_CENTRE + 0.22], shape("Circle", hair, "HairFront", base, Radius=0.1)),
            piece("Bow", [-0.27, HEAD_CENTRE + 0.12], shape("Polygon", "#FF4F9A", "Hat", base,
                                                            Points=[[0, 0], [0.09, 0.1], [0.11, -0.06]])),
            piece("Bow2", [-0.27, HEAD_CENTRE + 0.12], shape("Polygon", "#FF4F9A", "Hat", base,
                                                             Points=[[0, 0], [-0.11, 0.06], [-0.09, -0.1]])),
            piece("BowKnot", [-0.27, HEAD_CENTRE + 0.12], shape("Circle", "#FF7DB6", "HatDetail", base,
                                                                Radius=0.035)),
            piece("Lashes", [0.24, HEAD_CENTRE + 0.1], shape("Rect", OUTLINE, "FaceDetail", base, outline=False,
                                                             Size=[0.07, 0.02]), rotation=20)]


# Skin order is the skin table's: root i wears skin i + 1.
HERO_SKINS = [
    {"name": "Adventurer", "skin": "light", "hair_colour": "#7B4B2A", "shirt": "#5DAE4B", "sleeves": "#5DAE4B",
     "pants": "#B8925A", "shoes": "#6B4423", "hair": short_hair, "hat": explorer_hat, "outfit": belt("#6B4423")},
    {"name": "Knight", "skin": "tan", "hair_colour": "#3B2A20", "shirt": "#C9D1DA", "sleeves": "#AEB8C4",
     "pants": "#3D5A80", "shoes": "#8D99A6", "gloves": "#AEB8C4", "hair": no_hair, "hat": knight_helmet,
     "outfit": knight_outfit},
    {"name": "Ninja", "skin": "light", "hair_colour": "#2E3350", "shirt": "#2E3350", "sleeves": "#2E3350",
     "pants": "#2E3350", "shoes": "#1B1E30", "hair": no_hair, "hat": ninja_hood, "outfit": belt("#E53946")},
    {"name": "Pirate", "skin": "tan", "hair_colour": "#2B1B12", "shirt": "#FFFFFF", "sleeves": "#FFFFFF",
     "pants": "#2B2D42", "shoes": "#6B4423", "hair": no_hair, "hat": pirate_bandana, "outfit": pirate_outfit},
    {"name": "Wizard", "skin": "light", "hair_colour": "#F1F1F1", "shirt": "#6A4C93", "sleeves": "#7D5BA6",
     "pants": "#4B3869", "shoes": "#4B3869", "hair": no_hair, "hat": wizard_hat, "outfit": wizard_outfit,
     "skirt": robe_skirt("#6A4C93")},
    {"name": "Astronaut", "skin": "dark", "hair_colour": "#2B1B12", "shirt": "#F2F4F7", "sleeves": "#E3E7ED",
     "pants": "#E3E7ED", "shoes": "#8D99A6", "gloves": "#FF7F11", "hair": short_hair, "hat": astronaut_helmet,
     "outfit": astronaut_outfit},
    {"name": "King", "skin": "light", "hair_colour": "#8A5A2B", "shirt": "#7B2CBF", "sleeves": "#7B2CBF",
     "pants": "#F5F5F5", "shoes": "#5A3A22", "hair": short_hair, "hat": king_crown, "outfit": king_outfit},
]

COMPANION = {"name": "Companion", "skin": "light", "hair_colour": "#F4A259", "shirt": "#FF8FB8",
             "sleeves": "#FF8FB8", "pants": "#FFD9B8", "shoes": "#E53946", "hair": long_hair, "hat": no_hat,
             "outfit": lambda look, base: [], "skirt": dress_skirt}

# --- monsters ----------------------------------------------------------------------------------------------

def angry_brows(colour):
    def build(look, base):
        return [piece("Brow" + key, [x, HEAD_CENTRE + 0.13], shape("Rect", colour, "FaceDetail", base, outline=False,
                                                                   Size=[0.12, 0.04]), rotation=angle)
                for key, x, angle in (("A", 0.05, -20), ("B", 0.2, -20))]
    return build


def goblin_head(look, base):
    skin = SKIN_TONES["goblin"]
    return angry_brows("#2F4A1A")(look, base) + [
        piece("EarPoint", [-0.2, HEAD_CENTRE + 0.05], shape("Polygon", shade(skin, 0.88), "Ear", base,
                                                            Points=[[0.05, 0.08], [0.05, -0.1], [-0.3, 0.12]])),
        piece("Fang", [0.2, HEAD_CENTRE - 0.12], shape("Polygon", "#FFFFFF", "FaceDetail", base, outline=False,
                                                       Points=[[-0.02, 0.02], [0.03, 0.02], [0.005, -0.05]])),
        piece("Tuft", [-0.02, HEAD_CENTRE + 0.3], shape("Polygon", "#3B2A20", "HairFront", base,
                                                        Points=[[-0.1, -0.02], [0.08, -0.02], [-0.04, 0.12]]))]


def goblin_outfit(look, base):
    return [piece("Rag", [0, 0.1], shape("Polygon", "#7A5230", "TorsoDetail", base,
                                         Points=[[-0.23, 0.12], [0.23, 0.12], [0.2, -0.12], [0.1, -0.04],
                                                 [0.0, -0.14], [-0.1, -0.04], [-0.2, -0.12]]))] + \
        belt("#4A3220")(look, base)


def dagger(look, base):
    return [piece("Blade", [0.0, 0.16], shape("Polygon", "#D5DCE6", "HandFront", base,
                                              Points=[[-0.035, -0.06], [0.035, -0.06], [0.0, 0.2]])),
            piece("Guard", [0.0, 0.1], shape("Rect", "#6B4423", "HandFront", base, Size=[0.14, 0.04]))]


def ogre_head(look, base):
    return angry_brows("#4A3A22")(look, base) + [
        piece("TuskA", [0.12, HEAD_CENTRE - 0.13], shape("Polygon", "#FFF6E0", "FaceDetail", base,
                                                         Points=[[-0.025, 0], [0.025, 0], [0.0, 0.09]])),
        piece("TuskB", [0.24, HEAD_CENTRE - 0.13], shape("Polygon", "#FFF6E0", "FaceDetail", base,
                                                         Points=[[-0.025, 0], [0.025, 0], [0.0, 0.09]])),
        piece("Topknot", [-0.05, HEAD_CENTRE + 0.32], shape("Circle", "#4A3A22", "HairFront", base, Radius=0.08))]


def ogre_outfit(look, base):
    return [piece("Strap", [0.0, 0.26], shape("Rect", "#5A3A22", "TorsoDetail", base, outline=False,
                                              Size=[0.08, 0.6]), rotation=35),
            piece("Loincloth", [0.02, 0.02], shape("Polygon", "#7A5230", "TorsoDetail", base,
                                                   Points=[[-0.22, 0.06], [0.22, 0.06], [0.14, -0.2],
                                                           [-0.14, -0.2]]))] + belt("#3B2A20")(look, base)


def club(look, base):
    """A knobbly wooden club held upright in the fist, heavy end up."""
    wood = "#8B5A2B"
    return [piece("ClubHandle", [0.0, 0.16], shape("Capsule", shade(wood, 0.85), "HandFront", base,
                                                   Size=[0.09, 0.36])),
            piece("ClubHead", [0.0, 0.42], shape("Capsule", wood, "HandFront", base, Size=[0.22, 0.38])),
            piece("ClubKnot", [0.05, 0.48], shape("Circle", shade(wood, 0.75), "HandFront", base, outline=False,
                                                  Radius=0.03))]


def skull(look, base):
    c = HEAD_CENTRE
    return [piece("SocketA", [0.06, c + 0.03], shape("Circle", "#2A2135", "FaceDetail", base, outline=False,
                                                     Radius=0.07)),
            piece("SocketB", [0.2, c + 0.03], shape("Circle", "#2A2135", "FaceDetail", base, outline=False,
                                                    Radius=0.07)),
            piece("GlowA", [0.07, c + 0.035], shape("Circle", "#FF5A36", "Hat", base, outline=False, Radius=0.028)),
            piece("GlowB", [0.21, c + 0.035], shape("Circle", "#FF5A36", "Hat", base, outline=False, Radius=0.028)),
            piece("Teeth", [0.15, c - 0.13], shape("Rect", "#FFFFFF", "Beard", base, Size=[0.16, 0.06])),
            piece("TeethGap", [0.15, c - 0.13], shape("Rect", "#2A2135", "Hat", base, outline=False,
                                                      Size=[0.012, 0.06]))]


def ribs(look, base):
    return [piece("Spine", [0, 0.25], shape("Rect", "#C9C1AA", "TorsoDetail", base, outline=False,
                                            Size=[0.05, 0.44]))] + \
        [piece("Rib%d" % i, [0.0, y], shape("Capsule", "#FFFFFF", "TorsoDetail2", base, Size=[0.36, 0.05]))
         for i, y in enumerate((0.4, 0.3, 0.2))]


MONSTERS = [
    # Type ids are the attack-target table's: goblins hunt nobody, skeletons hunt goblins, ogres hunt both.
    {"name": "Goblin", "type": 1, "scale": 0.8, "skin": "goblin", "hair_colour": "#3B2A20", "shirt": "#A0703E",
     "sleeves": "#8CC152", "pants": "#6B4A2B", "shoes": "#4A3220", "hair": no_hair, "hat": goblin_head,
     "outfit": goblin_outfit, "held": dagger},
    {"name": "Skeleton", "type": 2, "scale": 1.0, "skin": "bone", "hair_colour": "#EFE8D4", "shirt": "#3A3347",
     "sleeves": "#EFE8D4", "pants": "#3A3347", "shoes": "#D9D1BA", "hair": no_hair, "hat": skull,
     "outfit": ribs},
    {"name": "Ogre", "type": 3, "scale": 1.22, "skin": "ogre", "hair_colour": "#4A3A22", "shirt": "#B0A27A",
     "sleeves": "#B0A27A", "pants": "#6B4A2B", "shoes": "#4A3220", "hair": no_hair, "hat": ogre_head,
     "outfit": ogre_outfit, "held": club},
]
MONSTER_ORDER = {"Goblin": 180, "Skeleton": 220, "Ogre": 260}

HERO_ORDER = 100
COMPANION_ORDER = 140


# --- the element templates ---------------------------------------------------------------------------------

def skin_root(name, controller, look, base):
    components = [{"type": "Animator", "m_Controller": ANIMATION_PATH + controller},
                  {"type": "RagDollComponent"}]
    return node(name, components=components, children=[rig(look, base, name)])


def character(name, tag, element, controller, looks, base, extra_fields, scale=1.0):
    roots = [skin_root(("SkinRoot%d" % (i + 1)) if len(looks) > 1 else "Root", controller, look, base)
             for i, look in enumerate(looks)]
    first = roots[0]["name"]
    fields = {"type": element, "m_Trigger": ".", "m_Rigidbody": ".", "m_Animator": first,
              "m_OffsetRotation": 0, "m_RagDollTriggerTime": 0.6, "m_RagDollComponent": first}
    fields.update(extra_fields([r["name"] for r in roots]))
    components = [
        # The contact volume first: references to the element's collider take the first one.
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [round(0.56 * scale, 3), round(1.4 * scale, 3)],
         "m_Offset": [0, round(0.74 * scale, 3)]},
        {"type": "CapsuleCollider", "m_Radius": round(0.26 * scale, 3), "m_Height": round(1.46 * scale, 3),
         "m_Offset": [0, round(0.73 * scale, 3)], "m_Friction": 0.1},
        # Drawn between its last two physics poses, so the walk does not stutter on a 60 Hz screen.
        {"type": "RigidBody", "m_Mass": 1, "m_FreezeRotation": True, "m_Interpolate": True},
        fields]
    return {"comment": "Written by tools/characters/make_puppets.py; change the script, not this file.",
            "name": name, "tag": tag, "layer": "Character", "rotation": [0, 90, 0], "components": components,
            "children": roots}


# --- animations --------------------------------------------------------------------------------------------

HIPS, TORSO = "Rig/Hips", "Rig/Hips/Torso"
JOINTS = {"Hips": HIPS, "Torso": TORSO, "Head": TORSO + "/Head", "ArmBack": TORSO + "/ArmBack",
          "ArmFront": TORSO + "/ArmFront", "LegBack": HIPS + "/LegBack", "LegFront": HIPS + "/LegFront"}
FACE = TORSO + "/Head/"
EXPRESSIONS = {  # which face parts show
    "happy": {"Eye", "Glint", "MouthSmile"},
    "shout": {"Eye", "Glint", "MouthOpen"},
    "sad": {"Eye", "Glint", "MouthSad", "Tear"},
    "dead": {"Dead", "MouthSad"},
}
FACE_PARTS = {"Eye": ["EyeA", "EyeB"], "Glint": ["GlintA", "GlintB"],
              "Dead": ["DeadA1", "DeadA2", "DeadB1", "DeadB2"], "MouthSmile": ["MouthSmile"],
              "MouthOpen": ["MouthOpen"], "MouthSad": ["MouthSad"], "Tear": ["Tear"]}


def clip(duration, poses, expression, interpolation="Smooth", hips_y=None, extra=()):
    """poses: joint -> list of (time, degrees); every joint and face part is keyed, so no state leaves
    another's pose behind."""
    curves = []
    for joint, path in JOINTS.items():
        keys = poses.get(joint, [(0, 0)])
        curves.append({"Path": path, "Property": "LocalRotation.z", "Interpolation": interpolation,
                       "Keys": [[t, v] for t, v in keys]})
    curves.append({"Path": HIPS, "Property": "LocalPosition.y", "Interpolation": interpolation,
                   "Keys": [[t, v] for t, v in (hips_y or [(0, HIP_HEIGHT)])]})
    shown = EXPRESSIONS[expression]
    for group, names in FACE_PARTS.items():
        for part in names:
            curves.append({"Path": FACE + part, "Property": "Alpha", "Interpolation": "Constant",
                           "Keys": [[0, 1.0 if group in shown else 0.0]]})
    curves.extend(extra)
    return {"Duration": duration, "Curves": curves}


def loop(period, *values):
    """Keys spread evenly over one period, closing the loop on the first value."""
    n = len(values)
    return [(round(period * i / n, 4), v) for i, v in enumerate(values)] + [(period, values[0])]


def tear_drop():
    return [{"Path": FACE + "Tear", "Property": "LocalPosition.y", "Interpolation": "Linear",
             "Keys": [[0, HEAD_CENTRE - 0.04], [1.2, HEAD_CENTRE - 0.2]]}]


def common_clips(wave_idle):
    # The companion waves for help with her far arm, which stays clear of her face.
    back_arm = loop(1.6, -100, -125, -100, -125) if wave_idle else loop(1.6, 4, 8)
    return {
        "Idle": (clip(1.6, {"Torso": loop(1.6, 0, -1.5), "Head": loop(1.6, 0, 3), "ArmBack": back_arm,
                            "ArmFront": loop(1.6, -4, -8)},
                      "happy", hips_y=loop(1.6, HIP_HEIGHT, HIP_HEIGHT - 0.015)), True),
        "Run": (clip(0.5, {"Torso": [(0, -10)], "Head": [(0, 6)], "LegFront": loop(0.5, 35, 0, -35, 0),
                           "LegBack": loop(0.5, -35, 0, 35, 0), "ArmFront": loop(0.5, -40, 0, 40, 0),
                           "ArmBack": loop(0.5, 40, 0, -40, 0)},
                     "happy", hips_y=loop(0.5, HIP_HEIGHT, HIP_HEIGHT + 0.04, HIP_HEIGHT, HIP_HEIGHT + 0.04)), True),
        "Fall": (clip(0.4, {"Head": [(0, 10)], "ArmFront": loop(0.4, 120, 138), "ArmBack": loop(0.4, -108, -124),
                            "LegFront": loop(0.4, 25, 10), "LegBack": loop(0.4, -20, -5)}, "shout"), True),
        "Dead": (clip(0.5, {"Hips": [(0, 0), (0.5, 85)], "Head": [(0, 0), (0.5, -10)],
                            "ArmFront": [(0, 0), (0.5, 60)], "ArmBack": [(0, 0), (0.5, 120)],
                            "LegFront": [(0, 0), (0.5, -10)], "LegBack": [(0, 0), (0.5, 10)]},
                      "dead", hips_y=[(0, HIP_HEIGHT), (0.5, 0.33)]), False),
        "Victory": (clip(0.8, {"Head": [(0, 5)], "ArmFront": loop(0.8, 112, 128), "ArmBack": loop(0.8, -108, -124),
                               "LegFront": loop(0.8, 0, 15), "LegBack": loop(0.8, 0, -15)},
                         "shout", hips_y=loop(0.8, HIP_HEIGHT, HIP_HEIGHT + 0.12)), True),
        "Fail02": (clip(1.2, {"Torso": [(0, -12)], "Head": loop(1.2, -18, -13), "ArmFront": [(0, 6)],
                              "ArmBack": [(0, -3)]},
                        "sad", hips_y=loop(1.2, HIP_HEIGHT - 0.02, HIP_HEIGHT - 0.03), extra=tear_drop()), True),
    }


def climb_clips():
    up = clip(0.6, {"ArmFront": loop(0.6, 145, 105), "ArmBack": loop(0.6, 105, 145),
                    "LegFront": loop(0.6, 40, 0), "LegBack": loop(0.6, 0, 40), "Head": [(0, 8)]}, "happy")
    down = clip(0.6, {"ArmFront": loop(0.6, 105, 145), "ArmBack": loop(0.6, 145, 105),
                      "LegFront": loop(0.6, 0, 40), "LegBack": loop(0.6, 40, 0), "Head": [(0, -8)]}, "happy")
    return {"ClimbUp": (up, True), "ClimbDown": (down, True)}


def monster_clips():
    """The humanoid states without the hero's joy and grief, and a blow: the weapon arm raised behind the
    head, then swung down in front."""
    clips = {k: v for k, v in common_clips(False).items() if k in ("Idle", "Run", "Fall", "Dead")}
    clips["Attack"] = (clip(0.6, {"Torso": [(0, 0), (0.25, 8), (0.4, -14), (0.6, -6)],
                                  "Head": [(0, 0), (0.25, 6), (0.4, -8), (0.6, -4)],
                                  "ArmFront": [(0, 0), (0.25, 160), (0.4, 40), (0.6, 30)],
                                  "ArmBack": [(0, 0), (0.4, -30), (0.6, -20)],
                                  "LegFront": [(0, 0), (0.4, 20), (0.6, 15)], "LegBack": [(0, 0), (0.4, -15), (0.6, -10)]},
                            "shout", interpolation="Linear"), False)
    return clips


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def write_animations(prefix, clips):
    states = []
    for state, (data, looping) in clips.items():
        name = prefix + state + ".clip.json"
        write_json(ANIMATIONS / name, data)
        states.append({"Name": state, "Clip": ANIMATION_PATH + name, "Loop": looping})
    write_json(ANIMATIONS / (prefix + ".controller.json"), {"DefaultState": "Idle", "States": states})


def main():
    write_animations("Hero", {**common_clips(False), **climb_clips()})
    write_animations("Woman", common_clips(True))
    write_json(TEMPLATES / "Role.json",
               character("Role", "Role", "RoleElement", "Hero.controller.json", HERO_SKINS, HERO_ORDER,
                         lambda roots: {"m_SkinRoots": roots}))
    write_animations("Monster", monster_clips())
    for look in MONSTERS:
        write_json(TEMPLATES / (look["name"] + ".json"),
                   character(look["name"], "Monster", "MonsterElement", "Monster.controller.json", [look],
                             MONSTER_ORDER[look["name"]], lambda roots, t=look["type"]: {"m_MonsterTypeId": t},
                             look["scale"]))
    write_json(TEMPLATES / "Woman.json",
               character("Woman", "Woman", "WomanElement", "Woman.controller.json", [COMPANION], COMPANION_ORDER,
                         lambda roots: {}))


if __name__ == "__main__":
    main()
