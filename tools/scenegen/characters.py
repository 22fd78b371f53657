"""The playable character models: each a runner (tag Player, rigid body, collider, animator) with a
posable model of limb objects pivoting at shoulders, hips and neck, in its own colours and shape.

The same looks, in the same order, give the gameplay scene's runners (build_all) and the character
scene's show models (build_show_models), so character i is the same figure in both shops."""
from dataclasses import dataclass
from typing import Optional

from tools.scenegen.scenelib.objects import Obj, Vec3
from tools.scenegen.scenelib.shapes import box_collider, prim

RUNNING_SPEED = 8.0
BOUNDARY_DISTANCE = 0.55

# Coins per character, by index, in both shops: the first FREE_CHARACTERS are the first run's gift,
# the others grow so that a level or two buys the next one (level n pays about 30 n coins, times
# the length of a right word).
PRICES = [0, 0, 150, 300, 500, 750, 1000, 1500]
FREE_CHARACTERS = 2


@dataclass
class Look:
    name: str
    hip: float = 0.72            # hip height; legs reach from here to the ground
    torso: tuple[float, float, float] = (0.46, 0.5, 0.3)
    torso_mesh: str = "Capsule"
    head: float = 0.52           # head diameter
    arm: float = 0.42
    limb: float = 0.14           # thickness of arms and legs
    skin: str = "CharSkin"
    shirt: str = "CharOrange"
    pants: str = "CharBlue"
    shoes: str = "CharWhite"
    accessory: str = "cap"
    accent: str = "CharRed"
    scarf: Optional[str] = None      # a ring round the neck in this material
    backpack: Optional[str] = None   # a pack on the back in this material
    amplitude: float = 1.0
    speed: float = 1.0


LOOKS = [
    Look("Sunny"),
    Look("Slim", hip=0.92, torso=(0.36, 0.6, 0.24), head=0.42, arm=0.56, limb=0.11, shirt="CharGreen", pants="CharNavy",
         shoes="CharYellow", accessory="headband", accent="CharMint", amplitude=1.15),
    Look("Bubbles", hip=0.5, torso=(0.78, 0.74, 0.68), torso_mesh="Sphere", head=0.5, arm=0.34, limb=0.16,
         skin="CharPink", shirt="CharPink", pants="CharPurple", shoes="CharPurple", accessory="ears",
         accent="CharWhite", amplitude=0.85, speed=1.2),
    Look("Robo", hip=0.72, torso=(0.58, 0.56, 0.4), torso_mesh="Box", head=0.46, arm=0.46, limb=0.16,
         skin="CharMetal", shirt="CharMetal", pants="CharNavy", shoes="CharNavy", accessory="antenna",
         accent="CharVisor", amplitude=0.8, speed=0.9),
    Look("Ninja", hip=0.8, torso=(0.4, 0.52, 0.26), head=0.46, arm=0.48, limb=0.12, skin="CharSkin",
         shirt="CharBlack", pants="CharBlack", shoes="CharBlack", accessory="mask", accent="CharRed",
         amplitude=1.25, speed=1.3),
    Look("Chef", hip=0.6, torso=(0.64, 0.64, 0.5), head=0.5, arm=0.38, limb=0.15, skin="CharSkinDark",
         shirt="CharWhite", pants="CharNavy", shoes="CharBlack", accessory="chefhat", accent="CharBrown",
         scarf="CharRed", amplitude=0.9),
    Look("Viking", hip=0.66, torso=(0.72, 0.6, 0.46), torso_mesh="Box", head=0.54, arm=0.44, limb=0.19,
         shirt="CharBrown", pants="CharGreen", shoes="CharBrown", accessory="horns", accent="CharOrange",
         amplitude=0.85, speed=0.9),
    Look("Astro", hip=0.7, torso=(0.56, 0.6, 0.46), head=0.46, arm=0.44, limb=0.17, skin="CharSkinDark",
         shirt="CharWhite", pants="CharWhite", shoes="CharOrange", accessory="helmet", accent="CharGlass",
         backpack="CharOrange", amplitude=0.9, speed=0.85),
]


def _limb(name: str, pivot: Vec3, length: float, thickness: float, material: str, end_material: str,
          end_scale: Vec3) -> Obj:
    """A limb object at its pivot with its mesh hanging below it (and a hand or shoe at the end)."""
    limb = Obj(name, pos=pivot)
    limb.child(prim("Mesh", "Capsule", material, pos=(0, -length / 2, 0), scale=(thickness, length, thickness)))
    limb.child(prim("End", "Sphere", end_material, pos=(0, -length, end_scale[2] * 0.25), scale=end_scale))
    return limb


def _head(look: Look, neck_height: float) -> Obj:
    """The head with its face and accessory. The flat details that sit in or on the head's surface
    (eyes, mouth, peak, visor, band, inner ears) cast no shadow: they are thinner than a texel of
    the sun's shadow map and would only streak the face."""
    head = Obj("Head", pos=(0, neck_height, 0))
    r = look.head
    face = "Box" if look.accessory == "antenna" else "Sphere"
    face_material = "CharBlack" if look.accessory == "mask" else look.skin
    head.child(prim("Face", face, face_material, pos=(0, r / 2, 0), scale=(r, r, r)))
    eye_z = r / 2 - 0.02
    if look.accessory == "antenna":
        head.child(prim("Visor", "Box", look.accent, pos=(0, r * 0.55, eye_z), scale=(r * 0.8, r * 0.22, 0.05),
                                shadows=False))
        head.child(prim("Antenna", "Cylinder", "CharNavy", pos=(0, r + 0.12, 0), scale=(0.04, 0.24, 0.04)))
        head.child(prim("Tip", "Sphere", "CharRed", pos=(0, r + 0.26, 0), scale=(0.1, 0.1, 0.1)))
        return head
    eye_depth = r * 0.46
    if look.accessory == "mask":
        # A dark hood with a skin-coloured slit for the eyes, and the tails of a red headband.
        head.child(prim("Slit", "Cylinder", look.skin, pos=(0, r * 0.58, 0), scale=(r * 1.02, r * 0.22, r * 1.02),
                        shadows=False))
        eye_depth = r * 0.5
    for side in (-1, 1):
        head.child(prim("Eye", "Sphere", "CharEye", pos=(side * r * 0.2, r * 0.58, eye_depth), scale=(0.085, 0.11, 0.06),
                        shadows=False))
    if look.accessory not in ("mask", "horns"):  # a mask or a beard hides the mouth
        head.child(prim("Mouth", "Sphere", "CharRed" if look.skin != "CharPink" else "CharWhite",
                        pos=(0, r * 0.33, r * 0.44), scale=(r * 0.28, 0.05, 0.04), shadows=False))
    if look.accessory == "cap":
        head.child(prim("Cap", "Sphere", look.accent, pos=(0, r * 0.97, -0.02), scale=(r * 1.04, r * 0.52, r * 1.04)))
        head.child(prim("Peak", "Box", look.accent, pos=(0, r * 0.9, r * 0.5), scale=(r * 0.7, 0.04, r * 0.36),
                        rot=(-8, 0, 0), shadows=False))
    elif look.accessory == "headband":
        head.child(prim("Hair", "Sphere", "CharEye", pos=(0, r * 0.72, -0.03), scale=(r * 1.05, r * 0.7, r * 1.05)))
        head.child(prim("Band", "Cylinder", look.accent, pos=(0, r * 0.8, 0), scale=(r * 1.08, 0.07, r * 1.08),
                        shadows=False))
    elif look.accessory == "ears":
        for side in (-1, 1):
            ear = head.child(Obj("Ear", pos=(side * r * 0.24, r * 0.95, 0), rot=(0, 0, -side * 12)))
            ear.child(prim("Outer", "Capsule", look.skin, pos=(0, 0.18, 0), scale=(0.13, 0.36, 0.08)))
            ear.child(prim("Inner", "Capsule", look.accent, pos=(0, 0.18, 0.03), scale=(0.07, 0.26, 0.04),
                           shadows=False))
    elif look.accessory == "mask":
        head.child(prim("Band", "Cylinder", look.accent, pos=(0, r * 0.74, 0), scale=(r * 0.96, 0.07, r * 0.96),
                        shadows=False))
        for side in (-1, 1):
            head.child(prim("Tail", "Box", look.accent, pos=(side * 0.06, r * 0.7, -r * 0.58),
                            scale=(0.07, 0.04, 0.32), rot=(35, side * 25, 0)))
    elif look.accessory == "chefhat":
        head.child(prim("Moustache", "Sphere", look.accent, pos=(0, r * 0.38, r * 0.45), scale=(r * 0.5, 0.07, 0.06),
                        shadows=False))
        head.child(prim("Hat Band", "Cylinder", "CharWhite", pos=(0, r * 1.02, 0), scale=(r * 0.86, r * 0.34, r * 0.86)))
        head.child(prim("Hat Puff", "Sphere", "CharWhite", pos=(0, r * 1.36, 0), scale=(r * 1.12, r * 0.62, r * 1.12)))
    elif look.accessory == "horns":
        head.child(prim("Beard", "Sphere", look.accent, pos=(0, r * 0.2, r * 0.26), scale=(r * 0.86, r * 0.62, r * 0.56)))
        head.child(prim("Helmet", "Sphere", "CharMetal", pos=(0, r * 0.8, -0.01), scale=(r * 1.1, r * 0.66, r * 1.1)))
        head.child(prim("Helmet Rim", "Cylinder", "CharGold", pos=(0, r * 0.66, 0), scale=(r * 1.12, 0.06, r * 1.12),
                        shadows=False))
        for side in (-1, 1):
            horn = head.child(Obj("Horn", pos=(side * r * 0.5, r * 0.86, 0), rot=(0, 0, -side * 55)))
            horn.child(prim("Horn Mesh", "Capsule", "CharWhite", pos=(0, 0.14, 0), scale=(0.09, 0.3, 0.09)))
    elif look.accessory == "helmet":
        # A see-through bubble over the head (blended, so it casts no shadow) on a collar ring.
        head.child(prim("Collar", "Cylinder", "CharMetal", pos=(0, 0.02, 0), scale=(r * 1.05, 0.08, r * 1.05)))
        head.child(prim("Bubble", "Sphere", look.accent, pos=(0, r * 0.55, 0), scale=(r * 1.5, r * 1.45, r * 1.5),
                        shadows=False))
    return head


def build_model(look: Look) -> Obj:
    """The posable figure: limb objects under "Model", posed by ProceduralPose from the animator of
    the object it is put under."""
    model = Obj("Model")
    tw, th, td = look.torso
    body = model.child(Obj("Body", pos=(0, look.hip, 0)))
    body.child(prim("Torso", look.torso_mesh, look.shirt, pos=(0, th / 2, 0), scale=(tw, th, td)))
    body.child(prim("Belt", "Cylinder", look.pants, pos=(0, 0.04, 0), scale=(tw * 0.9, 0.12, td * 0.95)))
    if look.scarf:
        body.child(prim("Scarf", "Cylinder", look.scarf, pos=(0, th * 0.9, 0), scale=(tw * 0.62, 0.1, td * 0.8)))
    if look.backpack:
        body.child(prim("Backpack", "Box", look.backpack, pos=(0, th * 0.55, -td / 2 - 0.08),
                        scale=(tw * 0.7, th * 0.62, 0.18)))
    head = body.child(_head(look, th * 0.95))
    shoulder_y = th * 0.82
    left_arm = body.child(_limb("Left Arm", (-(tw / 2 + look.limb * 0.45), shoulder_y, 0), look.arm, look.limb,
                                look.shirt, look.skin, (0.15, 0.15, 0.15)))
    right_arm = body.child(_limb("Right Arm", (tw / 2 + look.limb * 0.45, shoulder_y, 0), look.arm, look.limb,
                                 look.shirt, look.skin, (0.15, 0.15, 0.15)))
    leg_length = look.hip - 0.06
    hip_x = max(0.12, tw * 0.25)
    left_leg = model.child(_limb("Left Leg", (-hip_x, look.hip, 0), leg_length, look.limb * 1.1, look.pants,
                                 look.shoes, (0.2, 0.12, 0.3)))
    right_leg = model.child(_limb("Right Leg", (hip_x, look.hip, 0), leg_length, look.limb * 1.1, look.pants,
                                  look.shoes, (0.2, 0.12, 0.3)))
    model.add("ProceduralPose", body=body.ref(), head=head.ref(), leftArm=left_arm.ref(), rightArm=right_arm.ref(),
              leftLeg=left_leg.ref(), rightLeg=right_leg.ref(), amplitude=look.amplitude, speed=look.speed)
    return model


def build_character(look: Look) -> Obj:
    """The runner object (what PlayerHealthManager moves) with its posable model."""
    runner = Obj(look.name, tag="Player")
    ray_point = Obj("Ray Point", pos=(0, 0.6, 0))
    model = build_model(look)
    runner.add("PlayerHealthManager", AnimRoot=model.ref(), PlayerRunningSpeed=RUNNING_SPEED, CanSlide=True,
               BoundaryDistance=BOUNDARY_DISTANCE, RayPoint=ray_point.ref())
    runner.add("Rigidbody", mass=1.0, useGravity=True, drag=0.8)
    box_collider(runner, size=(0.8, 1.7, 0.8), center=(0, 0.85, 0))
    runner.add("Animator", controller="Animations/Runner")
    runner.kids(ray_point, model)
    return runner


def build_all() -> list[Obj]:
    return [build_character(look) for look in LOOKS]


def build_show_model(look: Look, active: bool = True) -> Obj:
    """A figure that only shows itself off (no runner, no physics): it idles and now and then dances."""
    show = Obj(look.name, active=active)
    show.add("Animator", controller="Animations/Showcase")
    show.child(build_model(look))
    return show


def build_show_models() -> list[Obj]:
    return [build_show_model(look) for look in LOOKS]
