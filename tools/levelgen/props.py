"""The pieces a level is made of: track segments, obstacles, pads, pickups, letters, the finish."""
from tools.scenegen.scenelib.objects import Obj
from tools.scenegen.scenelib.shapes import box, box_collider, prim, trigger_box

LANE_WIDTH = 2.0
SEGMENT_LENGTH = 30.0
ROW_LENGTH = 2.5
SPAWNER_Z = 8.0          # in every segment; the runner starts just past it on the first segment
FINISH_LENGTH = 40.0
STAND_Z = 9.5            # where the runner stands at the finish; the gates and the podium follow it

# Enumeration values of the game components.
DIR_UP, DIR_FORWARD = 0, 4
PICKUP_GEM, PICKUP_COIN = 0, 1
AXIS_Y = 1
LEVEL_COMPLETE = 0

UP_PAD_FORCE = 480      # times the frame time: an upward push of about 8 m/s at 60 frames a second
BOOST_FORCE = 600       # along the ramp's forward axis, tilted 35 degrees up
RAMP_TILT = -35

LETTER_COLORS = [("LetterRed", "#ff5a63"), ("LetterBlue", "#2f9bff"), ("LetterYellow", "#ffd23f"),
                 ("LetterGreen", "#7ccf35"), ("LetterPurple", "#a064ff"), ("LetterOrange", "#ff9a3c"),
                 ("LetterPink", "#ff6fcf")]


def track_width(lanes: int) -> float:
    return lanes * LANE_WIDTH + 1.0


def lane_x(lane: int, lanes: int) -> float:
    return (lane - (lanes - 1) / 2) * LANE_WIDTH


def row_z(row: int) -> float:
    return ROW_LENGTH / 2 + ROW_LENGTH * row


# ---------------------------------------------------------------- track

def ground(name: str, length: float, width: float, material: str = "TrackGround") -> Obj:
    g = box(name, material, pos=(0, -0.5, length / 2), scale=(width, 1, length), tag="Ground", shadows=False)
    box_collider(g)
    return g


WALL_PIECE = 6.0


def walls(length: float, width: float) -> list[Obj]:
    """Solid side walls, much taller than they look, so that no jump clears them; in pieces of
    6 m, so that a wall piece is always close beside the runner."""
    out = []
    pieces = max(1, round(length / WALL_PIECE))
    piece = length / pieces
    for side, tag in ((-1, "Left Boundary"), (1, "Right Boundary")):
        x = side * (width / 2 + 0.3)
        for i in range(pieces):
            w = box("Left Wall" if side < 0 else "Right Wall", "Wall", pos=(x, 0.5, piece * (i + 0.5)),
                    scale=(0.6, 1.0, piece), tag=tag)
            box_collider(w, size=(1, 8, 1), center=(0, 3.5, 0))
            w.child(box("Cap", "WallTop", pos=(0, 0.55, 0), scale=(1.15, 0.12, 1)))
            out.append(w)
    return out


def lane_lines(length: float, lanes: int) -> list[Obj]:
    out = []
    for i in range(1, lanes):
        x = (i - lanes / 2) * LANE_WIDTH
        out.append(box("Lane Line", "TrackStripe", pos=(x, 0.005, length / 2), scale=(0.08, 0.02, length),
                       shadows=False))
    for side in (-1, 1):
        out.append(box("Edge", "TrackEdge", pos=(side * (lanes * LANE_WIDTH / 2 + 0.25), 0.01, length / 2),
                       scale=(0.5, 0.03, length), shadows=False))
    return out


def water(length: float) -> Obj:
    return box("Water", "Water", pos=(0, -1.6, length / 2), scale=(90, 0.2, length), shadows=False)


def scenery(kind: str, width: float, length: float, seed: int) -> list[Obj]:
    """A few props in the water beside the track."""
    out: list[Obj] = []
    if kind == "none":
        return out
    for i, side in enumerate((-1, 1, -1, 1)):
        z = (i + 0.5 + 0.3 * ((seed + i) % 3 - 1)) * length / 4
        x = side * (width / 2 + 4 + 3 * ((seed * 7 + i) % 3))
        out.append(_prop(kind, x, z, i + seed))
    return out


def _prop(kind: str, x: float, z: float, k: int) -> Obj:
    if kind == "palms":
        p = Obj("Palm Island", pos=(x, -1.5, z))
        p.child(prim("Sand", "Cylinder", "Sand", pos=(0, 0.1, 0), scale=(4, 0.4, 4)))
        p.child(prim("Trunk", "Cylinder", "Wood", pos=(0, 2.0, 0), scale=(0.35, 3.6, 0.35), rot=(0, 0, 6)))
        for j, (dx, dz) in enumerate(((0.9, 0), (-0.9, 0.2), (0, 0.9), (0.1, -0.9))):
            p.child(prim("Leaf", "Sphere", "Leaf", pos=(dx, 3.9, dz), scale=(1.8, 0.45, 1.1), rot=(0, j * 45, 0)))
        return p
    if kind == "rocks":
        p = Obj("Rocks", pos=(x, -1.5, z))
        p.child(prim("Rock", "Sphere", "Rock", pos=(0, 0.4, 0), scale=(2.6, 1.8, 2.2)))
        p.child(prim("Rock", "Sphere", "Rock", pos=(1.4, 0.2, 0.8), scale=(1.4, 1.0, 1.3)))
        p.child(prim("Flower", "Sphere", "LetterPink" if k % 2 else "LetterYellow", pos=(0.2, 1.3, 0),
                     scale=(0.5, 0.5, 0.5)))
        return p
    p = Obj("Buoy", pos=(x, -1.5, z))
    p.child(prim("Float", "Cylinder", "Blocker", pos=(0, 0.5, 0), scale=(0.9, 1.2, 0.9)))
    p.child(prim("Band", "Cylinder", "BlockerStripe", pos=(0, 0.7, 0), scale=(0.95, 0.3, 0.95)))
    p.child(prim("Lamp", "Sphere", "CharYellow", pos=(0, 1.3, 0), scale=(0.4, 0.4, 0.4)))
    return p


def spawner(width: float) -> Obj:
    return trigger_box("Track Spawner", pos=(0, 1.0, SPAWNER_Z), size=(width, 2.0, 1.0)).add("TrackSpawner")


# ---------------------------------------------------------------- things on the lanes

def hurdle(x: float, z: float) -> Obj:
    h = Obj("Hurdle", pos=(x, 0, z))
    h.add("Animator", controller="Animations/Hurdle")
    h.add("Hurdle", CanBlast=False, HurdleAnimator=h.ref("Animator"))
    box_collider(h, size=(1.8, 1.0, 0.5), center=(0, 0.5, 0), trigger=True)
    for side in (-1, 1):
        h.child(box("Post", "HurdleStripe", pos=(side * 0.8, 0.45, 0), scale=(0.14, 0.9, 0.14)))
    h.child(box("Bar", "Hurdle", pos=(0, 0.72, 0), scale=(1.7, 0.26, 0.12)))
    h.child(box("Stripe", "HurdleStripe", pos=(0, 0.72, -0.01), scale=(0.5, 0.27, 0.12)))
    h.child(box("Foot", "Hurdle", pos=(0, 0.05, 0), scale=(1.8, 0.1, 0.5)))
    return h


def crates(x: float, z: float) -> Obj:
    """A hurdle that bursts: it goes with a blast when the runner hits it."""
    h = Obj("Crates", pos=(x, 0, z))
    h.add("Animator", controller="Animations/Hurdle")
    h.add("Hurdle", CanBlast=True, HurdleAnimator=h.ref("Animator"))
    box_collider(h, size=(1.6, 1.4, 1.0), center=(0, 0.7, 0), trigger=True)
    for i, (dx, y, s) in enumerate(((-0.4, 0.35, 0.7), (0.4, 0.35, 0.7), (0.0, 1.0, 0.6))):
        c = h.child(box("Crate", "Crate", pos=(dx, y, 0), scale=(s, s, s), rot=(0, 8 * (i - 1), 0)))
        c.child(box("Band", "CrateBand", pos=(0, 0, 0), scale=(1.02, 0.22, 1.02)))
    return h


def blocker(x: float, z: float) -> Obj:
    """Stops the runner for good (tag Blocker). Nothing ends the level then: the player pauses
    and retries or goes back to the menu."""
    b = Obj("Blocker", pos=(x, 0, z), tag="Blocker")
    box_collider(b, size=(1.8, 2.0, 0.6), center=(0, 1.0, 0), trigger=True)
    for side in (-1, 1):
        b.child(box("Leg", "FinishDark", pos=(side * 0.75, 0.8, 0), scale=(0.14, 1.6, 0.14)))
    b.child(box("Board", "Blocker", pos=(0, 1.25, 0), scale=(1.8, 0.7, 0.16)))
    for i in range(3):
        b.child(box("Stripe", "BlockerStripe", pos=(-0.55 + 0.55 * i, 1.25, -0.02), scale=(0.2, 0.72, 0.16),
                    rot=(0, 0, 35)))
    b.child(prim("Lamp", "Sphere", "CharYellow", pos=(0, 1.75, 0), scale=(0.25, 0.25, 0.25)))
    return b


def jump_pad(x: float, z: float) -> Obj:
    p = Obj("Jump Pad", pos=(x, 0.02, z))
    p.add("Bouncer", ForceDirection=DIR_UP, ForceAmount=UP_PAD_FORCE)
    box_collider(p, size=(1.6, 0.6, 1.6), center=(0, 0.3, 0), trigger=True)
    p.child(prim("Rim", "Cylinder", "JumpPadRim", pos=(0, 0.04, 0), scale=(1.7, 0.08, 1.7)))
    p.child(prim("Pad", "Cylinder", "JumpPad", pos=(0, 0.1, 0), scale=(1.4, 0.08, 1.4)))
    for side in (-1, 1):
        p.child(box("Arrow", "JumpPadArrow", pos=(side * 0.18, 0.15, 0.1), scale=(0.12, 0.03, 0.6), rot=(0, -side * 40, 0)))
    return p


def boost_ramp(x: float, z: float) -> Obj:
    """A ramp tilted up whose forward push sends the runner up and ahead."""
    r = Obj("Boost Ramp", pos=(x, 0.45, z), rot=(RAMP_TILT, 0, 0))
    r.add("Bouncer", ForceDirection=DIR_FORWARD, ForceAmount=BOOST_FORCE)
    box_collider(r, size=(1.6, 0.3, 1.6), trigger=True)
    r.child(box("Ramp", "BoostPad", scale=(1.6, 0.15, 1.6)))
    for side in (-1, 1):
        r.child(box("Arrow", "JumpPadArrow", pos=(side * 0.18, 0.09, 0.2), scale=(0.12, 0.03, 0.7),
                    rot=(0, -side * 40, 0)))
    return r


def coin(x: float, y: float, z: float) -> Obj:
    c = Obj("Coin", pos=(x, y, z))
    c.add("Pickups", Pickup=PICKUP_COIN, ObjectToDisable=c.ref(), PickAmount=1)
    c.add("ObjectRotator", RotationAxis=AXIS_Y, RotationSpeed=3)
    box_collider(c, size=(1.0, 1.2, 0.6), trigger=True)
    c.child(prim("Disc", "Cylinder", "CoinGold", rot=(90, 0, 0), scale=(0.7, 0.08, 0.7)))
    return c


def coin_row(x: float, z: float) -> list[Obj]:
    return [coin(x, 0.9, z + dz) for dz in (-0.8, 0.0, 0.8)]


def gem(x: float, z: float) -> Obj:
    g = Obj("Gem", pos=(x, 1.1, z))
    g.add("Pickups", Pickup=PICKUP_GEM, ObjectToDisable=g.ref(), PickAmount=1)
    g.add("ObjectRotator", RotationAxis=AXIS_Y, RotationSpeed=2)
    box_collider(g, size=(1.0, 1.2, 0.8), trigger=True)
    g.child(box("Stone", "Gem", rot=(45, 0, 45), scale=(0.45, 0.45, 0.45)))
    g.child(prim("Glow", "Sphere", "CharWhite", pos=(0, -0.85, 0), scale=(0.5, 0.05, 0.5), shadows=False))
    return g


def letter_pickup(letter: str, x: float, z: float, color_index: int) -> Obj:
    """A letter on its stand. Taking it switches its trigger off and hides its body."""
    material, color = LETTER_COLORS[color_index % len(LETTER_COLORS)]
    p = Obj(f"Letter {letter}", pos=(x, 0, z))
    body = Obj("Body")
    # The letter is drawn by the TextMesh. The pickup's SpellText field takes a text label, so the
    # object carries one too (it is not drawn outside a canvas); an untyped reference fits either.
    text = Obj("Letter", pos=(0, 1.35, -0.42)).add("TextMesh", text=letter, color="#ffffff",
                                                    outlineColor="#2b2140", characterSize=0.8)
    text.add("Text", text=letter)
    box_collider(p, size=(1.5, 2.2, 1.0), center=(0, 1.1, 0), trigger=True)
    p.add("LetterPick", LidColor=color, ObjectToDisable=body.ref(), SpellLetter=letter,
          SpellText=text.ref(), OtherCollider=p.ref("BoxCollider"))
    body.child(prim("Base", "Cylinder", "LetterBase", pos=(0, 0.04, 0), scale=(1.1, 0.08, 1.1)))
    body.child(box("Block", material, pos=(0, 1.35, 0), scale=(1.1, 1.1, 0.8)))
    body.child(box("Lid", "LetterBase", pos=(0, 1.95, 0), scale=(1.16, 0.1, 0.86)))
    body.child(text)
    p.child(body)
    return p


# ---------------------------------------------------------------- the finish

def finish_segment(width: float, completers: int = 7) -> Obj:
    """The final segment: the finish line, the resume point, the multiplier gates (one level
    completer per word length, inactive until a valid word picks one), the podium and confetti."""
    seg = Obj("Finish Track", active=False)
    seg.child(ground("Ground", FINISH_LENGTH, width))
    seg.kids(*walls(FINISH_LENGTH, width), water(FINISH_LENGTH))
    for side in (-1, 1):
        seg.child(box("Edge", "TrackEdge", pos=(side * (width / 2 - 0.25), 0.01, FINISH_LENGTH / 2),
                      scale=(0.5, 0.03, FINISH_LENGTH), shadows=False))

    # Finish line: checkered band on the floor and an arch over it.
    fz = 4.0
    for i in range(int(width / 0.5)):
        seg.child(box("Check", "FinishDark" if i % 2 else "FinishWhite",
                      pos=(-width / 2 + 0.25 + 0.5 * i, 0.01, fz), scale=(0.5, 0.03, 0.8), shadows=False))
    # The arch is tall, so that the camera, which stops near it, looks under its banner.
    for side in (-1, 1):
        seg.child(box("Arch Post", "FinishWhite", pos=(side * (width / 2 - 0.2), 3.8, fz), scale=(0.35, 7.6, 0.35)))
    seg.child(box("Arch Banner", "FinishDark", pos=(0, 7.4, fz), scale=(width, 0.9, 0.25)))
    seg.child(Obj("Finish Text", pos=(0, 7.4, fz - 0.2)).add(
        "TextMesh", text="FINISH", color="#ffd23f", outlineColor="#2b2140", characterSize=0.6))

    resume = seg.child(Obj("Resume Point", pos=(0, 0, 6.5)))
    stand = seg.child(Obj("Podium Stand Point", pos=(0, 0, STAND_Z)))
    podium_trigger = seg.child(trigger_box("Podium Trigger", pos=(0, 1.0, 8.3), size=(width, 2.0, 0.8)))
    podium_trigger.add("PodiumTrigger", PlayerTransform=stand.ref())

    # The stage with one gate per word length; a gate's completer is its level-complete trigger.
    seg.child(box("Stage", "Stage", pos=(0, 0.005, 17), scale=(width - 1, 0.02, 16), shadows=False))
    completer_objs = []
    for k in range(1, completers + 1):
        z = STAND_Z + 1.6 * k
        gate = seg.child(Obj(f"Gate x{k}", pos=(0, 0, z)))
        mat = f"Gate{k}"
        # Posts with a ball on top, no crossbar: nothing hides the runner behind the gates.
        for side in (-1, 1):
            gate.child(box("Post", mat, pos=(side * (width / 2 - 0.6), 0.9, 0), scale=(0.22, 1.8, 0.22)))
            gate.child(prim("Ball", "Sphere", mat, pos=(side * (width / 2 - 0.6), 1.95, 0), scale=(0.4, 0.4, 0.4)))
        gate.child(box("Line", mat, pos=(0, 0.02, 0), scale=(width - 1.2, 0.03, 0.3), shadows=False))
        # The multiplier lies on the floor before its line, tilted up towards the camera.
        gate.child(Obj("Label", pos=(0, 0.06, -0.75), rot=(70, 0, 0)).add(
            "TextMesh", text=f"x{k}", color="#ffffff", outlineColor="#2b2140", characterSize=0.8))
        done = gate.child(trigger_box(f"Level Completer {k}", pos=(0, 1.0, 0), size=(width, 2.0, 0.5), active=False))
        done.add("LevelStateHandler", ActionToPerform=LEVEL_COMPLETE)
        completer_objs.append(done)

    # Podium at the far end of the stage, and a wall behind it.
    pz = STAND_Z + 1.6 * completers + 3.5
    for dx, h, mat in ((0, 1.2, "PodiumGold"), (-1.6, 0.8, "PodiumSilver"), (1.6, 0.5, "PodiumBronze")):
        seg.child(box("Podium", mat, pos=(dx, h / 2, pz), scale=(1.5, h, 1.5)))
    end = seg.child(box("End Wall", "Wall", pos=(0, 1.5, pz + 3), scale=(width, 3, 0.6)))
    box_collider(end)
    for side in (-1, 1):
        seg.child(prim("Balloon", "Sphere", "Balloon" if side < 0 else "LetterBlue",
                       pos=(side * (width / 2 - 0.4), 3.6, pz), scale=(0.8, 1.0, 0.8)))

    confetti = seg.child(Obj("Confetti", pos=(0, 0, pz - 1), active=False))
    for side in (-1, 1):
        confetti.child(Obj("Fountain", pos=(side * (width / 2 - 0.8), 0.2, 0)).add(
            "ParticleSystem", randomColors=True, count=90, duration=2.2, startSpeed=9, startSize=0.16,
            gravity=5, shape=2, stopAction=1, playOnEnable=True, loop=False))

    finish = seg.child(trigger_box("Finish Line", pos=(0, 1.0, fz), size=(width, 2.0, 0.8)))
    finish.add("FinishLine", LevelCompleterObjects=[c.ref() for c in completer_objs],
               PlayerTranform=resume.ref(), ConfettiFountain=confetti.ref())
    return seg
