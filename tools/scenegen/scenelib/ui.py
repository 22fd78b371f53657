"""UI layout helpers: canvases and widgets in 1080 x 1920 reference pixels (origin top-left, y down).

Every widget is an Obj with a UIRect. Placement is either `at(x, y, w, h)` (a fixed-size box whose
pivot sits (x, y) from an anchor point of the parent, by default its centre) or `stretch(...)`
(fills the parent less margins).
"""
from .objects import Obj

ALIGN = {"left": 0, "center": 1, "right": 2}
FILL = {"none": 0, "horizontal": 1, "vertical": 2, "radial": 3}

WHITE = "#ffffff"
INK = "#2b2140"  # the dark outline and text colour of the whole UI


def at(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "position": [x, y], "size": [w, h]}


def stretch(left=0, top=0, right=0, bottom=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "position": [(left - right) / 2, (top - bottom) / 2], "size": [-(left + right), -(top + bottom)]}


def top(x, y, w, h):
    """A box placed from the top centre of the parent."""
    return at(x, y, w, h, anchor=(0.5, 0.0), pivot=(0.5, 0.0))


def bottom(x, y, w, h):
    """A box placed from the bottom centre of the parent (y up from the bottom edge)."""
    return at(x, -y, w, h, anchor=(0.5, 1.0), pivot=(0.5, 1.0))


def canvas(name, sort_order=0, **kw):
    return Obj(name, **kw).add("Canvas", sortOrder=sort_order)


def container(name, rect, **kw):
    return Obj(name, **kw).add("UIRect", **rect)


def image(name, rect, sprite="RoundedRect", color=WHITE, raycast=False, corner=24, fill=None, amount=1.0, **kw):
    o = Obj(name, **kw).add("UIRect", **rect)
    fields = {"sprite": sprite, "color": color, "cornerRadius": corner, "raycastTarget": raycast}
    if fill:
        fields["fillMethod"] = FILL[fill]
        fields["fillAmount"] = amount
    return o.add("Image", **fields)


def panel(name, rect, color, corner=48, raycast=True, **kw):
    """A card or backdrop; it catches presses so nothing below it reacts."""
    return image(name, rect, color=color, raycast=raycast, corner=corner, **kw)


def label(name, text, rect, size=48, color=WHITE, outline=INK, align="center", bold=True, **kw):
    o = Obj(name, **kw).add("UIRect", **rect)
    fields = {"text": text, "color": color, "fontSize": size, "align": ALIGN[align], "bold": bold}
    if outline:
        fields["outline"] = True
        fields["outlineColor"] = outline
    return o.add("Text", **fields)


def button(name, text, rect, color, calls, text_size=56, text_color=WHITE, outline=INK, corner=40,
           icon=None, icon_color=WHITE, sprite="RoundedRect", **kw):
    """A rounded image with a Button and a centred label child ("Label"); `calls` are wired calls.

    With `icon`, a sprite image sits left of the text (or alone when text is empty)."""
    o = image(name, rect, sprite=sprite, color=color, raycast=True, corner=corner, **kw)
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
            o.label = None
    else:
        o.label = o.child(label("Label", text, stretch(left=12, right=12), size=text_size,
                                color=text_color, outline=outline))
    return o


def slider(name, rect, calls=(), value=1.0, fill="#5ad16a", background="#3a2f5b", **kw):
    o = Obj(name, **kw).add("UIRect", **rect)
    return o.add("Slider", value=value, minValue=0.0, maxValue=1.0, onValueChanged=list(calls),
                 fillColor=fill, backgroundColor=background)


def pill(name, rect, sprite, color, icon_color=WHITE, text="0", text_size=52, **kw):
    """A rounded counter: an icon and a number (returns the pill; the number label is `.label`)."""
    w, h = rect["size"]
    o = image(name, rect, color=color, corner=h / 2, **kw)
    o.child(image("Icon", at(-w / 2 + h / 2, 0, h * 0.86, h * 0.86), sprite=sprite, color=icon_color))
    o.label = o.child(label("Amount", text, stretch(left=h, right=h * 0.3), size=text_size, align="center"))
    return o
