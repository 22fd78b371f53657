"""The playable character models: each a runner (tag Player, rigid body, collider, animator) with a
posable model of limb objects pivoting at shoulders, hips and neck, in its own colours and shape."""
from dataclasses import dataclass

from tools.scenegen.scenelib.objects import Obj, Vec3
from tools.scenegen.scenelib.shapes import box_collider, prim

RUNNING_SPEED = 8.0
BOUNDARY_DISTANCE = 0.55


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
    head.child(prim("Face", face, look.skin, pos=(0, r / 2, 0), scale=(r, r, r)))
    eye_z = r / 2 - 0.02
    if look.accessory == "antenna":
        head.child(prim("Visor", "Box", look.accent, pos=(0, r * 0.55, eye_z), scale=(r * 0.8, r * 0.22, 0.05),
                                shadows=False))
        head.child(prim("Antenna", "Cylinder", "CharNavy", pos=(0, r + 0.12, 0), scale=(0.04, 0.24, 0.04)))
        head.child(prim("Tip", "Sphere", "CharRed", pos=(0, r + 0.26, 0), scale=(0.1, 0.1, 0.1)))
        return head
    for side in (-1, 1):
        head.child(prim("Eye", "Sphere", "CharEye", pos=(side * r * 0.2, r * 0.58, r * 0.46), scale=(0.085, 0.11, 0.06),
                        shadows=False))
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
    return head


def build_character(look: Look) -> Obj:
    """The runner object (what PlayerHealthManager moves) with its posable model."""
    runner = Obj(look.name, tag="Player")
    ray_point = Obj("Ray Point", pos=(0, 0.6, 0))
    model = Obj("Model")

    tw, th, td = look.torso
    body = model.child(Obj("Body", pos=(0, look.hip, 0)))
    body.child(prim("Torso", look.torso_mesh, look.shirt, pos=(0, th / 2, 0), scale=(tw, th, td)))
    body.child(prim("Belt", "Cylinder", look.pants, pos=(0, 0.04, 0), scale=(tw * 0.9, 0.12, td * 0.95)))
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

    runner.add("PlayerHealthManager", AnimRoot=model.ref(), PlayerRunningSpeed=RUNNING_SPEED, CanSlide=True,
               BoundaryDistance=BOUNDARY_DISTANCE, RayPoint=ray_point.ref())
    runner.add("Rigidbody", mass=1.0, useGravity=True, drag=0.8)
    box_collider(runner, size=(0.8, 1.7, 0.8), center=(0, 0.85, 0))
    runner.add("Animator", controller="Animations/Runner")
    runner.kids(ray_point, model)
    return runner


def build_all() -> list[Obj]:
    return [build_character(look) for look in LOOKS]
