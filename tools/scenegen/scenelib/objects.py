"""Scene objects, components, references and the scene/template file writer.

    root = Obj("GameManager")
    gm = root.add("GameManager", PanelDelay=1.5, MainMenuPanel=menu.ref())
    button.add("Button", onClick=[call(root, "GameManager", "StartGame")])
    write_scene("Assets/Scenes/Gameplay.json", [root, menu], sky="Sky")

References are lazy: `obj.ref()` / `obj.ref("Type")` become "#id" / "#id:Type" when the file is
written, and ids are given only to objects that something refers to (or that ask for one), so
the files stay readable and ids stay unique within a file.
"""
import json
import os
import re
from typing import Any, Iterator, Optional, Sequence, TypeVar

Vec3 = Sequence[float]
Json = Any    # a value as it goes into a file: numbers, strings, lists, dicts, references

Child = TypeVar("Child", bound="Obj")

# Enumerations stored as integers in the files.
MESH = {"Box": 0, "Sphere": 1, "Cylinder": 2, "Capsule": 3, "Plane": 4}


class Ref:
    """A reference to an object (or one of its components) of the same file."""

    def __init__(self, target: "Obj", component_type: Optional[str] = None) -> None:
        self.target = target
        self.component_type = component_type


class Obj:
    def __init__(self, name: str, *, id: Optional[str] = None, tag: Optional[str] = None, active: bool = True,
                 pos: Optional[Vec3] = None, rot: Optional[Vec3] = None, scale: Optional[Vec3] = None) -> None:
        self.name = name
        self.id = id
        self.tag = tag
        self.active = active
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.components: list[dict[str, Json]] = []
        self.children: list[Obj] = []

    def add(self, type_name: str, **fields: Json) -> "Obj":
        """Adds a component; returns this object (so calls chain)."""
        comp = {"type": type_name}
        comp.update(fields)
        self.components.append(comp)
        return self

    def component(self, type_name: str) -> dict[str, Json]:
        for c in self.components:
            if c["type"] == type_name:
                return c
        raise KeyError(f"{self.name} has no component {type_name}")

    def child(self, obj: Child) -> Child:
        """Appends a child and returns it."""
        self.children.append(obj)
        return obj

    def kids(self, *objs: "Obj") -> "Obj":
        """Appends children; returns this object."""
        self.children.extend(objs)
        return self

    def ref(self, component_type: Optional[str] = None) -> Ref:
        return Ref(self, component_type)

    def walk(self) -> Iterator["Obj"]:
        yield self
        for c in self.children:
            yield from c.walk()


def call(target: Obj, component_type: str, method: str, arg: Json = None, dynamic: bool = False) -> dict[str, Json]:
    """A wired call of an event: {"target": "#id:Type", "method": ..., "arg": ...}."""
    c: dict[str, Json] = {"target": Ref(target, component_type), "method": method}
    if arg is not None:
        c["arg"] = arg
    if dynamic:
        c["dynamic"] = True
    return c


# ---------------------------------------------------------------- writing

def _slug(name: str) -> str:
    s = re.sub(r"[^A-Za-z0-9]+", "_", name).strip("_").lower()
    return s or "obj"


def _collect_refs(value: Json, out: list[Ref]) -> None:
    if isinstance(value, Ref):
        out.append(value)
    elif isinstance(value, dict):
        for v in value.values():
            _collect_refs(v, out)
    elif isinstance(value, (list, tuple)):
        for v in value:
            _collect_refs(v, out)


def _with_parents(roots: list[Obj]) -> list[tuple[Obj, Optional[Obj]]]:
    out: list[tuple[Obj, Optional[Obj]]] = []

    def walk(o: Obj, parent: Optional[Obj]) -> None:
        out.append((o, parent))
        for c in o.children:
            walk(c, o)

    for r in roots:
        walk(r, None)
    return out


def _assign_ids(roots: list[Obj], file_label: str) -> None:
    """Ids for referenced objects: the object's name, or its parent's and its own name when the
    name alone is not unique in the file (a button's "Label"), numbered if still taken."""
    pairs = _with_parents(roots)
    objects = [o for o, _ in pairs]
    members = {id(o) for o in objects}
    refs: list[Ref] = []
    for o in objects:
        for c in o.components:
            _collect_refs(c, refs)
    for r in refs:
        if id(r.target) not in members:
            raise ValueError(f"{file_label}: a reference to '{r.target.name}' points outside this file")
    wanted = {id(r.target) for r in refs}
    used = {o.id for o in objects if o.id}
    if len(used) != len([o for o in objects if o.id]):
        raise ValueError(f"{file_label}: an explicit id is used twice")
    name_count: dict[str, int] = {}
    for o in objects:
        name_count[o.name] = name_count.get(o.name, 0) + 1
    for o, parent in pairs:
        if o.id or id(o) not in wanted:
            continue
        base = _slug(o.name)
        if (name_count[o.name] > 1 or base in used) and parent is not None:
            base = _slug(parent.name + " " + o.name)
        candidate, n = base, 2
        while candidate in used:
            candidate, n = f"{base}_{n}", n + 1
        o.id = candidate
        used.add(candidate)


def _num(v: Json) -> Json:
    if isinstance(v, float):
        r = round(v, 4)
        return int(r) if r == int(r) and abs(r) < 1e9 else r
    return v


def _value(v: Json) -> Json:
    if isinstance(v, Ref):
        return "#" + str(v.target.id) + (":" + v.component_type if v.component_type else "")
    if isinstance(v, Obj):
        raise TypeError(f"an object ('{v.name}') was given where a reference is expected: use .ref()")
    if isinstance(v, dict):
        return {k: _value(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_value(x) for x in v]
    return _num(v)


def _vec(v: Vec3) -> list[Json]:
    return [_num(float(x)) for x in v]


def _obj_json(o: Obj) -> dict[str, Json]:
    j: dict[str, Json] = {}
    if o.id:
        j["id"] = o.id
    j["name"] = o.name
    if o.tag:
        j["tag"] = o.tag
    if not o.active:
        j["active"] = False
    if o.pos is not None and any(o.pos):
        j["position"] = _vec(o.pos)
    if o.rot is not None and any(o.rot):
        j["rotation"] = _vec(o.rot)
    if o.scale is not None and list(o.scale) != [1, 1, 1]:
        j["scale"] = _vec(o.scale)
    if o.components:
        j["components"] = [_value(c) for c in o.components]
    if o.children:
        j["children"] = [_obj_json(c) for c in o.children]
    return j


def _dumps(doc: Json, indent: int = 0, width: int = 140) -> str:
    """JSON with every object or array that fits on one line written on one line."""
    flat = json.dumps(doc, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(doc, (dict, list)) or not doc:
        return flat
    pad = " " * (indent + 1)
    if isinstance(doc, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + _dumps(v, indent + 1, width).lstrip()
                 for k, v in doc.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _dumps(v, indent + 1, width).lstrip() for v in doc]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def document(roots: list[Obj], sky: Optional[str] = None, file_label: str = "scene") -> dict[str, Json]:
    _assign_ids(roots, file_label)
    doc: dict[str, Json] = {"format": 1}
    if sky:
        doc["settings"] = {"sky": sky}
    doc["objects"] = [_obj_json(r) for r in roots]
    return doc


def write_json(path: str, doc: Json) -> str:
    """Writes doc as the files' JSON layout (the same bytes for the same document); returns path."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = _dumps(doc) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return path


def write_scene(path: str, roots: list[Obj], sky: Optional[str] = None) -> str:
    return write_json(path, document(roots, sky=sky, file_label=path))


def write_template(path: str, root: Obj) -> str:
    """A template file holds exactly one root object."""
    return write_json(path, document([root], file_label=path))

