"""The content generators and the parts of the content root each one owns.

A generator owns folders (every file in them) and single files. A file in an owned folder that
the generator no longer writes is reported as stale, so a renamed material or level does not
leave its old file behind. Adding content by hand to an owned folder means adding it to the
generator instead.
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class Generator:
    name: str                # as given on the checker's command line
    module: str              # run as python3 -m MODULE --out DIR
    owns: tuple[str, ...]    # paths relative to the content root, with "/" between folders

    @property
    def command(self) -> str:
        return f"python3 -m {self.module}"

    def owns_path(self, path: str) -> bool:
        return any(path == owned or path.startswith(owned + "/") for owned in self.owns)


GENERATORS = (
    Generator("scenes", "tools.scenegen",
              ("Materials", "Resources/Animations", "Resources/Effects", "Resources/Prefabs", "Scenes")),
    Generator("levels", "tools.levelgen", ("Resources/Levels",)),
    Generator("sounds", "tools.sfxgen", ("Sounds",)),
)


def generator_named(name: str) -> Generator:
    for g in GENERATORS:
        if g.name == name:
            return g
    raise KeyError(f"no content generator '{name}' (known: {', '.join(g.name for g in GENERATORS)})")
