"""Visible primitives (a mesh with a shared material) and colliders."""
from typing import Any, Optional

from tools.scenegen.scenelib.objects import MESH, Json, Obj, Vec3


def prim(name: str, mesh: str, material: str, pos: Vec3 = (0, 0, 0), scale: Vec3 = (1, 1, 1),
         rot: Optional[Vec3] = None, color: Optional[str] = None, shadows: bool = True, **kw: Any) -> Obj:
    o = Obj(name, pos=pos, scale=scale, rot=rot, **kw)
    fields: dict[str, Json] = {"mesh": MESH[mesh], "material": material}
    if color:
        fields["color"] = color
    if not shadows:
        fields["castShadows"] = False
    return o.add("MeshRenderer", **fields)


def box(name: str, material: str, pos: Vec3 = (0, 0, 0), scale: Vec3 = (1, 1, 1), **kw: Any) -> Obj:
    return prim(name, "Box", material, pos, scale, **kw)


def box_collider(obj: Obj, size: Vec3 = (1, 1, 1), center: Vec3 = (0, 0, 0), trigger: bool = False) -> Obj:
    fields: dict[str, Json] = {"size": list(size)}
    if any(center):
        fields["center"] = list(center)
    if trigger:
        fields["isTrigger"] = True
    return obj.add("BoxCollider", **fields)


def trigger_box(name: str, pos: Vec3, size: Vec3, **kw: Any) -> Obj:
    """An invisible trigger volume of a world size (the object is unscaled)."""
    o = Obj(name, pos=pos, **kw)
    box_collider(o, size, trigger=True)
    return o
