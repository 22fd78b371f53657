"""scenegen: the gameplay content (materials, animation controllers, the Gameplay and LoadingScene
scenes with their templates and the characters), generated under a content root.

    python3 -m tools.scenegen [--out ASSETS] [materials|animations|gameplay|loading ...]
"""
