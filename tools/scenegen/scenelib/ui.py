"""UI layout helpers: canvases and widgets in 1080 x 1920 reference pixels (origin top-left, y down).

Every widget is an Obj with a UIRect. Placement is either `at(x, y, w, h)` (a fixed-size box whose
pivot sits (x, y) from an anchor point of the parent, by default its centre) or `stretch(...)`
(fills the parent less margins). Buttons and pills are `Widget`s: their text label is `.label`.
"""
from typing import Any, Iterable, Optional

from tools.scenegen.scenelib.objects import Json, Obj

ALIGN = {"left": 0, "center": 1, "right": 2}
FILL = {"none": 0, "horizontal": 1, "vertical": 2, "radial": 3}

WHITE = "#ffffff"
INK = "#2b2140"  # the dark outline and text colour of the whole UI

Rect = dict[str, list[float]]
Point = tuple[float, float]


class Widget(Obj):
    """A button or pill; `label` is its text child (None for a button that shows only an icon)."""
    label: Optional[Obj] = None

    def text(self) -> Obj:
        """The text label, for widgets that have one."""
        if self.label is None:
            raise ValueError(f"widget '{self.name}' has no text label")
        return self.label


def at(x: float, y: float, w: float, h: float, anchor: Point = (0.5, 0.5), pivot: Point = (0.5, 0.5)) -> Rect:
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "position": [x, y], "size": [w, h]}


def stretch(left: float = 0, top: float = 0, right: float = 0, bottom: float = 0) -> Rect:
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "position": [(left - right) / 2, (top - bottom) / 2], "size": [-(left + right), -(top + bottom)]}


def top(x: float, y: float, w: float, h: float) -> Rect:
    """A box placed from the top centre of the parent."""
    return at(x, y, w, h, anchor=(0.5, 0.0), pivot=(0.5, 0.0))


def bottom(x: float, y: float, w: float, h: float) -> Rect:
    """A box placed from the bottom centre of the parent (y up from the bottom edge)."""
    return at(x, -y, w, h, anchor=(0.5, 1.0), pivot=(0.5, 1.0))


def canvas(name: str, sort_order: int = 0, **kw: Any) -> Obj:
    return Obj(name, **kw).add("Canvas", sortOrder=sort_order)


def container(name: str, rect: Rect, **kw: Any) -> Obj:
    return Obj(name, **kw).add("UIRect", **rect)


def _add_image(o: Obj, rect: Rect, sprite: str, color: str, raycast: bool, corner: float,
               fill: Optional[str] = None, amount: float = 1.0) -> None:
    o.add("UIRect", **rect)
    fields: dict[str, Json] = {"sprite": sprite, "color": color, "cornerRadius": corner, "raycastTarget": raycast}
    if fill:
        fields["fillMethod"] = FILL[fill]
        fields["fillAmount"] = amount
    o.add("Image", **fields)


def image(name: str, rect: Rect, sprite: str = "RoundedRect", color: str = WHITE, raycast: bool = False,
          corner: float = 24, fill: Optional[str] = None, amount: float = 1.0, **kw: Any) -> Obj:
    o = Obj(name, **kw)
    _add_image(o, rect, sprite, color, raycast, corner, fill, amount)
    return o


def panel(name: str, rect: Rect, color: str, corner: float = 48, raycast: bool = True, **kw: Any) -> Obj:
    """A card or backdrop; it catches presses so nothing below it reacts."""
    return image(name, rect, color=color, raycast=raycast, corner=corner, **kw)


def label(name: str, text: str, rect: Rect, size: float = 48, color: str = WHITE, outline: Optional[str] = INK,
          align: str = "center", bold: bool = True, **kw: Any) -> Obj:
    o = Obj(name, **kw).add("UIRect", **rect)
    fields: dict[str, Json] = {"text": text, "color": color, "fontSize": size, "align": ALIGN[align], "bold": bold}
    if outline:
        fields["outline"] = True
        fields["outlineColor"] = outline
    return o.add("Text", **fields)


def button(name: str, text: str, rect: Rect, color: str, calls: Iterable[dict[str, Json]], text_size: float = 56,
           text_color: str = WHITE, outline: Optional[str] = INK, corner: float = 40, icon: Optional[str] = None,
           icon_color: str = WHITE, sprite: str = "RoundedRect", **kw: Any) -> Widget:
    """A rounded image with a Button and a centred label child ("Label"); `calls` are wired calls.

    With `icon`, a sprite image sits left of the text (or alone when text is empty)."""
    o = Widget(name, **kw)
    _add_image(o, rect, sprite, color, True, corner)
    o.add("Button", onClick=list(calls))
    w, h = rect["size"]
    if icon:
        side = h * 0.62
        if text:
            o.child(image("Icon", at(-w / 2 + h * 0.5, 0, side, side), sprite=icon, color=icon_color))
            o.label = o.child(label("Label", text, stretch(left=h * 0.78, right=h * 0.12), size=text_size,
                                    color=text_color, outline=outline))
        else:
            o.child(image("Icon", at(0, 0, side, side), sprite=icon, color=icon_color))
    else:
        o.label = o.child(label("Label", text, stretch(left=12, right=12), size=text_size,
                                color=text_color, outline=outline))
    return o


def input_field(name: str, rect: Rect, placeholder: str, limit: int = 0,
                on_end_edit: Iterable[dict[str, Json]] = (), **kw: Any) -> Obj:
    """A one-line text field on a white rounded box; `on_end_edit` runs when Enter submits it."""
    o = Obj(name, **kw)
    _add_image(o, rect, "RoundedRect", WHITE, True, 36)
    return o.add("InputField", text="", placeholder=placeholder, characterLimit=limit, onEndEdit=list(on_end_edit))


def slider(name: str, rect: Rect, calls: Iterable[dict[str, Json]] = (), value: float = 1.0, fill: str = "#5ad16a",
           background: str = "#3a2f5b", **kw: Any) -> Obj:
    o = Obj(name, **kw).add("UIRect", **rect)
    return o.add("Slider", value=value, minValue=0.0, maxValue=1.0, onValueChanged=list(calls),
                 fillColor=fill, backgroundColor=background)


def pill(name: str, rect: Rect, sprite: str, color: str, icon_color: str = WHITE, text: str = "0",
         text_size: float = 52, **kw: Any) -> Widget:
    """A rounded counter: an icon and a number (the number label is `.label`)."""
    w, h = rect["size"]
    o = Widget(name, **kw)
    _add_image(o, rect, "RoundedRect", color, False, h / 2)
    o.child(image("Icon", at(-w / 2 + h / 2, 0, h * 0.86, h * 0.86), sprite=sprite, color=icon_color))
    o.label = o.child(label("Amount", text, stretch(left=h, right=h * 0.3), size=text_size, align="center"))
    return o
