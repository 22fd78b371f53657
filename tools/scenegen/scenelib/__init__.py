"""Helpers that build the game's scene and template files from Python.

objects: scene objects, components, references and wired calls, and the file writer.
ui:      canvases and widgets laid out in 1080 x 1920 reference pixels.
shapes:  visible primitives (mesh + material) and small composite props.
"""
