"""Visible primitives (a mesh with a shared material) and colliders."""
from .objects import MESH, Obj


def prim(name, mesh, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, color=None, shadows=True, **kw):
    o = Obj(name, pos=pos, scale=scale, rot=rot, **kw)
    fields = {"mesh": MESH[mesh], "material": material}
    if color:
        fields["color"] = color
    if not shadows:
        fields["castShadows"] = False
    return o.add("MeshRenderer", **fields)


def box(name, material, pos=(0, 0, 0), scale=(1, 1, 1), **kw):
    return prim(name, "Box", material, pos, scale, **kw)


def box_collider(obj, size=(1, 1, 1), center=(0, 0, 0), trigger=False):
    fields = {"size": list(size)}
    if any(center):
        fields["center"] = list(center)
    if trigger:
        fields["isTrigger"] = True
    return obj.add("BoxCollider", **fields)


def trigger_box(name, pos, size, **kw):
    """An invisible trigger volume of a world size (the object is unscaled)."""
    o = Obj(name, pos=pos, **kw)
    box_collider(o, size, trigger=True)
    return o
